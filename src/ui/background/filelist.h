#pragma once
// The file list: the files of one directory whose names match a pattern such
// as "*.jpg;*.bmp", without regard to case, sorted by name.

#include <QListWidget>

namespace qivaro::ui {

class FileList : public QListWidget {
    Q_OBJECT
public:
    FileList(QWidget *parent, const QString &pattern, const QString &directory);

    QString path() const { return m_path; }
    // Lists directory's matching files; nothing is selected afterwards.
    void setPath(const QString &directory);
    // Reads the directory again; the selected file stays selected while it is listed.
    void refresh();
    // Empty when no file is selected.
    QString selectedName() const;

signals:
    // The selected name changed, by mouse, keyboard or refilling.
    void selectionMoved();

protected:
    // Down or Home with no file selected selects the first file, as desktop
    // list boxes do; otherwise the keys move as in any list.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill(const QString &keepSelected);

    QStringList m_patterns;
    QString m_path;
};

} // namespace qivaro::ui
