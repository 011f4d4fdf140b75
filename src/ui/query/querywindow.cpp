#include "ui/query/querywindow.h"

#include "common/clock.h"
#include "history/history.h"
#include "rules/idrules.h"
#include "rules/regionlookup.h"
#include "rules/verdict.h"
#include "ui/kit/controls.h"
#include "ui/kit/detailboxes.h"
#include "ui/kit/icons.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/validationmessages.h"
#include "ui/query/optiongroup.h"
#include "ui/query/typinglimit.h"

#include <QTimer>

namespace qivaro::ui {

// Where Text1 lies and how many characters it takes in one mode.
struct EntryMode {
    int left, width, maxLength;
};

namespace {
constexpr int OldLength = 15;
constexpr int NewLength = 18;

constexpr EntryMode OldNumberMode{3120, 2355, OldLength};
constexpr EntryMode NewNumberMode{2580, 2895, NewLength};
constexpr EntryMode GeneralMode{2580, 2895, NewLength};

// The check character stands one space after the colon; a digit from 2 to 9
// gets a second space, the sign place that the number-to-text conversion
// producing those digits puts before a positive number.
QString checkCharMessage(const QString &expected)
{
    const bool convertedDigit = expected >= QLatin1String("2") && expected <= QLatin1String("9");
    return QStringLiteral("           号码的最后一位应为： ")
        + (convertedDigit ? QStringLiteral(" ") : QString()) + expected;
}
} // namespace

QueryWindow::QueryWindow(rules::IdDetails &fields)
    : Form("zxfrm", QStringLiteral("新/旧身份证信息查询            (当前目录\\查询纪录.TXT)"),
           {5565, 3675}, Frame::Dialog, icons::query())
    , m_fields(fields)
{
    createControls();
    onModeSelected(m_oldMode, OldNumberMode);
    onModeSelected(m_newMode, NewNumberMode);
    onModeSelected(m_generalMode, GeneralMode);
    onCharacterTyped(m_entryBox, [this](QChar typed) { entryCharacterTyped(typed); });
    connect(m_queryButton, &QPushButton::clicked, this, &QueryWindow::query);
    connect(m_wrongOption, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            markedWrong();
    });
    connect(m_nextButton, &QPushButton::clicked, this, &QueryWindow::next);
    connect(m_viewHistoryButton, &QPushButton::clicked, this, &QueryWindow::viewHistory);
    connect(m_deleteHistoryButton, &QPushButton::clicked, this, &QueryWindow::deleteHistory);
    connect(m_backButton, &QPushButton::clicked, this, &QueryWindow::back);
    connect(m_clockTimer, &QTimer::timeout, this, &QueryWindow::showClock);
    m_clockTimer->start(1000);
}

void QueryWindow::createControls()
{
    addFilledRect(this, "Shape2", {60, 60, 5475, 615}, Grey);
    m_oldMode = addOption(this, "Option1", QStringLiteral("旧号"), {120, 240, 795, 255}, 10.5, Grey);
    m_newMode = addOption(this, "Option2", QStringLiteral("新号"), {900, 240, 795, 255}, 10.5, Grey);
    m_generalMode = addOption(this, "Option3", QStringLiteral("通用"), {1680, 240, 735, 255}, 10.5, Grey);
    m_entryBox = addBox(this, "Text1", {3120, 180, 2355, 345}, 14.25, NewLength, DarkRed);
    m_entryLimit = new TypingLimit(m_entryBox, NewLength);
    m_queryButton = addButton(this, "Command1", QStringLiteral("查 询 身 份 证 信 息"),
                           {60, 720, 5475, 435}, 12);

    addFilledRect(this, "Shape1", {60, 1200, 5475, 2235}, Grey);
    addLabel(this, "Label3", QStringLiteral("地址："), {240, 1500, 1035, 435}, 12, Navy);
    m_details.address = addMultiLineBox(this, "Text2", {840, 1320, 4635, 555}, 10.5);
    addLabel(this, "Label4", QStringLiteral("生日："), {240, 2160, 1035, 435}, 12, Navy);
    m_details.birthday = addReadOnlyBox(this, "Text3", {840, 2100, 2175, 315}, 10.5);
    addLabel(this, "Label5", QStringLiteral("性别："), {240, 2820, 1035, 435}, 12, Navy);
    m_details.sex = addReadOnlyBox(this, "Text4", {840, 2760, 315, 315}, 10.5, 0, DarkRed);
    QWidget *frame1 = addPanel(this, "Frame1", {1260, 2460, 1755, 795}, Grey);
    m_correctOption = addOption(frame1, "Option4", QStringLiteral("正确"), {180, 240, 735, 495}, 10.5,
                          Grey, Green);
    m_wrongOption = addOption(frame1, "Option5", QStringLiteral("有误"), {1080, 240, 735, 495}, 10.5,
                          Grey, Red);
    m_nextButton = addButton(this, "Command2", QStringLiteral("下 一 条"), {3120, 2100, 2355, 375}, 12);
    m_viewHistoryButton =
        addButton(this, "Command5", QStringLiteral("查看历史"), {3120, 2460, 1190, 367}, 12);
    m_deleteHistoryButton =
        addButton(this, "Command3", QStringLiteral("删除历史"), {4320, 2460, 1155, 360}, 12);
    m_backButton = addButton(this, "Command4", QStringLiteral("返  回"), {3120, 2820, 2355, 375}, 12);
    m_clock = addLabel(this, "Label1", QString(), {3600, 3480, 2355, 435}, 10.5, Qt::black);
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));

    makeOptionGroup(this, {m_oldMode, m_newMode, m_generalMode});
    makeOptionGroup(this, {m_correctOption, m_wrongOption});
    chainTabOrder({m_entryBox, m_queryButton, m_details.birthday, m_details.sex, m_details.address,
                   m_nextButton, m_deleteHistoryButton, m_backButton, m_oldMode, m_newMode,
                   m_generalMode, m_correctOption, m_wrongOption, m_viewHistoryButton});
}

