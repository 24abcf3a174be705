/*
 * Holds the run's one print-job state and the helpers the windows share around it: wording for
 * database failures, the field list with its numbering, and the reading of typed lengths. The
 * state, the print-table connection and the field lists are function-local statics, built at the
 * first call and handed out by reference, so what one caller changes in the state the next one
 * sees. Field numbers are positions in the master list, so its order must stay as it is.
 */
#include "shell/Module1.h"

#include "platform/basic/Numbers.h"
#include "platform/dialogs/FileDialogs.h"

namespace Module1 {

PrintJobState& State() {
    static PrintJobState state;
    return state;
}

void ResetState() {
    State() = PrintJobState();
    // The connection lives outside PrintJobState, so assigning a fresh state does not drop it.
    PrintTableView().reset();
}

std::unique_ptr<Dao::Database>& PrintTableView() {
    static std::unique_ptr<Dao::Database> view;
    return view;
}

Dao::Failure LayoutDatabaseFailure() {
    Dao::Failure failure;
    // A file that opens now was not there, or not usable, when it was needed.
    if (Dao::OpenDatabase(LayoutDatabaseName, &failure)) {
        // Replaces whatever the successful open left in failure, so that the caller still gets a
        // reason to show.
        failure = Dao::Failure{Dao::FailureKind::CannotOpen, QString()};
    }
    return failure;
}

QString DatabaseFailureText(const Dao::Failure& failure, const QString& file) {
    switch (failure.kind) {
    case Dao::FailureKind::Missing:
        return file + QStringLiteral(" isimli dosya bulunamadı");
    case Dao::FailureKind::CannotOpen:
        return file + QStringLiteral(" isimli dosya ya da bulunduğu klasör açılamadı");
    case Dao::FailureKind::Locked:
        return file + QStringLiteral(" isimli dosya başka bir program tarafından kullanılıyor");
    case Dao::FailureKind::ReadOnly:
        return file + QStringLiteral(" isimli dosyaya yazılamıyor");
    case Dao::FailureKind::Full:
        return QStringLiteral("diskte yer kalmadı");
    case Dao::FailureKind::Damaged:
        return file + QStringLiteral(" isimli veritabanı bozuk");
    case Dao::FailureKind::None:
    case Dao::FailureKind::Other:
        break;
    }
    return file + QStringLiteral(" isimli dosyada hata: ") + failure.text;
}

const QStringList& MasterFieldList() {
    static const QStringList list = {
        QStringLiteral("TC"),       QStringLiteral("Numara"),   QStringLiteral("Ad"),
        QStringLiteral("Soyad"),    QStringLiteral("Cins"),     QStringLiteral("Kate1"),
        QStringLiteral("Kate2"),    QStringLiteral("Kate3"),    QStringLiteral("Kate4"),
        QStringLiteral("Okul"),     QStringLiteral("Salon"),    QStringLiteral("Sira"),
        QStringLiteral("Ders1"),    QStringLiteral("Ders2"),    QStringLiteral("Ders3"),
        QStringLiteral("Ders4"),    QStringLiteral("Ders5"),    QStringLiteral("Ders6"),
        QStringLiteral("Ders1k"),   QStringLiteral("Ders2k"),   QStringLiteral("Ders3k"),
        QStringLiteral("Ders4k"),   QStringLiteral("Adres"),    QStringLiteral("eposta"),
        QStringLiteral("rezerve1"), QStringLiteral("rezerve2"), QStringLiteral("rezerve3"),
        QStringLiteral("rezerve4"), QStringLiteral("rezerve5"), QStringLiteral("rezerve6"),
        QStringLiteral("rezerve7"), QStringLiteral("rezerve8"), QStringLiteral("rezerve9"),
        QStringLiteral("Kapama 1"), QStringLiteral("Kapama 2"), QStringLiteral("Kapama 3"),
        QStringLiteral("Kapama 4"), QStringLiteral("Kapama 5"), QStringLiteral("Kapama 6"),
        QStringLiteral("Barkod"),
    };
    return list;
}

const QStringList& CodableFields() {
    // The first 39 of the 40 names, so a position here gives the same field number as in the full
    // list.
    static const QStringList list = MasterFieldList().mid(0, MasterFieldList().size() - 1);
    return list;
}

int FieldNumber(const QString& name) {
    // indexOf gives -1 for an unknown name, which makes the result 0; "TC" gives 1 and "Barkod"
    // 40.
    return static_cast<int>(MasterFieldList().indexOf(name)) + 1;
}

// The comma waits as a semicolon while the full stops are removed, or it would be lost among them:
// "1.234,5" becomes "1.234;5", then "1234;5", then "1234.5". Without a comma the stops still go,
// so "2.5" reads as 25.
double ParseLocalNumber(QString& text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        text[comma] = u';';
    }
    text.remove(u'.');
    const qsizetype semicolon = text.indexOf(u';');
    if (semicolon >= 0) {
        text[semicolon] = u'.';
    }
    return LeadingNumber(text);
}

QString BrowseForFolder(const QString& title) {
    Dialogs::Request request;
    request.kind = Dialogs::Kind::Folder;
    request.title = title;
    return Dialogs::Run(request).value_or(QString());
}

} // namespace Module1
