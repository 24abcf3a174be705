#pragma once
// How a failed expectation shows a QString or a Variant: as quoted text, where gtest would dump
// the bytes of the object. gtest finds these by argument-dependent lookup, so they stand in the
// global namespace, beside the types they print.
#include "platform/basic/Variant.h"

#include <QString>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const Variant& value, std::ostream* out);
