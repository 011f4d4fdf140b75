// The picture chooser and the background picture it stores and restores.

#include "drivewindows.h"
#include "filemodes.h"
#include "jpegclaiming.h"
#include "programtest.h"

#include "common/codepage936.h"
#include "settings/settings.h"
#include "ui/background/directorylist.h"
#include "ui/background/filelist.h"
#include "ui/main/mainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtEndian>

using namespace qivaro;

namespace {
// Pure red and blue and a darker green; near() allows each channel to be 24 off, so the three stay
// far apart even after JPEG coding.
const QColor Red(255, 0, 0), Green(0, 160, 0), Blue(0, 0, 255);

// JPEG only keeps colours approximately.
bool near(const QColor &shown, const QColor &expected)
{
    // Each channel may differ by up to 24: a JPEG red read back as 236,12,20 passes, while the
    // invalid colour of a blank area always fails.
    return shown.isValid() && qAbs(shown.red() - expected.red()) <= 24
        && qAbs(shown.green() - expected.green()) <= 24
        && qAbs(shown.blue() - expected.blue()) <= 24;
}

// The colour in the middle of a picture area; invalid when it shows no picture.
QColor shownColour(QLabel *area)
{
    const QImage image = area->pixmap().toImage();
    // Samples the centre pixel (for a 16 by 16 image, pixel 8,8); a null pixmap gives an invalid
    // QColor, which near() rejects.
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

QByteArray littleEndian16(int value)
{
    QByteArray bytes(2, '\0');
    // Two bytes, low byte first: 8 gives 08 00 and 300 gives 2C 01.
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

// A settings file that so far holds only the text value textBytes.
QByteArray settingsHolding(const QByteArray &textBytes)
{
    // Zeros up to the background value's offset, then its type 8, its byte count and the bytes:
    // for a 20-byte path, the value is 8, 20 and the path, with nothing after it.
    return QByteArray(int(settings::BackgroundOffset), '\0') + littleEndian16(8)
        + littleEndian16(int(textBytes.size())) + textBytes;
}

} // namespace

using drive::ApplyPicture;
using drive::LeaveChooser;
using drive::NoBackground;

// Tests of the picture chooser driven through the real windows; the expected file lists assume the
// folder prepareFolder fills with a red a.bmp, a green b.jpg and a text file named x.bmp.
class TestBackground : public ProgramTest {
    Q_OBJECT
private slots:
    void opensAtTheCurrentDirectoryWithDrive1Focused()
    {
        QWidget *pic = openChooser();
        QCOMPARE(pic->windowTitle(), QStringLiteral(" 选择背景图片(*.bmp *.jpg)"));
        QCOMPARE(pic->size(), QSize(312, 248));
        QVERIFY(!pic->isModal());
        // The chooser opens with the drive box focused, and Tab then visits the file list before
        // the directory tree.
        QCOMPARE(focusName(pic), drive::Drives);
        QCOMPARE(tabOrder(pic), (QStringList{"Drive1", "File1", "Dir1", "Command1", "Command2",
                                             "Command3"}));
        QCOMPARE(child<QPushButton>(pic, ApplyPicture)->text(), QStringLiteral("确定"));
        QCOMPARE(child<QPushButton>(pic, LeaveChooser)->text(), QStringLiteral("取消"));
        QCOMPARE(child<QPushButton>(pic, NoBackground)->text(), QStringLiteral("无背景"));

        auto *preview = child<QLabel>(pic, drive::Preview);
        QVERIFY(preview->pixmap().isNull());
        QCOMPARE(preview->frameShape(), QFrame::Box);
        QVERIFY(preview->hasScaledContents());

        auto *drive1 = child<QComboBox>(pic, drive::Drives);
        // The first drive entry is the root folder, and both lists start at the work folder.
        QCOMPARE(drive1->itemData(0).toString(), QStringLiteral("/"));
        QCOMPARE(dir1(pic)->path(), m_run->folder.path());
        QCOMPARE(dir1(pic)->currentItem()->text(0), QDir(m_run->folder.path()).dirName());
        QCOMPARE(file1(pic)->path(), m_run->folder.path());
    }

    void fileListShowsBitmapsAndJpegsInAnyCase()
    {
        writePicture(QStringLiteral("C.JPG"), Blue);
        writePicture(QStringLiteral("d.Bmp"), Blue);
        writePicture(QStringLiteral("e.png"), Blue);
        writePicture(QStringLiteral("f.jpeg"), Blue);
        m_run->folder.write(QStringLiteral("g.txt"), "text");
        QDir(m_run->folder.path()).mkdir(QStringLiteral("h.jpg"));
        // Only .bmp and .jpg names are listed, in any letter case and sorted without regard to
        // case; .png, .jpeg, .txt and the folder h.jpg are left out, while x.bmp stays although it
        // is no picture.
        QCOMPARE(fileNames(openChooser()),
                 (QStringList{"a.bmp", "b.jpg", "C.JPG", "d.Bmp", "x.bmp"}));
    }

    void previewFollowsTheSelection()
    {
        QWidget *pic = openChooser();
        auto *preview = child<QLabel>(pic, drive::Preview);
        drive::chooseFile(pic, QStringLiteral("a.bmp"));
        QVERIFY(near(shownColour(preview), Red));
        // Down moves the selection from a.bmp to b.jpg, and the preview changes from red to green.
        QTest::keyClick(file1(pic), Qt::Key_Down);
        QCOMPARE(file1(pic)->selectedName(), QStringLiteral("b.jpg"));
        QVERIFY(near(shownColour(preview), Green));
        // A file that is no picture clears the preview.
        QTest::keyClick(file1(pic), Qt::Key_Down);
        QCOMPARE(file1(pic)->selectedName(), QStringLiteral("x.bmp"));
        QVERIFY(preview->pixmap().isNull());
    }

    // Tab into the file list with nothing selected: Down or Home selects the
    // first file (and previews it), also when it is the only one.
    void firstKeyInTheFileListSelectsTheFirstFile_data()
    {
        QTest::addColumn<QString>("folder"); // under the work folder; empty for the work folder
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QColor>("previewed");
        // Rows run either in the work folder with a.bmp, b.jpg and x.bmp, or in the folder one
        // with only.jpg alone, so the first file is a.bmp or only.jpg.
        QTest::newRow("Down, three files") << QString() << int(Qt::Key_Down) << "a.bmp" << Red;
        QTest::newRow("Home, three files") << QString() << int(Qt::Key_Home) << "a.bmp" << Red;
        QTest::newRow("Down, one file") << "one" << int(Qt::Key_Down) << "only.jpg" << Blue;
        QTest::newRow("Home, one file") << "one" << int(Qt::Key_Home) << "only.jpg" << Blue;
    }
    void firstKeyInTheFileListSelectsTheFirstFile()
    {
        QFETCH(QString, folder);
        QFETCH(int, key);
        QFETCH(QString, selected);
        QFETCH(QColor, previewed);
        writePicture(QStringLiteral("one/only.jpg"), Blue);
        QWidget *pic = openChooser();
        // Key clicks go to the focus widget, so the chooser must be the active window before Tab
        // is sent.
        QVERIFY(QTest::qWaitForWindowActive(pic));
        if (!folder.isEmpty())
            QVERIFY(dir1(pic)->setPath(m_run->folder.filePath(folder)));
        // Tab from Drive1 lands on File1, which has nothing selected yet; the key under test must
        // then select the first entry.
        QTest::keyClick(pic->focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(pic), drive::Files);
        QCOMPARE(file1(pic)->selectedName(), QString());

        QTest::keyClick(file1(pic), Qt::Key(key));
        QCOMPARE(file1(pic)->selectedName(), selected);
        QVERIFY(near(shownColour(child<QLabel>(pic, drive::Preview)), previewed));
    }

    // The control that has the focus when the chooser opens draws its focus
    // frame: it looks different from the same control once the focus moved on.
    void focusedControlDrawsItsFrameWhenTheChooserOpens()
    {
        QWidget *pic = openChooser();
        QVERIFY(QTest::qWaitForWindowActive(pic));
        QWidget *focused = pic->focusWidget();
        QCOMPARE(focused->objectName(), drive::Drives);
        QVERIFY(focused->hasFocus());
        // Grabbing the drive box while it is focused, and again after the focus moves to 取消, gives
        // two images that differ only if a focus frame was drawn.
        const QImage withFocus = focused->grab().toImage();
        child<QWidget>(pic, drive::LeaveChooser)->setFocus(Qt::OtherFocusReason);
        QVERIFY(!focused->hasFocus());
        QVERIFY(focused->grab().toImage() != withFocus);
    }

    void chosenPictureIsStoredAndRestored_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("codePage936");
        // The third row's names lie outside code page 936, so its stored bytes are not compared,
        // but the picture must still come back after a restart.
        QTest::newRow("bitmap here") << QString() << "red.bmp" << true;
        QTest::newRow("JPEG in a Chinese folder") << "背景图片" << "蓝色.JPG" << true;
        QTest::newRow("outside code page 936") << "𠀀" << "🙂.bmp" << false;
    }
    void chosenPictureIsStoredAndRestored()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, codePage936);
        const QString relative = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
        writePicture(relative, Blue);
        // The absolute path is what the settings file stores, converted to code page 936.
        const QString path = m_run->folder.path() + QLatin1Char('/') + relative;

