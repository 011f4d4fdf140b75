#pragma once
// The main window: the old number's entry box, the upgrade command, the five
// boxes of the new number, the clock, and the buttons that open the other
// windows. It owns the recent-upgrades list for the whole run.

#include "rules/iddetails.h"
#include "ui/kit/form.h"
#include "ui/recent/recentlist.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qivaro::ui {

class ConfirmDialog;
class ListWindow;
class PictureChooser;
class QueryWindow;

class MainWindow : public Form {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Prepares the settings folder, restores the background, shows the window.
    void startUp();

    // What the other windows read and set here.
    QString oldNumber() const;
    void showNewNumber(const QString &region, const QString &century, const QString &birth,
                       const QString &sequence, const QString &check);
    void focusEntry();
    void focusClearButton();
    void disableRecentButton();
    void setBackground(const QImage &picture);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void entryCharacterTyped(QChar typed);
    void upgrade();
    void openRecentList();
    void openQuery();
    void openPictureChooser();
    void clear();
    void quit();
    void showClock();
    void setResultBoxesEnabled(bool enabled);

    QLabel *m_image1;
    QPushButton *m_day, *m_zx, *m_shell;
    QLineEdit *m_text1;
    QPushButton *m_up;
    QLineEdit *m_text2, *m_text3, *m_text4, *m_text5, *m_text6;
    QPushButton *m_new, *m_quit;
    QLabel *m_label8;
    QTimer *m_timer1;

    RecentList m_recent;
    rules::IdDetails m_confirmFields;
    FormSlot<ConfirmDialog> m_confirm;
    FormSlot<ListWindow> m_list;
    rules::IdDetails m_queryFields;
    FormSlot<QueryWindow> m_query;
    FormSlot<PictureChooser> m_chooser;
};

} // namespace qivaro::ui
