#pragma once
// The directory list: the path from the root down to the current directory,
// each ancestor an opened folder one step further in, then the current
// directory's subdirectories. Double-click or Enter on an entry opens it;
// opening an ancestor goes up. The process's current directory is never
// changed.

#include <QTreeWidget>

namespace qivaro::ui {

class DirectoryList : public QTreeWidget {
    Q_OBJECT
public:
    // Starts at the current directory.
    explicit DirectoryList(QWidget *parent);

    QString path() const { return m_path; }
    // False, with the list unchanged, when directory is no directory. A
    // directory that cannot be read is shown without subdirectories.
    bool setPath(const QString &directory);

signals:
    void pathChanged();

protected:
    // Every folder on the path is open for good: no expand or collapse marks.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    void fill();

    QString m_path;
};

} // namespace qivaro::ui
