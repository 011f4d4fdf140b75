#include "ui/background/picturechooser.h"

#include "settings/settings.h"
#include "ui/background/directorylist.h"
#include "ui/background/drivelist.h"
#include "ui/background/filelist.h"
#include "ui/kit/controls.h"
#include "ui/kit/icons.h"
#include "ui/kit/picturearea.h"

#include <QLabel>

namespace qivaro::ui {

PictureChooser::PictureChooser(QSize backgroundSize)
    : Form("pic", QStringLiteral(" 选择背景图片(*.bmp *.jpg)"), {4680, 3720}, Frame::Dialog,
           icons::picture())
    , m_backgroundSize(backgroundSize)
{
    createControls();
    connect(m_drives, &DriveList::currentIndexChanged, this, &PictureChooser::driveChanged);
    connect(m_directories, &DirectoryList::pathChanged, this, &PictureChooser::directoryChanged);
    connect(m_files, &FileList::selectionMoved, this, &PictureChooser::showPreview);
    connect(m_okButton, &QPushButton::clicked, this, &PictureChooser::applyAndStore);
    connect(m_noBackgroundButton, &QPushButton::clicked, this, &PictureChooser::storeNoBackground);
    connect(m_cancelButton, &QPushButton::clicked, this, &PictureChooser::cancel);
}

void PictureChooser::createControls()
{
    m_preview = addPictureArea(this, "Image1", {120, 120, 1485, 3375});
    m_preview->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_preview->setLineWidth(1);

    m_drives = new DriveList(this);
    m_drives->setObjectName(QStringLiteral("Drive1"));
    m_drives->setGeometry(Twips{1680, 120, 1575, 300}.rect());

    m_directories = new DirectoryList(this);
    m_directories->setObjectName(QStringLiteral("Dir1"));
    m_directories->setGeometry(Twips{1680, 480, 1575, 2190}.rect());

    m_files = new FileList(this, QStringLiteral("*.jpg;*.bmp"), m_directories->path());
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setGeometry(Twips{3360, 120, 1215, 3510}.rect());

    m_noBackgroundButton = addButton(this, "Command3", QStringLiteral("无背景"), {1680, 2700, 915, 375}, 10.5);
    m_cancelButton = addButton(this, "Command2", QStringLiteral("取消"), {1680, 3120, 915, 375}, 10.5);
    m_okButton = addButton(this, "Command1", QStringLiteral("确定"), {2640, 2700, 675, 795}, 10.5);

    chainTabOrder({m_drives, m_files, m_directories, m_okButton, m_cancelButton, m_noBackgroundButton});
    m_drives->setFocus();
}

// Drive1 keeps the focus on the first showing, being first in the tab order.
// The control with the focus draws its focus frame from the start, as after a
// Tab, so that the chooser can be worked by keyboard at once (showing the
// window clears the mark, so it is set afterwards).
void PictureChooser::open()
{
    showModeless();
    setAttribute(Qt::WA_KeyboardFocusChange);
    m_files->refresh();
}

// A volume that has gone away leaves the directory list where it was.
void PictureChooser::driveChanged()
{
    m_directories->setPath(m_drives->currentDirectoryOfDrive());
}

void PictureChooser::directoryChanged()
{
    m_files->setPath(m_directories->path());
}

// The preview is empty while no file is selected or the file is no readable picture.
void PictureChooser::showPreview()
{
    const QString name = m_files->selectedName();
    showStretched(m_preview, name.isEmpty() ? QImage() : settings::loadPicture(selectedPath(), shownSize(m_preview)));
}

void PictureChooser::applyAndStore()
{
    applyAndStoreSelection();
    backToMain();
}

// The picture is applied before it is stored, so an unreadable one is never stored.
void PictureChooser::applyAndStoreSelection()
{
    if (m_files->selectedName().isEmpty())
        return;
    const QString path = selectedPath();
    const QImage picture = settings::loadPicture(path, m_backgroundSize);
    if (picture.isNull())
        return;
    emit backgroundChosen(picture);
    settings::writeBackground(path);
}

void PictureChooser::storeNoBackground()
{
    settings::writeBackground(settings::NoBackground);
    emit backgroundChosen(QImage());
    backToMain();
}

void PictureChooser::cancel()
{
    backToMain();
}

void PictureChooser::backToMain()
{
    hide();
    emit left();
}

// The file list's directory + "/" + the selected name; a root directory gives
// "//name", which the file system accepts.
QString PictureChooser::selectedPath() const
{
    return m_files->path() + QLatin1Char('/') + m_files->selectedName();
}

} // namespace qivaro::ui
