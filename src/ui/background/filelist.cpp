/*
 * Lists the files of m_path that match any of the ';'-separated patterns and tracks one selected
 * name. Every listing goes through fill, which rebuilds the items with signals blocked. It then
 * emits selectionMoved once if the selected name differs from before, so listeners see one change
 * rather than the clear and refill. setPath starts with nothing selected, while refresh passes the
 * current name so it stays selected.
 */
#include "ui/background/filelist.h"

#include <QDir>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace qivaro::ui {

FileList::FileList(QWidget *parent, const QString &pattern, const QString &directory)
    : QListWidget(parent)
    , m_patterns(pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &FileList::selectionMoved);
    setPath(directory);
}

void FileList::setPath(const QString &directory)
{
    m_path = directory;
    fill(QString());
}

void FileList::refresh()
{
    fill(selectedName());
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    const bool toFirst = event->key() == Qt::Key_Down || event->key() == Qt::Key_Home;
    // Keypad arrows count as plain keys; any other modifier, or an existing selection, leaves the
    // key to the list.
    if (toFirst && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && selectedItems().isEmpty() && count() > 0) {
        setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        return;
    }
    QListWidget::keyPressEvent(event);
}

QString FileList::selectedName() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FileList::fill(const QString &keepSelected)
{
    const QString before = selectedName();
    {
        const QSignalBlocker quiet(this);
        clear();
        // Without QDir::CaseSensitive the name filters ignore case.
        addItems(QDir(m_path).entryList(m_patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
        if (!keepSelected.isEmpty()) {
            const QList<QListWidgetItem *> kept = findItems(keepSelected, Qt::MatchExactly);
            if (!kept.isEmpty())
                setCurrentItem(kept.first());
        }
    }
    if (selectedName() != before)
        emit selectionMoved();
}

} // namespace qivaro::ui
