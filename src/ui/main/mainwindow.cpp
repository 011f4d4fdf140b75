/*
 * Builds the main window's controls, wires them to the handlers here, and makes each secondary
 * window through a FormSlot whose factory also connects that window's signals back to this one. An
 * upgrade checks the typed old number, then shows the confirmation dialog modally; the dialog
 * reads the entry box through OldNumberSource and fills m_confirmFields. When the dialog is
 * answered correct, the old number and the new id go into m_recent. Clearing the list window
 * disables the recent button, and the next upgrade starts a fresh list and enables the button
 * again.
 */
#include "ui/main/mainwindow.h"

#include "common/clock.h"
#include "rules/idrules.h"
#include "rules/verdict.h"
#include "settings/settings.h"
#include "ui/background/picturechooser.h"
#include "ui/confirm/confirmdialog.h"
#include "ui/kit/controls.h"
#include "ui/kit/icons.h"
#include "ui/kit/messagebox.h"
#include "ui/kit/picturearea.h"
#include "ui/kit/validationmessages.h"
#include "ui/query/querywindow.h"
#include "ui/recent/listwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace qivaro::ui {

MainWindow::MainWindow()
    : Form("main", QStringLiteral("Qivaro"), {3180, 3615}, Frame::Main, icons::mainWindow())
    , m_confirm([this] { return makeConfirmDialog(); })
    , m_list([this] { return makeListWindow(); })
    , m_query([this] { return makeQueryWindow(); })
    , m_chooser([this] { return makePictureChooser(); })
{
    // The connects below use these control pointers, so the controls must exist first.
    createControls();
    connect(m_recentButton, &QPushButton::clicked, this, &MainWindow::openRecentList);
    connect(m_queryButton, &QPushButton::clicked, this, &MainWindow::openQuery);
    connect(m_backgroundButton, &QPushButton::clicked, this, &MainWindow::openPictureChooser);
    onCharacterTyped(m_entryBox, [this](QChar typed) { entryCharacterTyped(typed); });
    connect(m_upgradeButton, &QPushButton::clicked, this, &MainWindow::upgrade);
    connect(m_clearButton, &QPushButton::clicked, this, &MainWindow::clear);
    connect(m_quitButton, &QPushButton::clicked, this, &MainWindow::quit);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::showClock);
    // Ticks once a second; the clock label stays empty until the first tick.
    m_clockTimer->start(1000);
}

MainWindow::~MainWindow() = default;

ConfirmDialog *MainWindow::makeConfirmDialog()
{
    // The dialog gets this window as its OldNumberSource and m_confirmFields to fill; confirmed
    // fills the result boxes, and answered moves the focus.
    auto *dialog = new ConfirmDialog(*this, m_confirmFields);
    connect(dialog, &ConfirmDialog::confirmed, this, &MainWindow::showNewNumber);
    connect(dialog, &ConfirmDialog::answered, this, &MainWindow::focusAfterAnswer);
    return dialog;
}

ListWindow *MainWindow::makeListWindow()
{
    // Clearing the list disables the recent button until the next upgrade.
    auto *list = new ListWindow(m_recent);
    connect(list, &ListWindow::cleared, this, &MainWindow::disableRecentButton);
    connect(list, &ListWindow::left, this, &MainWindow::focusEntry);
    return list;
}

QueryWindow *MainWindow::makeQueryWindow()
{
    auto *query = new QueryWindow(m_queryFields);
    connect(query, &QueryWindow::left, this, &MainWindow::focusEntry);
    return query;
}

PictureChooser *MainWindow::makePictureChooser()
{
    // The chooser is given the background area's device-pixel size, so the pictures it reads fit
    // the area without a second scaling.
    auto *chooser = new PictureChooser(shownSize(m_background));
    connect(chooser, &PictureChooser::backgroundChosen, this, &MainWindow::setBackground);
    connect(chooser, &PictureChooser::left, this, &MainWindow::focusEntry);
    return chooser;
}

void MainWindow::createControls()
{
    m_background = addPictureArea(this, "Image1", {0, 0, 3210, 3840});

    m_recentButton = addButton(this, "day", QStringLiteral("升位记录"), {840, 0, 1145, 375}, 10.5);
    m_queryButton = addButton(this, "zx", QStringLiteral("查询"), {1980, 0, 600, 375}, 10.5);
    m_backgroundButton = addButton(this, "shell", QStringLiteral("背景"), {2580, 0, 600, 375}, 10.5);
    addLabel(this, "Label1", QStringLiteral("旧身份证号："), {240, 660, 1275, 255}, 10.5, Blue);
    m_entryBox = addBox(this, "Text1", {180, 1080, 1935, 330}, 12, 15);
    m_upgradeButton = addButton(this, "up", QStringLiteral("升位"), {2220, 1080, 795, 315}, 12);
    addLabel(this, "Label2", QStringLiteral("新身份证号："), {240, 1680, 1275, 255}, 10.5, Red);
    m_regionBox = addReadOnlyBox(this, "Text2", {180, 2040, 795, 330}, 10.5, 6);
    m_centuryBox = addReadOnlyBox(this, "Text3", {1020, 2040, 315, 330}, 10.5, 2, Red);
    m_birthBox = addReadOnlyBox(this, "Text4", {1440, 2040, 795, 330}, 10.5, 6);
    m_sequenceBox = addReadOnlyBox(this, "Text5", {2220, 2040, 435, 330}, 10.5, 3);
    m_checkCharBox = addReadOnlyBox(this, "Text6", {2760, 2040, 255, 330}, 10.5, 1, Red);
    m_clearButton = addButton(this, "new", QStringLiteral("刷新"), {180, 2760, 1379, 375}, 12);
    m_quitButton = addButton(this, "quit", QStringLiteral("退出"), {1560, 2760, 1455, 375}, 12);
    m_clock = addLabel(this, "Label8", QString(), {1260, 3360, 2415, 315}, 10.5, Qt::black);
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));

    // Lowered so the background sits under every control added after it.
    m_background->lower();
    chainTabOrder({m_entryBox, m_regionBox, m_centuryBox, m_birthBox, m_sequenceBox, m_checkCharBox,
                   m_quitButton, m_queryButton, m_backgroundButton, m_upgradeButton, m_recentButton,
                   m_clearButton});
}

