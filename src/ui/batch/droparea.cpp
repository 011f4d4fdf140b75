#include "ui/batch/droparea.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QStyle>

namespace qivaro::ui {

namespace {
// The local files a drag carries; empty when it carries anything else.
QStringList droppedFiles(const QMimeData *data)
{
    QStringList paths;
    for (const QUrl &url : data ? data->urls() : QList<QUrl>()) {
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

// Takes the drop as a copy, whatever the source proposed (a file manager
// proposes a move with Shift held): the input is only read and must stay
// where it is. false when the source does not offer to copy.
bool acceptAsCopy(QDropEvent *event)
{
    if (droppedFiles(event->mimeData()).isEmpty() || !(event->possibleActions() & Qt::CopyAction))
        return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}
} // namespace

DropArea::DropArea(QWidget *parent)
    : QLabel(parent)
{
    setAcceptDrops(true);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(QStringLiteral("qivaro--ui--DropArea { border: 2px dashed #8088b0; border-radius: 6px;"
                                 " background: #f4f6ff; padding: 6px; }"
                                 "qivaro--ui--DropArea[highlighted=\"true\"] { border-color: #0000c0;"
                                 " background: #e0e6ff; }"));
}

void DropArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptAsCopy(event))
        setHighlighted(true);
}

void DropArea::dragLeaveEvent(QDragLeaveEvent *)
{
    setHighlighted(false);
}

void DropArea::dropEvent(QDropEvent *event)
{
    setHighlighted(false);
    if (acceptAsCopy(event))
        emit filesDropped(droppedFiles(event->mimeData()));
}

void DropArea::setHighlighted(bool highlighted)
{
    setProperty("highlighted", highlighted);
    // A style sheet looks at properties only when the widget is polished again.
    style()->unpolish(this);
    style()->polish(this);
}

} // namespace qivaro::ui
