#include "platform/widgets/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace fudena {
namespace {

class DesktopShell : public Shell {
public:
    bool open(const QString& target, QWidget*) override {
        // Addresses go to the browser; anything else is a local file.
        const QUrl url =
            target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
        return QDesktopServices::openUrl(url);
    }
};

Shell* g_replacement = nullptr;

}  // namespace

Shell& shell() {
    static DesktopShell desktop;
    return g_replacement != nullptr ? *g_replacement : desktop;
}

void setShell(Shell* replacement) {
    g_replacement = replacement;
}

}  // namespace fudena
