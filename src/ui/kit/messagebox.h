#pragma once
// The message-box seam: every message of the program goes through showMessage,
// so tests can see each request and script the answer.

#include "ui/kit/apptitle.h"

#include <QString>
#include <functional>

namespace qivaro::ui {

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Question, Exclamation };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    QString text; // line breaks are carriage returns, as written
    QString title = ApplicationTitle;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    bool noIsDefault = false;
};

// Shows a modal message box for the whole program and returns the button pressed.
MessageAnswer showMessage(const MessageRequest &request);

// A plain message: OK button, no icon, the application title.
void showMessage(const QString &text);

// Replaces the real message box; an empty function restores it.
void setMessageHandlerForTesting(std::function<MessageAnswer(const MessageRequest &)> handler);

} // namespace qivaro::ui
