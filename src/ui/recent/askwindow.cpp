/*
 * A confirmation dialog for deleting the upgrade history file. "确定" deletes the file through
 * history::deleteHistory, hides the window, then emits deleted and left. "取消" only hides the
 * window and emits left. Each time the window is activated, the focus goes to "取消", the choice
 * that keeps the file.
 */
#include "ui/recent/askwindow.h"

#include "history/history.h"
#include "ui/kit/controls.h"
#include "ui/kit/icons.h"

namespace qivaro::ui {

AskWindow::AskWindow()
    : Form("ask", QStringLiteral("文件位置: 当前目录\\升位纪录.TXT "), {4755, 1065}, Frame::Dialog,
           icons::askDelete())
{
    addLabel(this, "Label1", QStringLiteral("确定要删除               吗？"), {720, 120, 3855, 315}, 12,
             Blue);
    addLabel(this, "Label2", QStringLiteral("升位纪录.txt"), {2040, 120, 1575, 375}, 12, Red);
    m_confirmButton = addButton(this, "Command1", QStringLiteral("确定"), {720, 540, 1215, 435}, 10.5);
    m_cancelButton = addButton(this, "Command2", QStringLiteral("取消"), {2880, 540, 1215, 435}, 10.5);
    chainTabOrder({m_confirmButton, m_cancelButton});
    connect(m_confirmButton, &QPushButton::clicked, this, &AskWindow::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &AskWindow::cancel);
}

void AskWindow::activated()
{
    m_cancelButton->setFocus();
}

// A missing file changes nothing: the list is cleared all the same.
void AskWindow::confirm()
{
    // The file is deleted before any signal goes out. deleted is emitted before left, so
    // ListWindow clears its boxes before focusReturn hands the focus back to "返回".
    history::deleteHistory(history::UpgradeHistoryFile);
    hide();
    emit deleted();
    emit left();
}

void AskWindow::cancel()
{
    hide();
    emit left();
}

} // namespace qivaro::ui
