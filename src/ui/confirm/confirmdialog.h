#pragma once
// The confirmation dialog: shows what an old number says about its holder
// before its upgrade is accepted, and records the upgrade when the user
// confirms it.

#include "rules/iddetails.h"
#include "ui/confirm/oldnumbersource.h"
#include "ui/kit/detailboxes.h"
#include "ui/kit/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qivaro::ui {

class ConfirmDialog : public Form {
    Q_OBJECT
public:
    // entry is where the old number is read; fields holds the dialog's public
    // fields, which outlive the dialog itself.
    ConfirmDialog(const OldNumberSource &entry, rules::IdDetails &fields);

    // The answer: "正    确" was chosen.
    bool answeredCorrect() const;

signals:
    // "正    确", after the history record and before the dialog hides: the
    // new number, for the result boxes.
    void confirmed(const QString &newNumber);
    // Either button, once the dialog is hidden: where the focus goes next.
    void answered(bool correct);

protected:
    void activated() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    bool takeAnswer();
    void wrong();
    void correct();

    const OldNumberSource &m_entry;
    rules::IdDetails &m_fields;
    bool m_dismissed = false;
    bool m_answered = false; // since the dialog was last shown

    // The controls, named by role; each carries its layout name (Text1,
    // Command1...) as objectName.
    QLineEdit *m_regionPart, *m_birthPart, *m_sequencePart;
    DetailBoxes m_details; // Text2, Text3, Text4
    QPushButton *m_wrongButton, *m_correctButton;
    QRadioButton *m_wrongMark, *m_correctMark;
};

} // namespace qivaro::ui
