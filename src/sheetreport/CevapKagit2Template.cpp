#include "sheetreport/CevapKagit2Template.h"

#include "platform/report/Report.h"

// The template lives in a static library: nothing refers to its resource object, so the linker
// would drop it unless it is registered by name.
static void RegisterTemplateResource() {
    Q_INIT_RESOURCE(CevapKagit2);
}

namespace CevapKagit2Template {

QString ResourcePath() {
    return QStringLiteral(":/sheetreport/CevapKagit2.json");
}

std::unique_ptr<Report> Create(QString* error) {
    RegisterTemplateResource();
    return Report::Load(ResourcePath(), error);
}

} // namespace CevapKagit2Template
