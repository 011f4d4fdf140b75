#pragma once
// The picture chooser: browses drives, directories and picture files with a
// preview, and lays the chosen picture behind the main window.

#include "ui/kit/form.h"

namespace qivaro::ui {

class MainWindow;

class PictureChooser : public Form {
    Q_OBJECT
public:
    explicit PictureChooser(MainWindow &main);

    // Shows the chooser, not modally.
    void open();

private:
    MainWindow &m_main;
};

} // namespace qivaro::ui
