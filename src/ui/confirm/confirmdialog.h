#pragma once
// The confirmation dialog: shows what an old number says about its holder
// before its upgrade is accepted, and records the upgrade when the user
// confirms it.

#include "rules/iddetails.h"
#include "ui/kit/detailboxes.h"
#include "ui/kit/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qivaro::ui {

class MainWindow;

class ConfirmDialog : public Form {
    Q_OBJECT
public:
    // fields holds the dialog's public fields, which outlive the dialog itself.
    ConfirmDialog(MainWindow &main, rules::IdDetails &fields);

    // The answer: "正    确" was chosen.
    bool answeredCorrect() const;

protected:
    void activated() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void wrong();
    void correct();

    MainWindow &m_main;
    rules::IdDetails &m_fields;
    bool m_dismissed = false;

    QLineEdit *m_tt1, *m_tt2, *m_tt3;
    DetailBoxes m_details; // Text2, Text3, Text4
    QPushButton *m_command2, *m_command1;
    QRadioButton *m_option2, *m_option1;
};

} // namespace qivaro::ui
