#include "ui/confirm/confirmdialog.h"

#include "history/history.h"
#include "rules/idrules.h"
#include "rules/regionlookup.h"
#include "ui/kit/controls.h"
#include "ui/kit/detailboxes.h"
#include "ui/kit/icons.h"

#include <QCloseEvent>

namespace qivaro::ui {

using rules::chars;

ConfirmDialog::ConfirmDialog(const OldNumberSource &entry, rules::IdDetails &fields)
    : Form("jz", QStringLiteral("请校正此号码的信息是否正确！"), {5640, 3030}, Frame::Borderless,
           icons::confirm())
    , m_entry(entry)
    , m_fields(fields)
{
    createControls();
    // The indicators follow the focus while the dialog is shown; a late
    // activation that reaches the dialog after it was hidden must not change
    // the answer.
    onFocusIn(m_correctButton, [this] {
        if (isVisible())
            m_correctMark->setChecked(true);
    });
    onFocusIn(m_wrongButton, [this] {
        if (isVisible())
            m_wrongMark->setChecked(true);
    });
    connect(m_wrongButton, &QPushButton::clicked, this, &ConfirmDialog::wrong);
    connect(m_correctButton, &QPushButton::clicked, this, &ConfirmDialog::correct);
}

void ConfirmDialog::createControls()
{
    addFilledRect(this, "Shape2", {60, 60, 5475, 375}, Grey);
    addLabel(this, "Label1", QStringLiteral("请校正此号码的信息是否正确"), {1200, 120, 3495, 315}, 12,
             Qt::black);
    addFilledRect(this, "Shape1", {60, 540, 5475, 2355}, Grey);
    addLabel(this, "Label5", QStringLiteral("号码："), {120, 660, 735, 375}, 12, Navy);
    m_regionPart = addReadOnlyBox(this, "tt1", {780, 600, 855, 300}, 12, 0, Navy);
    m_birthPart = addReadOnlyBox(this, "tt2", {1680, 600, 855, 300}, 12, 0, Navy);
    m_sequencePart = addReadOnlyBox(this, "tt3", {2700, 600, 495, 300}, 12, 0, Navy);
    addLabel(this, "Label3", QStringLiteral("地址："), {120, 1200, 1035, 435}, 12, Navy);
    m_details.address = addMultiLineBox(this, "Text2", {780, 1020, 4635, 555}, 10.5);
    addLabel(this, "Label2", QStringLiteral("生日："), {120, 1860, 1035, 435}, 12, Navy);
    m_details.birthday = addReadOnlyBox(this, "Text3", {780, 1800, 2175, 315}, 10.5);
    addLabel(this, "Label4", QStringLiteral("性别："), {120, 2520, 1035, 435}, 12, Navy);
    m_details.sex = addReadOnlyBox(this, "Text4", {780, 2460, 315, 315}, 10.5, 0, DarkRed);
    m_wrongButton = addButton(this, "Command2", QStringLiteral("有    误"), {3600, 1740, 1815, 547}, 12);
    m_wrongMark = addOption(this, "Option2", QString(), {3240, 1860, 255, 315}, DefaultFont, Grey);
    m_correctButton = addButton(this, "Command1", QStringLiteral("正    确"), {3600, 2280, 1815, 555}, 12);
    m_correctMark = addOption(this, "Option1", QString(), {3240, 2400, 255, 315}, DefaultFont, Grey);
    for (QRadioButton *indicator : {m_correctMark, m_wrongMark}) {
        indicator->setEnabled(false);
        indicator->setFocusPolicy(Qt::NoFocus);
    }
    chainTabOrder({m_details.address, m_details.birthday, m_details.sex, m_correctButton,
                   m_wrongButton, m_regionPart, m_birthPart, m_sequencePart});
}

bool ConfirmDialog::answeredCorrect() const
{
    return !m_dismissed && m_correctMark->isChecked();
}

void ConfirmDialog::activated()
{
    m_answered = false;
    m_correctButton->setFocus();
    m_correctMark->setChecked(true);
    const QString oldNumber = m_entry.oldNumber();
    m_regionPart->setText(chars(oldNumber, 1, 6));
    m_birthPart->setText(chars(oldNumber, 7, 12));
    m_sequencePart->setText(chars(oldNumber, 13, 15));
    m_fields.id = rules::upgradeBody(oldNumber);
    m_fields.low = rules::checkChar(m_fields.id);
    m_fields.id += m_fields.low;
    // Without a readable region file nothing is shown, so that a confirmation
    // never records the previous number's details beside this number.
    if (const std::optional<QString> address = rules::lookupRegion(oldNumber))
        m_details.show(*address, oldNumber, m_fields);
    else
        m_details.showNone(m_fields);
}

// The dialog answers once each time it is shown: a second click that the
// window system delivers after the first answered (a fast double click, a
// mouse whose switch bounces) does nothing, on either button.
bool ConfirmDialog::takeAnswer()
{
    if (m_answered)
        return false;
    m_answered = true;
    return true;
}

void ConfirmDialog::wrong()
{
    if (!takeAnswer())
        return;
    m_wrongMark->setChecked(true);
    hide();
    emit answered(false);
}

void ConfirmDialog::correct()
{
    if (!takeAnswer())
        return;
    m_correctMark->setChecked(true);
    history::appendHistory(history::UpgradeHistoryFile,
                           {m_entry.oldNumber(), m_fields.id, m_fields.df, m_fields.jy,
                            m_fields.sex});
    emit confirmed(m_fields.id);
    hide();
    emit answered(true);
}

// A system key that closes the dialog leaves the upgrade unanswered.
void ConfirmDialog::closeEvent(QCloseEvent *event)
{
    m_dismissed = true;
    Form::closeEvent(event);
}

} // namespace qivaro::ui
