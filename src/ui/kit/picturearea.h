#pragma once
// Picture areas that stretch their picture to their size. An area keeps the
// picture only at the size it shows it, so a large picture's own pixels are
// given back once it is shown, and only one picture is ever held at full
// size: the one being read.

#include "ui/kit/twips.h"

#include <QImage>
#include <QLabel>

namespace qivaro::ui {

QLabel *addPictureArea(QWidget *parent, const char *name, Twips at);

// The size area draws its picture at, in device pixels: the size to read a
// picture at for it.
QSize shownSize(const QLabel *area);

// Shows picture stretched over area; a null picture leaves it empty.
void showStretched(QLabel *area, const QImage &picture);

} // namespace qivaro::ui
