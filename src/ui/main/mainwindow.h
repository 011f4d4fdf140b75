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

    // The controls, named by role; each carries its layout name (Text1,
    // Command1...) as objectName.
    QLabel *m_background;
    QPushButton *m_recentButton, *m_queryButton, *m_backgroundButton;
    QLineEdit *m_entryBox;
    QPushButton *m_upgradeButton;
    QLineEdit *m_regionBox, *m_centuryBox, *m_birthBox, *m_sequenceBox, *m_checkCharBox;
    QPushButton *m_clearButton, *m_quitButton;
    QLabel *m_clock;
    QTimer *m_clockTimer;

    RecentList m_recent;
    rules::IdDetails m_confirmFields;
    FormSlot<ConfirmDialog> m_confirm;
    FormSlot<ListWindow> m_list;
    rules::IdDetails m_queryFields;
    FormSlot<QueryWindow> m_query;
    FormSlot<PictureChooser> m_chooser;
};

} // namespace qivaro::ui
