#pragma once
// Driving the real windows through whole commands: an upgrade answered in the
// confirmation dialog, the recent list, a query, the picture chooser.

#include "guitest.h"

#include "ui/background/filelist.h"
#include "ui/main/mainwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace drive {

const QString Female = QStringLiteral("110105491231002"); // 北京市 市辖区 朝阳区
const QString FemaleNew = QStringLiteral("11010519491231002x");
const QString Male = QStringLiteral("310101800101001"); // 上海市 市辖区 黄浦区
const QString Beijing = QStringLiteral("北京市 市辖区 朝阳区");
const QString Shanghai = QStringLiteral("上海市 市辖区 黄浦区");
const QString Birthday1949 = QStringLiteral("1949 年 12 月 31 日");

inline void click(QWidget *window, const char *button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// Address, birthday and sex as the confirmation dialog or the query window shows them.
inline QStringList details(QWidget *window)
{
    return {child<QPlainTextEdit>(window, "Text2")->toPlainText(),
            child<QLineEdit>(window, "Text3")->text(), child<QLineEdit>(window, "Text4")->text()};
}

inline QStringList resultBoxes(QWidget *main)
{
    QStringList out;
    for (const char *name : {"Text2", "Text3", "Text4", "Text5", "Text6"})
        out << child<QLineEdit>(main, name)->text();
    return out;
}

// Upgrades number (or what Text1 holds when number is empty), lets inspect
// look at the confirmation dialog, and answers it with the named button
// (Command1 正确, Command2 有误).
inline void upgrade(QWidget *main, const QString &number, const char *answer,
                    const std::function<void(QWidget *)> &inspect = {})
{
    if (!number.isEmpty())
        child<QLineEdit>(main, "Text1")->setText(number);
    bool answered = false;
    whenShown(QStringLiteral("jz"), [&](QWidget *jz) {
        if (inspect)
            inspect(jz);
        click(jz, answer);
        answered = true;
    });
    click(main, "up");
    QVERIFY(answered);
    QVERIFY(!visibleWindow(QStringLiteral("jz")));
}

// Opens the query window, runs work in it and leaves it by "返  回".
inline void inQueryWindow(QWidget *main, const std::function<void(QWidget *)> &work)
{
    bool ran = false;
    whenShown(QStringLiteral("zxfrm"), [&](QWidget *zxfrm) {
        work(zxfrm);
        ran = true;
        click(zxfrm, "Command4");
    });
    click(main, "zx");
    QVERIFY(ran);
    QVERIFY(!visibleWindow(QStringLiteral("zxfrm")));
}

inline void query(QWidget *zxfrm, const QString &number)
{
    child<QLineEdit>(zxfrm, "Text1")->setText(number);
    click(zxfrm, "Command1");
}

// Clicks button on main and returns the modeless window named name it shows.
inline QWidget *openWindow(QWidget *main, const char *button, const QString &name)
{
    click(main, button);
    QWidget *window = visibleWindow(name);
    if (!window)
        qFatal("window %s not shown", qPrintable(name));
    return window;
}

// The list of recent upgrades, by "升位记录".
inline QWidget *openList(QWidget *main) { return openWindow(main, "day", QStringLiteral("list")); }

// The picture chooser, by "背景".
inline QWidget *openChooser(QWidget *main) { return openWindow(main, "shell", QStringLiteral("pic")); }

inline void chooseFile(QWidget *pic, const QString &name)
{
    auto *file1 = child<qivaro::ui::FileList>(pic, "File1");
    const QList<QListWidgetItem *> found = file1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no file %s listed", qPrintable(name));
    file1->scrollToItem(found.first());
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, file1->visualItemRect(found.first()).center());
}

inline bool showsPicture(QWidget *main)
{
    return !child<QLabel>(main, "Image1")->pixmap().isNull();
}

// A small picture of one colour at path, in the format its suffix names
// (BMP, JPG, PNG...), its folder made where missing.
inline void writePicture(const QString &path, const QColor &colour = Qt::red)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    const QByteArray format = QFileInfo(path).suffix().toUpper().toLatin1();
    if (!image.save(path, format.constData()))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace drive
