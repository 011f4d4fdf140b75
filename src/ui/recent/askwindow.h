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
    QPushButton *m_command1, *m_command2;
};

} // namespace qivaro::ui
