#pragma once
// Asks before the upgrade history file is deleted.

#include "ui/kit/form.h"

class QPushButton;

namespace qivaro::ui {

class ListWindow;
class MainWindow;

class AskWindow : public Form {
    Q_OBJECT
public:
    AskWindow(ListWindow &list, MainWindow &main);

protected:
    void activated() override;

private:
    void confirm();
    void cancel();

    ListWindow &m_list;
    MainWindow &m_main;
    // The controls, named by role; each carries its layout name (Text1,
    // Command1...) as objectName.
    QPushButton *m_confirmButton, *m_cancelButton;
};

} // namespace qivaro::ui
