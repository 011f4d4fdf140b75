#pragma once
// A limit on how long the user can make the text of a box that never cuts the
// text the box holds already. QLineEdit::setMaxLength cuts a longer text, so
// the box's own maximum is kept at the present length while the text is longer
// than the limit: such a text can be shortened but not lengthened, and once it
// is within the limit, the limit applies.

#include <QObject>

class QLineEdit;

namespace qivaro::ui {

class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit *box, int limit);

    void setLimit(int limit);

private:
    void follow();

    QLineEdit *m_box;
    int m_limit;
};

} // namespace qivaro::ui
