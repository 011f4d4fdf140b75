#pragma once
// The main window: the old number's entry box, the upgrade command, the five
// boxes of the new number, the clock, and the buttons that open the other
// windows. It owns the recent-upgrades list for the whole run.
//
// The other windows hold no reference to it: each reports back by a signal
// that the main window connects, directly, when it makes that window, so the
// steps run in the order the handlers emit them. Only the confirmation dialog
// reads a control of the main window, through the narrow OldNumberSource.

#include "rules/iddetails.h"
#include "ui/confirm/oldnumbersource.h"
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

class MainWindow : public Form, public OldNumberSource {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Prepares the settings folder, restores the background, shows the window.
    void startUp();

    // The text of the entry box, which the confirmation dialog reads.
    QString oldNumber() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    ConfirmDialog *makeConfirmDialog();
    ListWindow *makeListWindow();
    QueryWindow *makeQueryWindow();
    PictureChooser *makePictureChooser();

    void entryCharacterTyped(QChar typed);
    void upgrade();
    void openRecentList();
    void openQuery();
    void openPictureChooser();
    void clear();
    void quit();
    void showClock();
    void setResultBoxesEnabled(bool enabled);

    // What the other windows' signals do here.
    void showNewNumber(const QString &newNumber);
    void focusAfterAnswer(bool correct);
    void focusEntry();
    void disableRecentButton();
    void setBackground(const QImage &picture);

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
