#include "ui/kit/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace qivaro::ui {

namespace {
std::function<bool(const QString &)> &testOpener()
{
    static std::function<bool(const QString &)> opener;
    return opener;
}
} // namespace

bool openOnDesktop(const QString &path)
{
    // A file URL: the path reaches the desktop's program whole, spaces,
    // "#" and all, and never through a shell.
    return testOpener() ? testOpener()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDesktopForTesting(std::function<bool(const QString &path)> opener)
{
    testOpener() = std::move(opener);
}

} // namespace qivaro::ui
