#pragma once
// Asks before the upgrade history file is deleted.

#include "ui/kit/form.h"

class QPushButton;

namespace qivaro::ui {

class AskWindow : public Form {
    Q_OBJECT
public:
    AskWindow();

signals:
    // "确定": the history file is deleted (or was not there) and the window hidden.
    void deleted();
    // Either button, last: the window is hidden.
    void left();

protected:
    void activated() override;

private:
    void confirm();
    void cancel();

    // The controls, named by role; each carries its layout name (Text1,
    // Command1...) as objectName.
    QPushButton *m_confirmButton, *m_cancelButton;
};

} // namespace qivaro::ui
