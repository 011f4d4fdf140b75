/*
 * Shows the ten most recent upgrades from a RecentList in twenty read-only boxes: old numbers down
 * the left column, new numbers down the right. The boxes are filled only when showList runs, so
 * they keep the list as it was at that moment. The AskWindow comes from makeAskWindow, which wires
 * a deletion to clearList (the same path "清空" takes) and the dialog's closing to focusReturn.
 * Every clearing of the boxes emits cleared.
 */
#include "ui/recent/listwindow.h"

#include "history/history.h"
#include "ui/kit/controls.h"
#include "ui/kit/icons.h"
#include "ui/kit/messagebox.h"
#include "ui/recent/askwindow.h"
#include "ui/recent/recentlist.h"

#include <QPainter>

namespace qivaro::ui {

namespace {
// The vertical dashed line between the two columns.
class DashedLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawLine(0, 0, 0, height());
    }
};
} // namespace

ListWindow::ListWindow(const RecentList &recent)
    : Form("list", QStringLiteral("最近 10 条升位纪录                 (当前目录\\升位纪录.TXT)"),
           {5910, 4215}, Frame::Dialog, icons::recentList())
    , m_recent(recent)
    , m_ask([this] { return makeAskWindow(); })
{
    createControls();
    connect(m_returnButton, &QPushButton::clicked, this, &ListWindow::back);
    connect(m_clearButton, &QPushButton::clicked, this, &ListWindow::clearList);
    connect(m_deleteHistoryButton, &QPushButton::clicked, this, &ListWindow::askDelete);
    connect(m_viewHistoryButton, &QPushButton::clicked, this, &ListWindow::viewHistory);
}

ListWindow::~ListWindow() = default;

AskWindow *ListWindow::makeAskWindow()
{
    // These connections are made once per AskWindow built, so each deletion clears the boxes once
    // and each closing of the dialog returns the focus once.
    auto *ask = new AskWindow;
    connect(ask, &AskWindow::deleted, this, &ListWindow::clearList);
    connect(ask, &AskWindow::left, this, &ListWindow::focusReturn);
    return ask;
}

void ListWindow::createControls()
{
    addLabel(this, "Label1", QStringLiteral("旧身份证号："), {180, 120, 1875, 315}, 10.5, Blue);
    addLabel(this, "Label2", QStringLiteral("新身份证号："), {3120, 120, 1875, 315}, 10.5, Red);

    auto *line1 = new DashedLine(this);
    line1->setObjectName(QStringLiteral("Line1"));
    // The +1 makes the height count both the top and the bottom end, so the dashed line reaches
    // the last row of boxes.
    line1->setGeometry(px(2640), px(420), 1, px(3900) - px(420) + 1);
    // Only the top of the large "A" shows above the line, like an arrow tip.
    QLabel *label4 = addLabel(this, "Label4", QStringLiteral("A"), {2520, 360, 315, 195}, 26.25);
    // The label is created after the line, so it stacks above it. Filling its background hides the
    // stretch of dashed line the label covers, which is the label's rows below 420.
    label4->setAutoFillBackground(true);
    label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label4->setContentsMargins(0, 0, 0, 0);
    label4->setIndent(0);

    // Each pass places one row of both columns. For k = 1, Text1 goes on the left and Text20 on
    // the right, both at top 420. For k = 10, Text10 and Text11 sit at top 420 + 360 * 9 = 3660.
    // The right column therefore counts down from Text20 at its top to Text11 at its bottom.
    for (int k = 1; k <= 10; ++k) {
        const int top = 420 + 360 * (k - 1);
        box(k) = addReadOnlyBox(this, qPrintable(QStringLiteral("Text%1").arg(k)),
                                {180, top, 1995, 270}, DefaultFont);
        box(21 - k) = addReadOnlyBox(this, qPrintable(QStringLiteral("Text%1").arg(21 - k)),
                                     {3120, top, 1995, 270}, DefaultFont);
    }
    m_viewHistoryButton =
        addButton(this, "Command4", QStringLiteral("查看    历史"), {5220, 420, 615, 1275}, 10.5);
    m_deleteHistoryButton =
        addButton(this, "Command3", QStringLiteral("删除    历史"), {5220, 1740, 615, 1155}, 10.5);
    m_clearButton = addButton(this, "Command2", QStringLiteral("清空"), {5220, 2940, 615, 495}, 10.5);
    m_returnButton = addButton(this, "Command1", QStringLiteral("返回"), {5220, 3480, 615, 495}, 10.5);

    // m_boxes runs Text1 to Text20, so Tab goes down the left column, then up the right column,
    // then through the buttons from "返回" to "查看 历史".
    QList<QWidget *> tabOrder(m_boxes.begin(), m_boxes.end());
    tabOrder << m_returnButton << m_clearButton << m_deleteHistoryButton << m_viewHistoryButton;
    chainTabOrder(tabOrder);
}

void ListWindow::showList()
{
    showModeless();
    m_returnButton->setFocus();
    // Slot k of both lists lands on the same row: box(k) on the left and box(21 - k) on the right.
    // This pairing covers the twenty boxes exactly only while Slots is 10.
    for (int k = 1; k <= RecentList::Slots; ++k) {
        box(k)->setText(m_recent.recentOld(k));
        box(21 - k)->setText(m_recent.recentNew(k));
    }
    // Long numbers show from their start, as they are read.
    for (QLineEdit *each : m_boxes)
        each->setCursorPosition(0);
}

void ListWindow::clearBoxes()
{
    // All twenty boxes, old and new alike, show EMPTY_SLOT, the same text RecentList::reset puts
    // in an unused slot.
    for (QLineEdit *each : m_boxes)
        each->setText(EMPTY_SLOT);
}

void ListWindow::focusReturn()
{
    giveFocus(m_returnButton);
}

void ListWindow::back()
{
    hide();
    emit left();
}

// Until the next upgrade resets the list, "升位记录" stays disabled, so the old
// contents are never shown again.
void ListWindow::clearList()
{
    clearBoxes();
    emit cleared();
}

void ListWindow::viewHistory()
{
    // On a false return the user sees history::ViewerMissingMessage; the window and its boxes stay
    // as they were.
    if (!history::viewHistory(history::UpgradeHistoryFile))
        ui::showMessage(history::ViewerMissingMessage);
}

void ListWindow::askDelete()
{
    // The dialog is modal, so the list window takes no input until "确定" or "取消" hides the dialog.
    m_ask.get().showModal();
}

} // namespace qivaro::ui
