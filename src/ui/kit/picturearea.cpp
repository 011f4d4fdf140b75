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

void showStretched(QLabel *area, const QImage &picture)
{
    if (picture.isNull()) {
        area->clear();
        return;
    }
    // The size the area draws at, in device pixels, and the same smooth
    // stretch the area would make itself.
    const QSize shown = (QSizeF(area->contentsRect().size()) * area->devicePixelRatioF()).toSize();
    area->setPixmap(QPixmap::fromImage(picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

} // namespace qivaro::ui
