#include "ui/query/typinglimit.h"

#include <QLineEdit>
#include <algorithm>

namespace qivaro::ui {

TypingLimit::TypingLimit(QLineEdit *box, int limit)
    : QObject(box), m_box(box), m_limit(limit)
{
    connect(box, &QLineEdit::textChanged, this, &TypingLimit::follow);
    follow();
}

void TypingLimit::setLimit(int limit)
{
    m_limit = limit;
    follow();
}

void TypingLimit::follow()
{
    const int maxLength = std::max(m_limit, int(m_box->text().size()));
    if (m_box->maxLength() == maxLength)
        return;
    // Setting the maximum moves the cursor to the end; leave it where it was.
    const int cursor = m_box->cursorPosition();
    m_box->setMaxLength(maxLength);
    m_box->setCursorPosition(cursor);
}

} // namespace qivaro::ui
