/*
 * Shows a directory chooser as one tree that fill rebuilds on every successful setPath. The tree
 * runs from the root "/" down through each component of the stored path, each a nested item, and
 * then lists the current directory's subdirectories under the last one. Every item carries its
 * absolute path in a data role, so activating any item, whether ancestor or subdirectory, just
 * calls setPath with that path. For a directory, setPath stores a cleaned absolute path and emits
 * pathChanged only when that path differs.
 */
#include "ui/background/directorylist.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

namespace qivaro::ui {

namespace {
constexpr int PathRole = Qt::UserRole;

QString childPath(const QString &parent, const QString &name)
{
    // Avoids a double slash when parent is the root: "/" plus "home" gives "/home", and "/home"
    // plus "x" gives "/home/x".
    return parent.endsWith(QLatin1Char('/')) ? parent + name : parent + QLatin1Char('/') + name;
}

QTreeWidgetItem *addEntry(QTreeWidget *list, QTreeWidgetItem *parent, const QString &name,
                          const QString &path, const QIcon &icon)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(list);
    item->setText(0, name);
    item->setIcon(0, icon);
    item->setData(0, PathRole, path);
    return item;
}
} // namespace

DirectoryList::DirectoryList(QWidget *parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(8);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        setPath(item->data(0, PathRole).toString());
    });
    setPath(QDir::currentPath());
}

bool DirectoryList::setPath(const QString &directory)
{
    const QFileInfo info(directory);
    if (!info.isDir())
        return false;
    const QString before = m_path;
    m_path = QDir::cleanPath(info.absoluteFilePath());
    fill();
    // The list is refilled even when the path is unchanged, so reopening the same directory
    // rereads its subdirectories, but without a signal.
    if (m_path != before)
        emit pathChanged();
    return true;
}

void DirectoryList::fill()
{
    clear();
    const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    QTreeWidgetItem *current = addEntry(this, nullptr, QStringLiteral("/"), QStringLiteral("/"), opened);
    QString path = QStringLiteral("/");
    for (const QString &name : m_path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path = childPath(path, name);
        current = addEntry(this, current, name, path, opened);
    }
    const QStringList subdirectories =
        QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subdirectories)
        addEntry(this, current, name, childPath(m_path, name), closed);

    expandAll();
    setCurrentItem(current);
    scrollToItem(current);
}

} // namespace qivaro::ui
