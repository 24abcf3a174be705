#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The common Open and Save dialogs and the folder browser. Each is modal and returns the path
// chosen, or nothing when the user cancelled.
namespace Dialogs {

enum class Kind { Open, Save, Folder };

// One entry of a dialog's file-type list.
struct FilterEntry {
    QString description; // e.g. "FMT Dosyaları (*.fmt)"
    QString pattern;     // e.g. "*.fmt"; several patterns are separated by ";"
};

// Flags of a request. The real dialogs honour PathMustExist, FileMustExist and OverwritePrompt,
// each refusing what it forbids with a complaint of its own while the dialog stays open; every
// bit reaches a test handler as the caller gave it.
enum Flag : unsigned {
    OverwritePrompt = 0x2,  // Save: ask before replacing an existing file
    PathMustExist = 0x800,  // the folder of the path must exist
    FileMustExist = 0x1000, // Open: only an existing file may be chosen
};

struct Request {
    Kind kind = Kind::Open;
    QWidget* owner = nullptr; // the window the dialog is modal to; nullptr for none
    QString title;
    QString initialFolder;     // empty: the platform's choice
    QList<FilterEntry> filter; // empty: every file
    QString defaultExtension;  // Save: appended when the typed name has none (without the dot)
    unsigned flags = 0;
};

// Shows the dialog the request describes and waits for it. The chosen path is absolute.
std::optional<QString> Run(const Request& request);

// Answers every dialog in place of a person (tests): the handler sees the request and returns
// a path or nothing for a cancel. An empty handler returns to the real dialogs.
using Handler = std::function<std::optional<QString>(const Request&)>;
void SetHandler(Handler handler);

} // namespace Dialogs
