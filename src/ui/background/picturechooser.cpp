#include "ui/background/picturechooser.h"

#include "ui/kit/icons.h"
#include "ui/main/mainwindow.h"

namespace qivaro::ui {

PictureChooser::PictureChooser(MainWindow &main)
    : Form("pic", QStringLiteral(" 选择背景图片(*.bmp *.jpg)"), {4680, 3720}, Frame::Dialog,
           icons::picture())
    , m_main(main)
{
}

void PictureChooser::open()
{
    showModeless();
}

} // namespace qivaro::ui
