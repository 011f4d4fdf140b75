#pragma once
// The drive list: the file-system root and the mounted volumes, the volume
// that holds the current directory selected.

#include <QComboBox>

namespace qivaro::ui {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent);

    // The root directory of the chosen volume.
    QString drive() const;
    // Where the directory list goes for the chosen volume: the current
    // directory when the volume holds it, else the volume's root.
    QString currentDirectoryOfDrive() const;
};

} // namespace qivaro::ui
