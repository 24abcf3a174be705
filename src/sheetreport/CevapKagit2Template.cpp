#include "sheetreport/CevapKagit2Template.h"

#include "platform/report/Report.h"

#include <iterator>

// The template lives in a static library: nothing refers to its resource object, so the linker
// would drop it unless it is registered by name. The registration must stand outside every
// namespace, the anonymous one included, so it is an inline function of the global one.
inline void RegisterTemplateResource() {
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

QString ClosurePictureName(int closureField) {
    static const char* const names[] = {"Picture1", "Picture3", "Picture4",
                                        "Picture5", "Picture6", "Picture7"};
    constexpr int first = 34;
    if (closureField < first || closureField >= first + int(std::size(names))) {
        return {};
    }
    return QString::fromLatin1(names[closureField - first]);
}

} // namespace CevapKagit2Template
