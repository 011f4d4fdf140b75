/*
 * Fills a combo box with the ready volumes mounted on directories, one entry per root path, with
 * each entry's data holding that root path. It preselects the entry whose root holds the current
 * directory. drive reads that data back, and currentDirectoryOfDrive turns it into where a
 * directory listing should start.
 */
#include "ui/background/drivelist.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace qivaro::ui {

namespace {
// Ready volumes mounted on a directory (bind-mounted single files are left
// out), "/" first and the rest by path.
QList<QStorageInfo> volumes()
{
    QList<QStorageInfo> found;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(volume.rootPath()).isDir())
            continue;
        // A root path mounted more than once is listed only once, keeping the first volume found
        // for it.
        const bool listed = std::any_of(found.cbegin(), found.cend(), [&](const QStorageInfo &v) {
            return v.rootPath() == volume.rootPath();
        });
        if (!listed)
            found.append(volume);
    }
    std::sort(found.begin(), found.end(), [](const QStorageInfo &a, const QStorageInfo &b) {
        // The root volume sorts before all others, and the rest are ordered by comparing root
        // paths as strings.
        if (a.isRoot() != b.isRoot())
            return a.isRoot();
        return a.rootPath() < b.rootPath();
    });
    return found;
}

QString caption(const QStorageInfo &volume)
{
    const QString name = volume.name();
    return name.isEmpty() ? volume.rootPath()
                          : QStringLiteral("%1 [%2]").arg(volume.rootPath(), name);
}

QString currentVolumeRoot()
{
    return QStorageInfo(QDir::currentPath()).rootPath();
}
} // namespace

DriveList::DriveList(QWidget *parent)
    : QComboBox(parent)
{
    for (const QStorageInfo &volume : volumes())
        addItem(caption(volume), volume.rootPath());
    const int current = findData(currentVolumeRoot());
    if (current >= 0)
        setCurrentIndex(current);
}

QString DriveList::drive() const
{
    return currentData().toString();
}

QString DriveList::currentDirectoryOfDrive() const
{
    return drive() == currentVolumeRoot() ? QDir::currentPath() : drive();
}

} // namespace qivaro::ui