        QWidget *pic = openChooser();
        if (!folder.isEmpty())
            openDirectory(pic, folder);
        drive::chooseFile(pic, name);
        drive::click(pic, ApplyPicture);
        QVERIFY(!pic->isVisible());
        // Applying hides the chooser and gives the focus back to the main window's entry box.
        QCOMPARE(focusName(m_run->main.get()), drive::EntryBox);
        QVERIFY(near(shownColour(mainImage()), Blue));
        if (codePage936)
            QCOMPARE(m_run->folder.read(settings::SettingsFile), settingsHolding(toCodePage936(path)));

        // A new run builds the main window afresh, and it must read the stored path and show blue
        // again.
        m_run->start();
        QVERIFY(near(shownColour(mainImage()), Blue));
    }

    void noBackgroundIsStoredAndRestored()
    {
        QWidget *pic = openChooser();
        drive::chooseFile(pic, QStringLiteral("a.bmp"));
        drive::click(pic, ApplyPicture);
        QVERIFY(near(shownColour(mainImage()), Red));

        // Showing the chooser again returns the same hidden widget rather than a new one.
        QCOMPARE(openChooser(), pic);
        drive::click(pic, NoBackground);
        QVERIFY(!pic->isVisible());
        QCOMPARE(focusName(m_run->main.get()), drive::EntryBox);
        QVERIFY(mainImage()->pixmap().isNull());
        // The longer path before it stays behind the new value.
        const QByteArray stored = m_run->folder.read(settings::SettingsFile);
        // Compares only as many bytes as the no-background value takes.
        QCOMPARE(stored.left(settingsHolding(toCodePage936(settings::NoBackground)).size()),
                 settingsHolding(toCodePage936(settings::NoBackground)));

        m_run->start();
        QVERIFY(mainImage()->pixmap().isNull());
    }

    void pictureDeletedBetweenRunsGivesNoPicture()
    {
        QWidget *pic = openChooser();
        drive::chooseFile(pic, QStringLiteral("b.jpg"));
        drive::click(pic, ApplyPicture);
        // The stored path now names a missing file; the next run must still show its main window,
        // just without a picture.
        QVERIFY(QFile::remove(m_run->folder.filePath(QStringLiteral("b.jpg"))));
        m_run->start();
        QVERIFY(m_run->main->isVisible());
        QVERIFY(mainImage()->pixmap().isNull());
    }

    void damagedSettingsFileGivesNoPicture_data()
    {
        // A count of 65535 claims far more bytes than the file holds, and type 3 is not the text
        // type 8 that settingsHolding writes.
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("count past the end")
            << littleEndian16(8) + littleEndian16(65535) + QByteArray("a.bmp");
        QTest::newRow("not a text") << littleEndian16(3) + littleEndian16(5) + QByteArray("a.bmp");
    }
    void damagedSettingsFileGivesNoPicture()
    {
        QFETCH(QByteArray, value);
        // The running window goes first, then the damaged file is written and a new run reads it.
        m_run->main.reset();
        m_run->folder.write(settings::SettingsFile,
                            QByteArray(int(settings::BackgroundOffset), '\0') + value);
        m_run->start();
        QVERIFY(m_run->main->isVisible());
        QCOMPARE(focusName(m_run->main.get()), drive::EntryBox);
        QVERIFY(mainImage()->pixmap().isNull());
    }

    // The main window shows the stored red picture; the chooser leaves it and
    // the settings file as they were.
    void leavingWithoutAChoiceStoresNothing_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("button");
        const QString apply = ApplyPicture, leave = LeaveChooser;
        QTest::newRow("确定, nothing selected") << QString() << apply;
        QTest::newRow("确定, no picture") << "x.bmp" << apply;
        QTest::newRow("确定, picture too large") << "huge.jpg" << apply;
        QTest::newRow("取消") << "b.jpg" << leave;
    }
    void leavingWithoutAChoiceStoresNothing()
    {
        QFETCH(QString, selected);
        QFETCH(QString, button);
        // huge.jpg is a small JPEG whose header claims 60000 by 60000 pixels, so applying it must
        // fail like a file that is no picture.
        m_run->folder.write(QStringLiteral("huge.jpg"), jpegClaiming(60000, 60000));
        // a.bmp is stored before the run starts, so the main window opens showing red, and the
        // settings bytes read before the chooser opens are the baseline.
        QVERIFY(settings::writeBackground(m_run->folder.filePath(QStringLiteral("a.bmp"))));
        m_run->start();
        const QByteArray before = m_run->folder.read(settings::SettingsFile);

        QWidget *pic = openChooser();
        if (!selected.isEmpty())
            drive::chooseFile(pic, selected);
        drive::click(pic, button);
        QVERIFY(!pic->isVisible());
        QCOMPARE(focusName(m_run->main.get()), drive::EntryBox);
        QVERIFY(near(shownColour(mainImage()), Red));
        QCOMPARE(m_run->folder.read(settings::SettingsFile), before);
    }

    void browsingMovesTheListsOnly()
    {
        writePicture(QStringLiteral("sub/s.bmp"), Blue);
        const QString start = QDir::currentPath();
        QWidget *pic = openChooser();

        openDirectory(pic, QStringLiteral("sub"));
        // Opening sub moves the tree and the file list there but leaves the process's current
        // directory at start.
        QCOMPARE(dir1(pic)->path(), start + QStringLiteral("/sub"));
        QCOMPARE(fileNames(pic), QStringList{"s.bmp"});
        QCOMPARE(QDir::currentPath(), start);

        // The work folder is now an ancestor, just above the current entry.
        QTest::keyClick(dir1(pic), Qt::Key_Up);
        QTest::keyClick(dir1(pic), Qt::Key_Return);
        QCOMPARE(dir1(pic)->path(), start);
        QCOMPARE(fileNames(pic), (QStringList{"a.bmp", "b.jpg", "x.bmp"}));
        QCOMPARE(QDir::currentPath(), start);
    }

    void removedDirectoryLeavesTheListsWhereTheyWere()
    {
        QDir(m_run->folder.path()).mkdir(QStringLiteral("gone"));
        QWidget *pic = openChooser();
        // The tree listed gone when the chooser opened; by the double-click it has been removed,
        // and both lists must stay on the work folder.
        QVERIFY(QDir(m_run->folder.path()).rmdir(QStringLiteral("gone")));
        openDirectory(pic, QStringLiteral("gone"));
        QCOMPARE(dir1(pic)->path(), m_run->folder.path());
        QCOMPARE(fileNames(pic), (QStringList{"a.bmp", "b.jpg", "x.bmp"}));
    }

    void unreadableDirectoryIsShownEmpty()
    {
        writePicture(QStringLiteral("locked/l.bmp"), Blue);
        writePicture(QStringLiteral("locked/inner/i.bmp"), Blue);
        const QString locked = m_run->folder.filePath(QStringLiteral("locked"));
        FileModes unreadable;
        // Mode 0200 leaves the folder writable but not readable; a user who can still list its
        // files ignores permissions, so the test is skipped.
        unreadable.set(locked, 0200);
        if (!QDir(locked).entryList(QDir::Files).isEmpty())
            QSKIP("this user may read any directory");
        QWidget *pic = openChooser();
        openDirectory(pic, QStringLiteral("locked"));
        QCOMPARE(dir1(pic)->path(), locked);
        // The unreadable folder opens but shows neither its subfolder inner nor the file l.bmp.
        QCOMPARE(dir1(pic)->currentItem()->childCount(), 0);
        QVERIFY(fileNames(pic).isEmpty());
    }

    void chooserKeepsItsStateWhileHidden_data()
    {
        QTest::addColumn<bool>("removeSelected");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("files");
        // Both rows hide the chooser with s.bmp selected in sub; the second row removes s.bmp
        // while the chooser is hidden, so nothing stays selected.
        QTest::newRow("selected file still there") << false << "s.bmp" << QStringList{"s.bmp", "t.jpg"};
        QTest::newRow("selected file removed") << true << QString() << QStringList{"t.jpg"};
    }
    void chooserKeepsItsStateWhileHidden()
    {
        QFETCH(bool, removeSelected);
        QFETCH(QString, selected);
        QFETCH(QStringList, files);
        writePicture(QStringLiteral("sub/s.bmp"), Blue);
        QWidget *pic = openChooser();
        openDirectory(pic, QStringLiteral("sub"));
        drive::chooseFile(pic, QStringLiteral("s.bmp"));
        drive::click(pic, LeaveChooser);

        // Showing the chooser again reads the file list anew.
        writePicture(QStringLiteral("sub/t.jpg"), Green);
        if (removeSelected)
            QVERIFY(QFile::remove(m_run->folder.filePath(QStringLiteral("sub/s.bmp"))));
        QCOMPARE(openChooser(), pic);
        QCOMPARE(dir1(pic)->path(), m_run->folder.filePath(QStringLiteral("sub")));
        QCOMPARE(fileNames(pic), files);
        QCOMPARE(file1(pic)->selectedName(), selected);
        // The preview keeps the old selection's picture only while that file still exists.
        QCOMPARE(shownColour(child<QLabel>(pic, drive::Preview)).isValid(), !removeSelected);
    }

    void closeBoxDestroysTheChooserAndTheNextShowingStartsAfresh()
    {
        writePicture(QStringLiteral("sub/s.bmp"), Blue);
        // QPointer turns null once the widget is deleted, which the close box must cause.
        QPointer<QWidget> pic = openChooser();
        openDirectory(pic, QStringLiteral("sub"));
        drive::chooseFile(pic, QStringLiteral("s.bmp"));
        pic->close();
        QTRY_VERIFY(pic.isNull());
        // Closing the chooser stored nothing: reading the absent settings file gives empty bytes,
        // and the main window still has no picture.
        QVERIFY(m_run->folder.read(settings::SettingsFile).isEmpty());
        QVERIFY(mainImage()->pixmap().isNull());

        QWidget *again = openChooser();
        // The new chooser starts over: work folder, no selection, empty preview and focus on
        // Drive1.
        QCOMPARE(dir1(again)->path(), m_run->folder.path());
        QVERIFY(file1(again)->selectedName().isEmpty());
        QVERIFY(child<QLabel>(again, drive::Preview)->pixmap().isNull());
        QCOMPARE(focusName(again), drive::Drives);
    }

