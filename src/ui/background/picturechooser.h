#pragma once
// The picture chooser: browses drives, directories and picture files with a
// preview, and lays the chosen picture behind the main window.

#include "ui/kit/form.h"

class QLabel;
class QPushButton;

namespace qivaro::ui {

class DirectoryList;
class DriveList;
class FileList;
class MainWindow;

class PictureChooser : public Form {
    Q_OBJECT
public:
    explicit PictureChooser(MainWindow &main);

    // Shows the chooser, not modally, and reads the file list again.
    void open();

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

    MainWindow &m_main;
    QLabel *m_image1;
    DriveList *m_drive1;
    DirectoryList *m_dir1;
    FileList *m_file1;
    QPushButton *m_command3, *m_command2, *m_command1;
};

} // namespace qivaro::ui
