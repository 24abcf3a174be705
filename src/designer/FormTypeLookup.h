#pragma once

#include "shell/Module1.h"

#include <QString>
#include <optional>

// Looking a form type up by its name, over a connection of its own to the layout database in
// the current folder (the windows keep the program's folder current). The name is handed to
// the database as a value and compared without regard to letter case; it never becomes part of
// a statement's text.

// The code (Sec_Kod) of the first row of table, in table order, whose Sec_Ad equals name; empty
// text when there is none, when that row's code is empty, and when the look-up fails.
QString FindCodeByName(const QString& table, const QString& name);

// The same look-up for callers that must tell a failure from a name that is not there: nullopt
// when the database or the table cannot be opened or searched.
std::optional<QString> LookUpCodeByName(const QString& table, const QString& name);

// The relative name of the layout database; it resolves in the current folder.
using Module1::LayoutDatabaseName;
