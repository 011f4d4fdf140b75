#include "ui/kit/picturearea.h"

#include <QPixmap>

namespace qivaro::ui {

QLabel *addPictureArea(QWidget *parent, const char *name, Twips at)
{
    auto *area = new QLabel(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setGeometry(at.rect());
    area->setScaledContents(true);
    return area;
}

QSize shownSize(const QLabel *area)
{
    return (QSizeF(area->contentsRect().size()) * area->devicePixelRatioF()).toSize();
}

void showStretched(QLabel *area, const QImage &picture)
{
    if (picture.isNull()) {
        area->clear();
        return;
    }
    // The same smooth stretch the area would make itself; none for a picture
    // read at that size already.
    const QSize shown = shownSize(area);
    area->setPixmap(QPixmap::fromImage(
        picture.size() == shown ? picture : picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

} // namespace qivaro::ui
