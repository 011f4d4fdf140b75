/*
 * Builds the controls of the program's fixed-layout windows. Each add function creates a Qt widget
 * with parent as its owner and passes it through place for its objectName, geometry and optional
 * font, then applies the settings of its kind. Three local classes change how a control draws or
 * takes input: WrappingButton wraps its caption, SingleLine removes line breaks as a validator,
 * and OutlinedRect paints a filled, outlined rectangle that lets mouse clicks through. Colours go
 * through the widget's palette, with setTextColour covering the text roles of boxes, labels and
 * buttons in one call.
 */
#include "ui/kit/controls.h"

#include "ui/kit/songfont.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>

namespace qivaro::ui {

namespace {
// The name is read as Latin-1; a pointSize of 0 (DefaultFont) or below keeps the font the widget
// inherits from its parent.
void place(QWidget *widget, const char *name, Twips at, qreal pointSize)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(at.rect());
    if (pointSize > 0)
        widget->setFont(songFont(pointSize));
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    // The Window colour is painted only because autoFillBackground is turned on; without it the
    // parent's background would show through the widget.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The standard push button draws its caption on one line. This one lets the style draw the button
// without text, then draws the caption itself, centred and word-wrapped, inside the style's
// contents rectangle.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Clearing the text stops the style from also drawing the caption unwrapped underneath the
        // wrapped one.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        // The pen follows the enabled state, so a disabled button's caption greys out as a
        // standard one does. Only the Active and Disabled groups are used, so an inactive window
        // draws its captions in the Active colour.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

// Keeps a single-line box to one line: carriage returns and line feeds are
// left out of whatever reaches it (a paste, a drop, a text set by the
// program), the way a single-line box on the desktop leaves them out.
class SingleLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        // The loop walks from the end, so removing a character never shifts an index that has not
        // been checked yet. The cursor moves back once for each break removed before it. For
        // example, "ab\ncd" with the cursor at 5 becomes "abcd" with the cursor at 4.
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            if (input[i] == QLatin1Char('\r') || input[i] == QLatin1Char('\n')) {
                input.remove(i, 1);
                if (i < position)
                    --position;
            }
        }
        // Every text that remains is accepted, so the validator only removes characters and never
        // rejects input.
        return Acceptable;
    }
};

class OutlinedRect : public QWidget {
public:
    OutlinedRect(QWidget *parent, const QColor &colour)
        : QWidget(parent), m_colour(colour)
    {
        // Mouse events pass through the rectangle, so a click on it reaches whatever lies beneath
        // instead of stopping at a decoration.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_colour);
        painter.setPen(Qt::black);
        // A one-pixel pen's drawRect covers one pixel more than the rectangle at the right and
        // bottom. Shrinking the rectangle by one keeps those two edges inside the widget, where
        // they show.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_colour;
};
} // namespace

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    // Text serves boxes, WindowText serves labels and ButtonText serves buttons and options, so
    // one call suits any control. The Disabled group is left alone, so disabled controls keep the
    // style's grey.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, colour);
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
    widget->setPalette(palette);
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, Twips at,
                 qreal pointSize, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    place(label, name, at, pointSize);
    // Top alignment keeps the text at the top of a rectangle taller than one line, rather than
    // centred vertically as QLabel centres it by default.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (colour.isValid())
        setTextColour(label, colour);
    return label;
}

QLineEdit *addBox(QWidget *parent, const char *name, Twips at, qreal pointSize, int maxLength,
                  const QColor &textColour)
{
    auto *box = new QLineEdit(parent);
    place(box, name, at, pointSize);
    // The box is the validator's parent, so the validator is deleted with it.
    box->setValidator(new SingleLine(box));
    // Zero or a negative value keeps QLineEdit's own limit.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (textColour.isValid())
        setTextColour(box, textColour);
    return box;
}

QLineEdit *addReadOnlyBox(QWidget *parent, const char *name, Twips at, qreal pointSize,
                          int maxLength, const QColor &textColour)
{
    QLineEdit *box = addBox(parent, name, at, pointSize, maxLength, textColour);
    box->setReadOnly(true);
    return box;
}

QPlainTextEdit *addMultiLineBox(QWidget *parent, const char *name, Twips at, qreal pointSize)
{
    auto *box = new QPlainTextEdit(parent);
    place(box, name, at, pointSize);
    // The box is read-only but keeps keyboard and mouse selection, so its text can still be
    // copied.
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Both scroll bars are off, so a long run without spaces must break anywhere at the box's
    // edge; otherwise its end would be out of sight.
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on, keeping the box in the window's tab chain.
    box->setTabChangesFocus(true);
    // A one-pixel margin lets a small box fit more of its text.
    box->document()->setDocumentMargin(1);
    return box;
}

QPushButton *addButton(QWidget *parent, const char *name, const QString &text, Twips at,
                       qreal pointSize)
{
    auto *button = new WrappingButton(text, parent);
    place(button, name, at, pointSize);
    button->setAutoDefault(true);
    return button;
}

QRadioButton *addOption(QWidget *parent, const char *name, const QString &text, Twips at,
                        qreal pointSize, const QColor &background, const QColor &textColour)
{
    auto *option = new QRadioButton(text, parent);
    place(option, name, at, pointSize);
    // Narrow options keep their caption beside a close indicator.
    option->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
    if (background.isValid())
        fillBackground(option, background);
    if (textColour.isValid())
        setTextColour(option, textColour);
    return option;
}

QWidget *addFilledRect(QWidget *parent, const char *name, Twips at, const QColor &colour)
{
    auto *shape = new OutlinedRect(parent, colour);
    // The shape holds no text, so no font is set on it.
    place(shape, name, at, DefaultFont);
    return shape;
}

QWidget *addPanel(QWidget *parent, const char *name, Twips at, const QColor &colour)
{
    auto *panel = new QWidget(parent);
    place(panel, name, at, DefaultFont);
    fillBackground(panel, colour);
    return panel;
}

void chainTabOrder(const QList<QWidget *> &widgets)
{
    // Each neighbouring pair is linked in turn, so the list gives the whole order. An empty list
    // or a list of one changes nothing.
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace qivaro::ui
