#pragma once

#include "platform/excel/ChildOutput.h"

#include <chrono>

namespace excel {

// How long the reading child may take before the open fails and the child is killed. Reading
// the largest roster a worksheet holds takes well under a second.
constexpr std::chrono::milliseconds kReadTimeLimit{30000};

// Replaces what the reading child does (DumpWorkbook) and its time limit, so that tests can
// make the child crash, hang or write nonsense; work nullptr goes back to the real reading and
// kReadTimeLimit.
void SetReadingChildForTests(ChildOutput::Work work, std::chrono::milliseconds timeLimit);

} // namespace excel
