/*
 * Routes every message request either to a handler installed for tests or to a real Qt message box
 * built from the request. The test handler lives in a function-local static, so it exists before
 * the first call and stays until replaced; an empty handler sends showMessage back to the real
 * box.
 */
#include "ui/kit/messagebox.h"

#include <QMessageBox>

namespace qivaro::ui {

namespace {
std::function<MessageAnswer(const MessageRequest &)> &testHandler()
{
    static std::function<MessageAnswer(const MessageRequest &)> handler;
    return handler;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer showRealBox(const MessageRequest &request)
{
    QString text = request.text;
    // Requests use carriage returns as line breaks, which the box would not break on, so each
    // becomes a newline.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(boxIcon(request.icon), request.title, text);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // An OK box has a single answer, so exec's result is not read.
    if (request.buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.noIsDefault ? QMessageBox::No : QMessageBox::Yes);
    // Escape and the close box both count as No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}
} // namespace

MessageAnswer showMessage(const MessageRequest &request)
{
    return testHandler() ? testHandler()(request) : showRealBox(request);
}

void showMessage(const QString &text)
{
    showMessage(MessageRequest{text});
}

void setMessageHandlerForTesting(std::function<MessageAnswer(const MessageRequest &)> handler)
{
    testHandler() = std::move(handler);
}

} // namespace qivaro::ui
