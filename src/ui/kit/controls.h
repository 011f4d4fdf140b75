#pragma once
// Helpers that place the controls of a fixed window layout: each control gets
// its name as objectName, its twips geometry, its font and its colours.

#include "ui/kit/twips.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qivaro::ui {

// Colours the windows use.
inline const QColor Grey(128, 128, 128);
inline const QColor Blue(0, 0, 192);
inline const QColor Red(192, 0, 0);
inline const QColor Green(0, 192, 0);
inline const QColor Navy(0, 0, 128);
inline const QColor DarkRed(128, 0, 0);

// pointSize 0 keeps the window's default font.
constexpr qreal DefaultFont = 0;

// A label with a transparent background; colour invalid keeps the default text colour.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, Twips at,
                 qreal pointSize, const QColor &colour = {});

// A single-line box, which never holds a carriage return or a line feed.
// maxLength 0 keeps Qt's default.
QLineEdit *addBox(QWidget *parent, const char *name, Twips at, qreal pointSize,
                  int maxLength = 0, const QColor &textColour = {});

// A read-only single-line box.
QLineEdit *addReadOnlyBox(QWidget *parent, const char *name, Twips at, qreal pointSize,
                          int maxLength = 0, const QColor &textColour = {});

// A read-only box of several lines that wraps long text and shows no scroll bars.
QPlainTextEdit *addMultiLineBox(QWidget *parent, const char *name, Twips at, qreal pointSize);

// A button that Enter or Space clicks while it has the focus. Its caption
// wraps at spaces when the button is too narrow for it.
QPushButton *addButton(QWidget *parent, const char *name, const QString &text, Twips at,
                       qreal pointSize);

// An option button; background invalid keeps the parent's background.
QRadioButton *addOption(QWidget *parent, const char *name, const QString &text, Twips at,
                        qreal pointSize, const QColor &background = {},
                        const QColor &textColour = {});

// A rectangle filled with colour and drawn with a thin black outline.
QWidget *addFilledRect(QWidget *parent, const char *name, Twips at, const QColor &colour);

// A plain area filled with colour, without outline (a frame without border).
QWidget *addPanel(QWidget *parent, const char *name, Twips at, const QColor &colour);

// Sets the colour a box or label draws its text in.
void setTextColour(QWidget *widget, const QColor &colour);

// Sets the widgets' tab order, first to last.
void chainTabOrder(const QList<QWidget *> &widgets);

} // namespace qivaro::ui
