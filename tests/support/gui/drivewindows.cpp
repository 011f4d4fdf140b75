/*
 * Drives the program's windows by clicking controls found by name. For a modal window, the action
 * is registered with whenShown before the click that opens it, because that click returns only
 * after the modal loop ends. The action runs inside that loop and must close the window itself.
 * After the click, the drivers check that the action ran and the window is hidden, and they report
 * through the test's failure state.
 */
#include "drivewindows.h"

#include "helperchecks.h"

#include "ui/background/filelist.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace drive {

namespace {
// Clicks button on main and returns the modeless window named name it shows.
QWidget *openWindow(QWidget *main, QAnyStringView button, const QString &name)
{
    // These windows are modeless, so the click returns at once and the window can be looked up
    // right after.
    click(main, button);
    QWidget *window = visibleWindow(name);
    if (!window)
        qFatal("window %s not shown", qPrintable(name));
    return window;
}
} // namespace

void click(QWidget *window, QAnyStringView button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

QStringList details(QWidget *window)
{
    return {child<QPlainTextEdit>(window, "Text2")->toPlainText(),
            child<QLineEdit>(window, "Text3")->text(), child<QLineEdit>(window, "Text4")->text()};
}

QStringList resultBoxes(QWidget *main)
{
    QStringList out;
    for (const char *name : {"Text2", "Text3", "Text4", "Text5", "Text6"})
        out << child<QLineEdit>(main, name)->text();
    return out;
}

bool upgrade(QWidget *main, const QString &number, Control answer,
             const std::function<void(QWidget *)> &inspect)
{
    // With an empty number, the entry box keeps whatever it already holds.
    if (!number.isEmpty())
        child<QLineEdit>(main, EntryBox)->setText(number);
    bool answered = false;
    // Registered before the click; its timer fires from inside the dialog's modal loop.
    whenShown(QStringLiteral("jz"), [&](QWidget *jz) {
        if (inspect)
            inspect(jz);
        click(jz, answer);
        answered = true;
    });
    click(main, UpgradeButton);
    HELPER_VERIFY(answered);
    HELPER_VERIFY(!visibleWindow(QStringLiteral("jz")));
    // Any failure recorded so far in this test function, including one inside inspect, makes the
    // result false.
    return !QTest::currentTestFailed();
}

bool inQueryWindow(QWidget *main, const std::function<void(QWidget *)> &work)
{
    bool ran = false;
    whenShown(QStringLiteral("zxfrm"), [&](QWidget *zxfrm) {
        work(zxfrm);
        ran = true;
        // Leaving from inside the callback ends the query window's loop, which lets the click
        // below return.
        click(zxfrm, LeaveQuery);
    });
    click(main, QueryButton);
    HELPER_VERIFY(ran);
    HELPER_VERIFY(!visibleWindow(QStringLiteral("zxfrm")));
    return !QTest::currentTestFailed();
}

void query(QWidget *zxfrm, const QString &number)
{
    child<QLineEdit>(zxfrm, EntryBox)->setText(number);
    click(zxfrm, LookUpNumber);
}

QWidget *openList(QWidget *main)
{
    return openWindow(main, RecentListButton, QStringLiteral("list"));
}

QWidget *openChooser(QWidget *main)
{
    return openWindow(main, BackgroundButton, QStringLiteral("pic"));
}

void chooseFile(QWidget *pic, const QString &name)
{
    auto *files = child<qivaro::ui::FileList>(pic, Files);
    const QList<QListWidgetItem *> found = files->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no file %s listed", qPrintable(name));
    // Scrolling first puts the item's rectangle inside the viewport, where the click lands on its
    // centre.
    files->scrollToItem(found.first());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
}

bool showsPicture(QWidget *main)
{
    // A null pixmap means no picture is shown.
    return !child<QLabel>(main, Background)->pixmap().isNull();
}

void writePicture(const QString &path, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    // A path such as a.jpg gives the format JPG.
    const QByteArray format = QFileInfo(path).suffix().toUpper().toLatin1();
    if (!image.save(path, format.constData()))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace drive
