#include "ui/batch/droparea.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QStyle>

namespace qivaro::ui {

namespace {
// The local file a drag carries, empty unless it carries exactly one.
QString droppedFile(const QMimeData *data)
{
    if (!data || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return {};
    return data->urls().first().toLocalFile();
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
    if (droppedFile(event->mimeData()).isEmpty())
        return;
    event->acceptProposedAction();
    setHighlighted(true);
}

void DropArea::dragLeaveEvent(QDragLeaveEvent *)
{
    setHighlighted(false);
}

void DropArea::dropEvent(QDropEvent *event)
{
    setHighlighted(false);
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    emit fileDropped(path);
}

void DropArea::setHighlighted(bool highlighted)
{
    setProperty("highlighted", highlighted);
    // A style sheet looks at properties only when the widget is polished again.
    style()->unpolish(this);
    style()->polish(this);
}

} // namespace qivaro::ui
