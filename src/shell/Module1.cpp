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
    PrintTableView().reset();
}

std::unique_ptr<Dao::Database>& PrintTableView() {
    static std::unique_ptr<Dao::Database> view;
    return view;
}

Dao::Failure LayoutDatabaseFailure() {
    Dao::Failure failure;
    // A file that opens now was not there, or not usable, when it was needed.
    if (Dao::OpenDatabase(LayoutDatabaseName, &failure))
        failure = Dao::Failure{Dao::FailureKind::CannotOpen, QString()};
    return failure;
}

QString DatabaseFailureText(const Dao::Failure& failure, const QString& file) {
    switch (failure.Kind) {
    case Dao::FailureKind::Missing:
        return file + u" isimli dosya bulunamadı"_qs;
    case Dao::FailureKind::CannotOpen:
        return file + u" isimli dosya ya da bulunduğu klasör açılamadı"_qs;
    case Dao::FailureKind::Locked:
        return file + u" isimli dosya başka bir program tarafından kullanılıyor"_qs;
    case Dao::FailureKind::ReadOnly:
        return file + u" isimli dosyaya yazılamıyor"_qs;
    case Dao::FailureKind::Full:
        return u"diskte yer kalmadı"_qs;
    case Dao::FailureKind::Damaged:
        return file + u" isimli veritabanı bozuk"_qs;
    case Dao::FailureKind::None:
    case Dao::FailureKind::Other:
        break;
    }
    return file + u" isimli dosyada hata: "_qs + failure.Text;
}

const QStringList& MasterFieldList() {
    static const QStringList list = {
        u"TC"_qs,       u"Numara"_qs,   u"Ad"_qs,       u"Soyad"_qs,    u"Cins"_qs,     u"Kate1"_qs,
        u"Kate2"_qs,    u"Kate3"_qs,    u"Kate4"_qs,    u"Okul"_qs,     u"Salon"_qs,    u"Sira"_qs,
        u"Ders1"_qs,    u"Ders2"_qs,    u"Ders3"_qs,    u"Ders4"_qs,    u"Ders5"_qs,    u"Ders6"_qs,
        u"Ders1k"_qs,   u"Ders2k"_qs,   u"Ders3k"_qs,   u"Ders4k"_qs,   u"Adres"_qs,    u"eposta"_qs,
        u"rezerve1"_qs, u"rezerve2"_qs, u"rezerve3"_qs, u"rezerve4"_qs, u"rezerve5"_qs, u"rezerve6"_qs,
        u"rezerve7"_qs, u"rezerve8"_qs, u"rezerve9"_qs, u"Kapama 1"_qs, u"Kapama 2"_qs, u"Kapama 3"_qs,
        u"Kapama 4"_qs, u"Kapama 5"_qs, u"Kapama 6"_qs, u"Barkod"_qs,
    };
    return list;
}

const QStringList& CodableFields() {
    static const QStringList list = MasterFieldList().mid(0, MasterFieldList().size() - 1);
    return list;
}

int FieldNumber(const QString& name) {
    return static_cast<int>(MasterFieldList().indexOf(name)) + 1;
}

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
