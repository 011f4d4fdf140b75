#pragma once
// The list window: the ten most recent upgrades as they were when it was last
// opened, with the upgrade history file's view and delete commands.

#include "ui/kit/form.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace qivaro::ui {

class AskWindow;
class RecentList;

class ListWindow : public Form {
    Q_OBJECT
public:
    explicit ListWindow(const RecentList &recent);
    ~ListWindow() override;

    // Shows the window, gives the focus to "返回" and fills the boxes from the list.
    void showList();

signals:
    // The boxes show "空纪录" by "清空" or a deletion of the history: the list
    // must not be shown again until the next upgrade resets it.
    void cleared();
    // "返回", once the window is hidden.
    void left();

private:
    void createControls();
    QLineEdit *&box(int k) { return m_boxes[k - 1]; }
    AskWindow *makeAskWindow();
    void back();
    void clearList();
    void clearBoxes();
    void focusReturn();
    void askDelete();
    void viewHistory();

    const RecentList &m_recent;
    // The controls, named by role; each carries its layout name (Text1,
    // Command1...) as objectName.
    std::array<QLineEdit *, 20> m_boxes{};
    QPushButton *m_viewHistoryButton, *m_deleteHistoryButton, *m_clearButton, *m_returnButton;
    FormSlot<AskWindow> m_ask;
};

} // namespace qivaro::ui
