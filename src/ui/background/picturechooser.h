#pragma once
// The picture chooser: browses drives, directories and picture files with a
// preview, and lays the chosen picture behind the main window.

#include "ui/kit/form.h"

#include <QImage>

class QLabel;
class QPushButton;

namespace qivaro::ui {

class DirectoryList;
class DriveList;
class FileList;

class PictureChooser : public Form {
    Q_OBJECT
public:
    // backgroundSize: the size the main window shows its background at, in
    // device pixels, which a chosen picture is read at.
    explicit PictureChooser(QSize backgroundSize);

    // Shows the chooser, not modally, and reads the file list again.
    void open();

signals:
    // A picture to lay behind the main window; a null one for no background.
    void backgroundChosen(const QImage &picture);
    // Any of the three buttons, last: the chooser is hidden.
    void left();

private:
    void createControls();
    void driveChanged();
    void directoryChanged();
    void showPreview();
    void applyAndStore();
    void applyAndStoreSelection();
    void storeNoBackground();
    void cancel();
    void backToMain();
    QString selectedPath() const;

    const QSize m_backgroundSize;

    // The controls, named by role; each carries its layout name (Text1,
    // Command1...) as objectName.
    QLabel *m_preview;
    DriveList *m_drives;
    DirectoryList *m_directories;
    FileList *m_files;
    QPushButton *m_noBackgroundButton, *m_cancelButton, *m_okButton;
};

} // namespace qivaro::ui