private:
    void prepareFolder() override
    {
        writePicture(QStringLiteral("a.bmp"), Red);
        writePicture(QStringLiteral("b.jpg"), Green);
        // x.bmp holds text, so it is listed by its name but decodes to nothing.
        m_run->folder.write(QStringLiteral("x.bmp"), "not a picture\n");
    }

    void writePicture(const QString &relative, const QColor &colour) const
    {
        drive::writePicture(m_run->folder.filePath(relative), colour);
    }

    // Clicks "背景" (which takes the main window's focus off Text1).
    QWidget *openChooser() { return drive::openChooser(m_run->main.get()); }

    static ui::DirectoryList *dir1(QWidget *pic)
    {
        return child<ui::DirectoryList>(pic, drive::Directories);
    }
    static ui::FileList *file1(QWidget *pic) { return child<ui::FileList>(pic, drive::Files); }

    // Double-clicks a subdirectory of the current directory.
    static void openDirectory(QWidget *pic, const QString &name)
    {
        // Looks through the children of the current tree entry for one whose text is name; a click
        // selects it and the double-click then opens it.
        QTreeWidgetItem *current = dir1(pic)->currentItem();
        for (int k = 0; k < current->childCount(); ++k) {
            if (current->child(k)->text(0) != name)
                continue;
            dir1(pic)->scrollToItem(current->child(k));
            const QPoint at = dir1(pic)->visualItemRect(current->child(k)).center();
            QTest::mouseClick(dir1(pic)->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(dir1(pic)->viewport(), Qt::LeftButton, {}, at);
            return;
        }
        // A missing directory ends the test program, since the rest of the test would act on the
        // wrong folder.
        qFatal("no directory %s listed", qPrintable(name));
    }

    static QStringList fileNames(QWidget *pic)
    {
        QStringList names;
        for (int k = 0; k < file1(pic)->count(); ++k)
            names << file1(pic)->item(k)->text();
        return names;
    }

    // The chooser's named controls in the order Tab visits them, from Drive1.
    static QStringList tabOrder(QWidget *pic)
    {
        const QStringList named{"Drive1", "File1", "Dir1", "Command1", "Command2", "Command3"};
        QStringList order;
        QWidget *at = child<QWidget>(pic, "Drive1");
        // Follows the focus chain round from Drive1 until it comes back to it, keeping each named
        // control at its first visit and skipping widgets not in the list.
        do {
            if (named.contains(at->objectName()) && !order.contains(at->objectName()))
                order << at->objectName();
            at = at->nextInFocusChain();
        } while (at->objectName() != QStringLiteral("Drive1"));
        return order;
    }

    // The main window's picture area, whose pixmap is null when no background is shown.
    QLabel *mainImage() { return child<QLabel>(m_run->main.get(), drive::Background); }
};

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