void MainWindow::startUp()
{
    settings::createSettingsDirectory();
    setBackground(settings::restoreBackground(shownSize(m_background)));
    m_recentButton->setEnabled(true);
    showModeless();
    focusEntry();
    setResultBoxesEnabled(false);
    // Starts with an empty list and an enabled button, the same state upgrade restores after the
    // list was cleared.
    m_recent.reset();
}

QString MainWindow::oldNumber() const
{
    return m_entryBox->text();
}

// The new number's parts: region, century, birthday, sequence, check character.
void MainWindow::showNewNumber(const QString &newNumber)
{
    using rules::chars;
    // Positions count from 1 and include both ends, going by the box lengths: 9 to 14 fills the
    // six-digit birthday box. Positions 7 and 8 are skipped, and the century box always shows 19.
    m_regionBox->setText(chars(newNumber, 1, 6));
    m_centuryBox->setText(QStringLiteral("19"));
    m_birthBox->setText(chars(newNumber, 9, 14));
    m_sequenceBox->setText(chars(newNumber, 15, 17));
    m_checkCharBox->setText(chars(newNumber, 18, 18));
}

// A confirmed upgrade leaves the focus on "刷新", for the next number.
void MainWindow::focusAfterAnswer(bool correct)
{
    if (correct)
        giveFocus(m_clearButton);
    else
        focusEntry();
}

void MainWindow::focusEntry()
{
    giveFocus(m_entryBox);
}

void MainWindow::disableRecentButton()
{
    m_recentButton->setEnabled(false);
}

void MainWindow::setBackground(const QImage &picture)
{
    showStretched(m_background, picture);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The close box ends the program with all its windows, without asking.
    event->accept();
    // Ends the event loop directly, so no other open window can keep the program running.
    QCoreApplication::exit(0);
}

void MainWindow::openRecentList()
{
    m_list.get().showList();
}

void MainWindow::openQuery()
{
    m_query.get().showModal();
}

void MainWindow::openPictureChooser()
{
    m_chooser.get().open();
}

// The fifteenth digit of a clean box moves the focus on to "升位".
void MainWindow::entryCharacterTyped(QChar typed)
{
    if (rules::completesNumber(m_entryBox->text(), typed, 15))
        m_upgradeButton->setFocus();
}

void MainWindow::upgrade()
{
    const rules::NumberFault fault = rules::checkOldNumber(m_entryBox->text());
    // Only non-digit and length faults stop here; a birthday fault or no fault goes on.
    if (fault == rules::NumberFault::NonDigit || fault == rules::NumberFault::Length) {
        ui::showMessage(fault == rules::NumberFault::NonDigit ? ui::NonDigitMessage : ui::Need15Message);
        focusEntry();
        return;
    }
    // The result boxes are enabled before the birthday is judged, and stay so
    // when it fails.
    setResultBoxesEnabled(true);
    if (fault == rules::NumberFault::Birthday) {
        ui::showMessage(ui::BirthdayMessage);
        focusEntry();
        return;
    }

    // The lines after this read the dialog's answer, so they rely on showModal returning only once
    // the dialog has closed.
    m_confirm.get().showModal();

    const QString oldNumber = m_entryBox->text();
    // This runs whatever the answer, so the first upgrade after the list was cleared starts a new
    // list even when the number is then judged wrong.
    if (!m_recentButton->isEnabled()) {
        m_recent.reset();
        m_recentButton->setEnabled(true);
    }
    // A dialog destroyed by a system key leaves no answer: treated as wrong.
    const ConfirmDialog *dialog = m_confirm.existing();
    if (!dialog || !dialog->answeredCorrect())
        return;
    // The new number as the dialog made it, in the fields it keeps here.
    m_recent.add(oldNumber, m_confirmFields.id);
}

void MainWindow::clear()
{
    // Empties the entry box and all five result boxes, then disables the result boxes until the
    // next upgrade.
    for (QLineEdit *box :
         {m_entryBox, m_regionBox, m_centuryBox, m_birthBox, m_sequenceBox, m_checkCharBox})
        box->clear();
    focusEntry();
    setResultBoxesEnabled(false);
}

void MainWindow::quit()
{
    // Yes ends the event loop; No, Escape or the close box puts the focus back on the entry box.
    const ui::MessageAnswer answer = ui::showMessage(
        {QStringLiteral("确认要退出Qivaro吗？"), ui::ApplicationTitle, ui::MessageButtons::YesNo,
         ui::MessageIcon::Question});
    if (answer == ui::MessageAnswer::Yes)
        QCoreApplication::exit(0);
    else
        focusEntry();
}

void MainWindow::showClock()
{
    m_clock->setText(clock::dateTimeText());
}

void MainWindow::setResultBoxesEnabled(bool enabled)
{
    // The entry box is left out and stays enabled; only the five result boxes are switched, by
    // upgrade, clear and startUp.
    for (QLineEdit *box : {m_regionBox, m_centuryBox, m_birthBox, m_sequenceBox, m_checkCharBox})
        box->setEnabled(enabled);
}

} // namespace qivaro::ui