// Each showing starts in mode "通用" with the verdict "正确"; the boxes keep
// what the last showing left in them.
void QueryWindow::activated()
{
    m_generalMode->setChecked(true);
    m_correctOption->setChecked(true);
    m_entryBox->setFocus();
}

void QueryWindow::onModeSelected(QRadioButton *option, EntryMode mode)
{
    connect(option, &QRadioButton::toggled, this, [this, mode](bool selected) {
        if (selected)
            modeChosen(mode);
    });
}

void QueryWindow::modeChosen(const EntryMode &mode)
{
    m_entryBox->setGeometry(Twips{mode.left, 180, mode.width, 345}.rect());
    m_entryLimit->setLimit(mode.maxLength);
    m_entryBox->setFocus();
}

// The digit that completes a clean number of the mode's length moves the
// focus on to the query button.
void QueryWindow::entryCharacterTyped(QChar typed)
{
    const int target = m_oldMode->isChecked() ? OldLength : NewLength;
    if (rules::completesNumber(m_entryBox->text(), typed, target))
        m_queryButton->setFocus();
}

// The length of the text, not the mode, decides how the number is read.
void QueryWindow::query()
{
    m_correctOption->setChecked(true);
    const QString number = m_entryBox->text();
    const rules::Verdict verdict = rules::checkNumber(number);
    switch (verdict.fault) {
    case rules::NumberFault::None:
        showDetails(number);
        return;
    case rules::NumberFault::NonDigit:
        reject(ui::NonDigitMessage);
        return;
    case rules::NumberFault::Length:
        reject(ui::Need15Or18Message);
        return;
    case rules::NumberFault::Birthday:
        reject(ui::BirthdayMessage);
        return;
    case rules::NumberFault::CheckChar:
        reject(checkCharMessage(verdict.expectedCheckChar));
        return;
    }
}

void QueryWindow::reject(const QString &message)
{
    ui::showMessage(message);
    giveFocus(m_entryBox);
}

// Address, birthday and sex; none when the region file cannot be read, so
// that "下 一 条" never records the previous number's details beside this one.
void QueryWindow::showDetails(const QString &number)
{
    if (const std::optional<QString> address = rules::lookupRegion(number)) {
        m_details.show(*address, number, m_fields);
        m_nextButton->setFocus();
    } else {
        m_details.showNone(m_fields);
        m_entryBox->setFocus();
    }
}

// "有误": the number stays for correcting, its details go.
void QueryWindow::markedWrong()
{
    m_entryBox->setFocus();
    m_details.empty();
}

// Records a result marked correct, then makes room for the next number. The
// number is recorded as Text1 holds it now, by its present length.
void QueryWindow::next()
{
    if (m_correctOption->isChecked() && !m_details.address->toPlainText().isEmpty()) {
        history::HistoryRecord record{{}, {}, m_fields.df, m_fields.jy, m_fields.sex};
        const QString number = m_entryBox->text();
        if (number.size() == OldLength)
            record.oldNumber = number;
        else if (number.size() == NewLength)
            record.newNumber = number;
        history::appendHistory(history::QueryHistoryFile, record);
    }
    m_entryBox->clear();
    m_details.empty();
    m_correctOption->setChecked(true);
    m_entryBox->setFocus();
}

void QueryWindow::viewHistory()
{
    if (!history::viewHistory(history::QueryHistoryFile))
        ui::showMessage(history::ViewerMissingMessage);
}

// A file that cannot be deleted ends the command with the boxes as they were.
void QueryWindow::deleteHistory()
{
    const ui::MessageAnswer answer = ui::showMessage(
        {QStringLiteral("确实要删除 查询记录.TXT 吗？"), QStringLiteral("文件位置：当前目录\\查询纪录.TXT"),
         ui::MessageButtons::YesNo, ui::MessageIcon::Exclamation, true});
    if (answer != ui::MessageAnswer::Yes) {
        giveFocus(m_entryBox);
        return;
    }
    if (!history::deleteHistory(history::QueryHistoryFile))
        return;
    m_entryBox->clear();
    m_details.empty();
    giveFocus(m_entryBox);
}

void QueryWindow::back()
{
    hide();
    emit left();
}

void QueryWindow::showClock()
{
    m_clock->setText(clock::dateTimeText());
}

} // namespace qivaro::ui
