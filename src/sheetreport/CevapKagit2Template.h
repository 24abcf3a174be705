#pragma once

#include <QString>
#include <memory>

class Report;

// The answer-sheet report's template, built into the program (resources/CevapKagit2.json,
// written by resources/make-answer-sheet-template.py).
namespace CevapKagit2Template {

// The resource path of the template.
QString ResourcePath();

// A new report CevapKagit2 in its template state; nullptr, with the reason in *error when
// given, only if the built-in template is damaged.
std::unique_ptr<Report> Create(QString* error = nullptr);

// The closure picture printed over the region of closure field 34 to 39 ("Kapama 1" to
// "Kapama 6"): Picture1, Picture3 to Picture7. Empty text for any other field.
QString ClosurePictureName(int closureField);

} // namespace CevapKagit2Template
