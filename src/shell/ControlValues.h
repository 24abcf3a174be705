#pragma once

#include <QString>

class QAbstractButton;
class QComboBox;
class QLineEdit;

// How a window reads its controls into a plain value for a procedure, and writes a value it got
// back into them. The rule for a control that is not there (nullptr): it reads as empty text, as
// no choice and as an unticked box, and writing into it does nothing.
namespace ControlValues {

// The text of a box.
QString TextOf(const QLineEdit* box);
// What a list shows: its chosen entry, or for a list that takes typing the text typed; empty
// text when nothing is chosen.
QString TextOf(const QComboBox* list);
// Whether a check box or an option is ticked.
bool IsTicked(const QAbstractButton* box);

void SetText(QLineEdit* box, const QString& text);
// Chooses the entry that equals name; no choice when none does.
void Choose(QComboBox* list, const QString& name);
void SetTicked(QAbstractButton* box, bool ticked);

} // namespace ControlValues
