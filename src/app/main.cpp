#include "designer/frmPencere.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Program.h"
#include "rosterprint/frmPencere2.h"
#include "sheetreport/SheetReportForms.h"
#include "shell/Ana.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(Forms::ProgramTitle());
    Forms::LoadToolkitTranslations();

    Forms::RegisterForm(QStringLiteral("Ana"), [] { return new Ana; });
    // The main window opens the others by name through the registry, so every window type must
    // be known before it opens.
    RegisterDesignerForms();
    RegisterRosterPrintForms();
    RegisterSheetReportForms();

    Forms::Show(QStringLiteral("Ana"));
    const int code = QApplication::exec();
    // Windows closed by ending the program are deleted only once the event loop has let go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
