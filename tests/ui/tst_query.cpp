// The query window: its layout, the entry modes, the checks and decoding of a
// typed number, the records of "下 一 条" and the history commands.

#include "drivewindows.h"
#include "helperchecks.h"
#include "programtest.h"

#include "ui/kit/validationmessages.h"
#include "common/codepage936.h"
#include "history/history.h"
#include "rules/iddetails.h"
#include "rules/regionlookup.h"
#include "ui/kit/controls.h"
#include "ui/main/mainwindow.h"
#include "ui/query/querywindow.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

using namespace qivaro;

using drive::Beijing;
using drive::Birthday1949;
using drive::EntryBox;
using drive::Female;
using drive::Male;
using history::QueryHistoryFile;

// Most slots open the query window from the main window through inQueryWindow and act on it
// through m_window. They then check what was written to the run folder or asked through message
// boxes. controlsAsCreated, windowAsCreated and clockShowsDateAndTime instead build a standalone
// QueryWindow over an empty IdDetails.
class TestQuery : public ProgramTest {
    Q_OBJECT
private slots:
    // Each row gives a control's object name, its place in twips, its font point size, its initial
    // text, its text colour and its background. An invalid QColor or a point size of 0 means that
    // property is not checked. Frame1, for example, is checked only for geometry, empty text and a
    // grey background.
    void controlsAsCreated_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("textColour");
        QTest::addColumn<QColor>("background");

        const QColor none;
        auto row = [](const char *name, ui::Twips at, qreal size, const QString &text,
                      const QColor &colour, const QColor &background) {
            // Twips::rect() turns the twips place into the pixel rectangle that geometry()
            // reports.
            QTest::newRow(name) << QString::fromLatin1(name) << at.rect() << size << text
                                << colour << background;
        };
        row("Option1", {120, 240, 795, 255}, 10.5, "旧号", none, ui::Grey);
        row("Option2", {900, 240, 795, 255}, 10.5, "新号", none, ui::Grey);
        row("Option3", {1680, 240, 735, 255}, 10.5, "通用", none, ui::Grey);
        row("Text1", {3120, 180, 2355, 345}, 14.25, "", ui::DarkRed, none);
        row("Command1", {60, 720, 5475, 435}, 12, "查 询 身 份 证 信 息", none, none);
        row("Label3", {240, 1500, 1035, 435}, 12, "地址：", ui::Navy, none);
        row("Text2", {840, 1320, 4635, 555}, 10.5, "", none, none);
        row("Label4", {240, 2160, 1035, 435}, 12, "生日：", ui::Navy, none);
        row("Text3", {840, 2100, 2175, 315}, 10.5, "", none, none);
        row("Label5", {240, 2820, 1035, 435}, 12, "性别：", ui::Navy, none);
        row("Text4", {840, 2760, 315, 315}, 10.5, "", ui::DarkRed, none);
        row("Frame1", {1260, 2460, 1755, 795}, 0, "", none, ui::Grey);
        row("Option4", {180, 240, 735, 495}, 10.5, "正确", ui::Green, ui::Grey);
        row("Option5", {1080, 240, 735, 495}, 10.5, "有误", ui::Red, ui::Grey);
        row("Command2", {3120, 2100, 2355, 375}, 12, "下 一 条", none, none);
        row("Command5", {3120, 2460, 1190, 367}, 12, "查看历史", none, none);
        row("Command3", {4320, 2460, 1155, 360}, 12, "删除历史", none, none);
        row("Command4", {3120, 2820, 2355, 375}, 12, "返  回", none, none);
        row("Label1", {3600, 3480, 2355, 435}, 10.5, "", Qt::black, none);
    }
    void controlsAsCreated()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(qreal, pointSize);
        QFETCH(QString, text);
        QFETCH(QColor, textColour);
        QFETCH(QColor, background);

        rules::IdDetails fields;
        // A fresh window is built for each row, so no state carries over between rows.
        ui::QueryWindow window(fields);
        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        if (pointSize > 0)
            QCOMPARE(control->font().pointSizeF(), pointSize);
        // QPlainTextEdit has no text property, so its plainText is read instead. A control with
        // neither property yields an invalid QVariant, whose toString() is empty and matches an
        // empty expected text.
        const QVariant shown = control->property(qobject_cast<QPlainTextEdit *>(control)
                                                     ? "plainText"
                                                     : "text");
        QCOMPARE(shown.toString(), text);
        // The colour is read through the control's own foreground role, which covers both editable
        // boxes and labels.
        if (textColour.isValid())
            QCOMPARE(control->palette().color(control->foregroundRole()), textColour);
        if (background.isValid()) {
            // A palette background shows only when the control fills its background, so that flag
            // is checked first.
            QVERIFY(control->autoFillBackground());
            QCOMPARE(control->palette().color(QPalette::Window), background);
        }
    }

    void windowAsCreated()
    {
        rules::IdDetails fields;
        ui::QueryWindow window(fields);
        // Object name, title, size and the 18-character limit are all fixed at construction. The
        // options start unchecked because the mode and verdict are chosen only when the window is
        // shown.
        QCOMPARE(window.objectName(), QStringLiteral("zxfrm"));
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("新/旧身份证信息查询            (当前目录\\查询纪录.TXT)"));
        QCOMPARE(window.size(), ui::twipsSize(5565, 3675));
        QCOMPARE(child<QLineEdit>(&window, EntryBox)->maxLength(), 18);
        for (const char *name : {"Option1", "Option2", "Option3", "Option4", "Option5"})
            QVERIFY2(!child<QRadioButton>(&window, name)->isChecked(), name);
        // The grey band and panel lie behind the controls.
        const QImage picture = window.grab().toImage();
        // Both points are converted from twips and lie in gaps between controls: one right of
        // Option3 and left of Text1, the other below Text2 and above Text3. The grey read there
        // comes from painting behind the controls.
        QCOMPARE(picture.pixelColor(ui::px(2700), ui::px(400)), ui::Grey);
        QCOMPARE(picture.pixelColor(ui::px(3060), ui::px(1980)), ui::Grey);
    }

    // Each option group is one tab stop, its selected option.
    void tabOrder_data()
    {
        // chosen lists the options clicked before tabbing. order is the expected focus sequence,
        // starting from the focus left by those clicks and ending back on Text1 to show that the
        // cycle closes. The rows show that the tab stop of each option group follows its checked
        // option.
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("order");

        const QStringList first{"Text1", "Command1", "Text3", "Text4", "Text2", "Command2",
                                "Command3", "Command4"};
        QTest::newRow("as shown") << QStringList()
                                  << first + QStringList{"Option3", "Option4", "Command5", "Text1"};
        QTest::newRow("旧号, 有误") << QStringList{"Option1", "Option5"}
                                    << first + QStringList{"Option1", "Option5", "Command5", "Text1"};
    }
    void tabOrder()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, order);

        QStringList visited;
        QVERIFY(inQueryWindow([&] {
            for (const QString &name : chosen)
                select(name);
            visited << focusName(m_window);
            // Tabbing stops once as many names as expected have been collected, so a cycle of the
            // wrong length shows up as a mismatch rather than as an endless loop.
            while (visited.size() < order.size()) {
                QTest::keyClick(m_window->focusWidget(), Qt::Key_Tab);
                visited << focusName(m_window);
            }
        }));
        QCOMPARE(visited, order);
    }

    // Each showing starts in "通用" with "正确" selected, whatever the last one
    // left, but the boxes keep their contents.
    void showingResetsModeAndVerdictButKeepsTheBoxes()
    {
        QVERIFY(inQueryWindow([&] {
            // The first showing queries a number and switches to 旧号. The second must be back in
            // 通用, visible through the entry box's wider placement, with the text and details
            // intact. Its 有误 must not reach the third showing.
            queryNumber(Female);
            select(drive::OldMode);
        }));
        QVERIFY(inQueryWindow([&] {
            QVERIFY(option(drive::GeneralMode)->isChecked());
            QCOMPARE(box(EntryBox)->geometry(), (ui::Twips{2580, 180, 2895, 345}.rect()));
            QVERIFY(option(drive::MarkedCorrect)->isChecked());
            QCOMPARE(focusName(m_window), EntryBox);
            QCOMPARE(box(EntryBox)->text(), Female);
            QCOMPARE(details(), (QStringList{Beijing, Birthday1949, "女"}));
            select(drive::MarkedWrong);
        }));
        QVERIFY(inQueryWindow([&] {
            QVERIFY(option(drive::MarkedCorrect)->isChecked());
            QCOMPARE(box(EntryBox)->text(), Female);
        }));
    }

    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("typed");
        // advancesAt counts the keys after which the focus first reaches the look-up button.
        QTest::addColumn<int>("advancesAt"); // 0: the focus stays in Text1

        const QString oldMode = drive::OldMode, newMode = drive::NewMode, general = drive::GeneralMode;
        const QRect oldPlace = ui::Twips{3120, 180, 2355, 345}.rect();
        const QRect newPlace = ui::Twips{2580, 180, 2895, 345}.rect();
        // 旧号 gives the narrower box with a 15-character limit, while 新号 and 通用 share the wider one
        // with 18. A leading letter or a trailing x never moves the focus on.
        QTest::newRow("旧号") << oldMode << oldPlace << 15 << Female << 15;
        QTest::newRow("旧号, a letter first") << oldMode << oldPlace << 15 << "a11010549123100" << 0;
        QTest::newRow("新号") << newMode << newPlace << 18 << "110105194912310060" << 18;
        QTest::newRow("通用") << general << newPlace << 18 << "110105194912310060" << 18;
        QTest::newRow("通用, x last") << general << newPlace << 18 << drive::FemaleNew << 0;
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QRect, geometry);
        QFETCH(int, maxLength);
        QFETCH(QString, typed);
        QFETCH(int, advancesAt);

        QVERIFY(inQueryWindow([&] {
            // Selecting 旧号 first, unless it is the mode under test, makes every row a real change
            // of mode.
            if (mode != drive::OldMode)
                select(drive::OldMode);
            select(mode);
            QCOMPARE(focusName(m_window), EntryBox);
            QCOMPARE(box(EntryBox)->geometry(), geometry);
            QCOMPARE(box(EntryBox)->maxLength(), maxLength);
            int advanced = 0;
            // Keys are clicked one at a time so that the key where the focus first moves can be
            // recorded.
            for (int k = 0; k < typed.size(); ++k) {
                QTest::keyClick(box(EntryBox), typed.at(k).toLatin1());
                // Only the first key that moves the focus is kept.
                if (!advanced && focusName(m_window) == drive::LookUpNumber)
                    advanced = k + 1;
            }
            QCOMPARE(advanced, advancesAt);
            // The text must equal the typed keys cut to the mode's limit.
            QCOMPARE(box(EntryBox)->text(), typed.left(maxLength));
        }));
    }

    // A text longer than the new mode's limit stays whole; it can be shortened
    // but not lengthened, and once within the limit the limit holds.
    void modeChangeKeepsALongerText()
    {
        QVERIFY(inQueryWindow([&] {
            QLineEdit *text1 = box(EntryBox);
            QTest::keyClicks(text1, QStringLiteral("110105194912310060"));
            select(drive::OldMode);
            QCOMPARE(text1->text(), QStringLiteral("110105194912310060"));
            // The 18-character text already exceeds 旧号's 15, so a new digit is refused.
            QTest::keyClick(text1, '5');
            QCOMPARE(text1->text(), QStringLiteral("110105194912310060"));
            text1->setCursorPosition(5);
            // Deleting the fifth character leaves 17 characters, still over the limit, so the 0
            // that follows is refused as well.
            QTest::keyClick(text1, Qt::Key_Backspace);
            QCOMPARE(text1->text(), QStringLiteral("11015194912310060"));
            QCOMPARE(text1->cursorPosition(), 4);
            QTest::keyClick(text1, '0');
            QCOMPARE(text1->text(), QStringLiteral("11015194912310060"));
            QTest::keyClick(text1, Qt::Key_End);
            // Three backspaces from the end leave 14 characters. The 7 then makes 15, and the 8 is
            // refused.
            for (int k = 0; k < 3; ++k)
                QTest::keyClick(text1, Qt::Key_Backspace);
            QTest::keyClicks(text1, QStringLiteral("78"));
            QCOMPARE(text1->text(), QStringLiteral("110151949123107"));
            // 通用 raises the limit to 18, so the refused 8 now fits, giving 16 characters.
            select(drive::GeneralMode);
            QTest::keyClick(text1, '8');
            QCOMPARE(text1->text(), QStringLiteral("1101519491231078"));
        }));
    }

    void messages_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message"); // empty: accepted

        const QString oldMode = drive::OldMode, newMode = drive::NewMode, general = drive::GeneralMode;
        // expected is the fixed lead of the check-digit message. The rows show that 2 and 8 follow
        // it after an extra space, while 1, 0 and x do not.
        const QString expected = QStringLiteral("           号码的最后一位应为： ");
        QTest::newRow("empty") << general << "" << ui::Need15Or18Message;
        QTest::newRow("16 with a letter") << general << "1101051949a23100" << ui::NonDigitMessage;
        QTest::newRow("15 with a letter") << general << "11010549123100a" << ui::NonDigitMessage;
        QTest::newRow("17 digits") << general << "11010519491231002" << ui::Need15Or18Message;
        QTest::newRow("15, month 13") << general << "110105491331002" << ui::BirthdayMessage;
        QTest::newRow("18, day 32") << general << "110105194912320021" << ui::BirthdayMessage;
        QTest::newRow("expected 2") << general << "110105194912310060" << expected + " 2";
        QTest::newRow("expected 8") << general << "310101198001010011" << expected + " 8";
        QTest::newRow("expected 1") << general << "110105194912310010" << expected + "1";
        QTest::newRow("expected 0") << general << "110105194912310071" << expected + "0";
        QTest::newRow("expected x") << general << "110105194912310021" << expected + "x";
        // A letter in the eighteenth place is judged as a wrong check digit, not as a non-digit. A
        // matching x or X is accepted in either case.
        QTest::newRow("letter last") << general << "11010519491231002a" << expected + "x";
        QTest::newRow("lower-case x") << general << drive::FemaleNew << "";
        QTest::newRow("capital X") << general << "11010519491231002X" << "";
        // These rows show that the selected mode does not limit which lengths the look-up accepts.
        QTest::newRow("15 in 新号") << newMode << Female << "";
        QTest::newRow("18 in 旧号") << oldMode << drive::MaleNew << "";
    }
    void messages()
    {
        QFETCH(QString, mode);
        QFETCH(QString, number);
        QFETCH(QString, message);

        QVERIFY(inQueryWindow([&] {
            // Typed in "通用", the mode of a new showing; the mode chosen
            // afterwards plays no part.
            box(EntryBox)->setText(number);
            // 有误 is selected before the look-up, to show that the look-up puts 正确 back whether it
            // succeeds or fails.
            select(drive::MarkedWrong);
            select(mode);
            click(drive::LookUpNumber);
            QCOMPARE(m_run->messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            // An accepted number moves the focus to 下 一 条, and a rejected one returns it to the
            // entry box.
            QCOMPARE(focusName(m_window), message.isEmpty() ? drive::Next : EntryBox);
            QVERIFY(option(drive::MarkedCorrect)->isChecked());
        }));
    }

    void decodes_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QColor>("sexColour");

        const QStringList shanghai{"上海市 市辖区 黄浦区", "1980 年 01 月 01 日", "男"};
        // Rows named even expect 女 in DarkRed and odd ones 男 in Navy. The old and new row of each
        // pair expect the same details.
        QTest::newRow("old, even") << Female << QStringList{Beijing, Birthday1949, "女"} << ui::DarkRed;
        QTest::newRow("new, even") << drive::FemaleNew << QStringList{Beijing, Birthday1949, "女"}
                                   << ui::DarkRed;
        QTest::newRow("old, odd") << Male << shanghai << ui::Navy;
        QTest::newRow("new, odd") << drive::MaleNew << shanghai << ui::Navy;
    }
    void decodes()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, shown);
        QFETCH(QColor, sexColour);

        QVERIFY(inQueryWindow([&] {
            // A number of the other sex first, so the colour has to change.
            queryNumber(shown.last() == QLatin1String("女") ? Male : Female);
            queryNumber(number);
            QCOMPARE(m_run->messages.texts(), QStringList());
            QCOMPARE(details(), shown);
            // The sex box's colour is read from its QPalette::Text role.
            QCOMPARE(box("Text4")->palette().color(QPalette::Text), sexColour);
        }));
    }

    void records_data()
    {
        QTest::addColumn<QString>("queried");
        // present may differ from the queried number. The number line follows the length of
        // present: 15 characters give 旧身份证号, 18 give 新身份证号, and 13 give no number line. The
        // address, birthday and sex lines stay those of the queried number.
        QTest::addColumn<QString>("present"); // Text1 when "下 一 条" is clicked
        QTest::addColumn<QString>("numberLine");

        QTest::newRow("15 characters") << Female << Female << "旧身份证号：110105491231002";
        QTest::newRow("18 characters") << "11010519491231002X"
                                       << "11010519491231002X"
                                       << "新身份证号：11010519491231002X";
        QTest::newRow("edited to 18") << Female << drive::MaleNew << "新身份证号：310101198001010018";
        QTest::newRow("edited to 13") << Female << "1101054912310" << "";
    }
    void records()
    {
        QFETCH(QString, queried);
        QFETCH(QString, present);
        QFETCH(QString, numberLine);

        QVERIFY(inQueryWindow([&] {
            queryNumber(queried);
            box(EntryBox)->setText(present);
            click(drive::Next);
            // After 下 一 条, the box and all three details are empty, 正确 is checked and the focus is
            // back in the entry box.
            QCOMPARE(box(EntryBox)->text(), QString());
            QCOMPARE(details(), (QStringList{"", "", ""}));
            QVERIFY(option(drive::MarkedCorrect)->isChecked());
            QCOMPARE(focusName(m_window), EntryBox);
        }));
        // When there is a number line, it is quoted and ends in CRLF like the other lines.
        const QString quoted = numberLine.isEmpty() ? QString() : "\"" + numberLine + "\"\r\n";
        // The history file is compared byte for byte in code page 936. Its time line is rebuilt
        // with clock::dateTimeText() when the check runs.
        QCOMPARE(m_run->folder.read(QueryHistoryFile),
                 toCodePage936(QStringLiteral("\"时间：  %1\"\r\n"
                                              "%2"
                                              "\"地址：  北京市 市辖区 朝阳区\"\r\n"
                                              "\"生日：  1949 年 12 月 31 日\"\r\n"
                                              "\"性别：  女\"\r\n"
                                              "\"------------------------------\"\r\n")
                                   .arg(clock::dateTimeText(), quoted)));
    }

    void wrongOrEmptyResultsAreNotRecorded()
    {
        QVERIFY(inQueryWindow([&] {
            queryNumber(Female);
            // 有误 clears the details but keeps the entry text.
            select(drive::MarkedWrong);
            QCOMPARE(focusName(m_window), EntryBox);
            QCOMPARE(box(EntryBox)->text(), Female);
            QCOMPARE(details(), (QStringList{"", "", ""}));
            // A 下 一 条 after 有误, and another after re-entering the number without a look-up, must
            // both leave no history file.
            click(drive::Next);
            box(EntryBox)->setText(Female);
            click(drive::Next);
        }));
        QVERIFY(!m_run->folder.exists(QueryHistoryFile));
    }

    // When the region file cannot be read, the previous number's details are
    // cleared instead of being left beside the new number, and nothing is
    // recorded for it.
    void unreadableRegionFileClearsTheDetails()
    {
        QVERIFY(inQueryWindow([&] {
            queryNumber(Male);
            // A directory put where the region file was means the name exists but cannot be read
            // as a file.
            QFile::remove(m_run->folder.filePath(rules::RegionFileName));
            QDir(m_run->folder.path()).mkdir(rules::RegionFileName);
            queryNumber(Female);
            // The failed lookup raises no message, and the details stay empty.
            QCOMPARE(m_run->messages.texts(), QStringList());
            QCOMPARE(details(), (QStringList{"", "", ""}));
            QCOMPARE(focusName(m_window), EntryBox);
            box(EntryBox)->setText(Female);
            click(drive::Next);
        }));
        QVERIFY(!m_run->folder.exists(QueryHistoryFile));
    }

    void deleteHistory_data()
    {
        // fileThere seeds the history file, yes is the answer to the question, and emptied says
        // whether the box and details are cleared. Clearing happens only when a file was there and
        // the answer was Yes. With no file, the focus stays on the delete button.
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<QString>("focus");

        const QString entry = EntryBox, deleteButton = drive::DeleteQueries;
        QTest::newRow("yes") << true << true << true << entry;
        QTest::newRow("yes, no file") << false << true << false << deleteButton;
        QTest::newRow("no") << true << false << false << entry;
    }
    void deleteHistory()
    {
        QFETCH(bool, fileThere);
        QFETCH(bool, yes);
        QFETCH(bool, emptied);
        QFETCH(QString, focus);

        if (fileThere)
            m_run->folder.write(QueryHistoryFile, "\"earlier\"\r\n");
        m_run->messages.answers = {yes ? ui::MessageAnswer::Yes : ui::MessageAnswer::No};
        QVERIFY(inQueryWindow([&] {
            queryNumber(Female);
            click(drive::DeleteQueries);
            QCOMPARE(box(EntryBox)->text(), emptied ? QString() : Female);
            const QStringList kept{Beijing, Birthday1949, "女"};
            // QStringList(3) holds three empty strings, matching cleared details.
            QCOMPARE(details(), emptied ? QStringList(3) : kept);
            QCOMPARE(focusName(m_window), focus);
        }));
        // The file survives only when it existed and the answer was No.
        QCOMPARE(m_run->folder.exists(QueryHistoryFile), fileThere && !yes);
        // The question is asked exactly once, even when there is no file, with No as its default.
        QCOMPARE(m_run->messages.shown.size(), 1);
        const ui::MessageRequest &asked = m_run->messages.shown.first();
        QCOMPARE(asked.text, QStringLiteral("确实要删除 查询记录.TXT 吗？"));
        QCOMPARE(asked.title, QStringLiteral("文件位置：当前目录\\查询纪录.TXT"));
        QCOMPARE(asked.buttons, ui::MessageButtons::YesNo);
        QCOMPARE(asked.icon, ui::MessageIcon::Exclamation);
        QVERIFY(asked.noIsDefault);
    }

    void viewHistory_data()
    {
        QTest::addColumn<bool>("viewerStarts");
        QTest::addColumn<QStringList>("messages");

        // viewerStarts sets whether the viewer run by ViewerScript succeeds. Only a failure shows
        // ViewerMissingMessage.
        QTest::newRow("viewer starts") << true << QStringList();
        QTest::newRow("no viewer") << false << QStringList{history::ViewerMissingMessage};
    }
    void viewHistory()
    {
        QFETCH(bool, viewerStarts);
        QFETCH(QStringList, messages);

        ViewerScript viewer(viewerStarts);
        QVERIFY(inQueryWindow([&] { click(drive::ViewQueries); }));
        // The viewer receives exactly one path: the history file inside the run folder.
        QCOMPARE(viewer.paths, QStringList{m_run->folder.filePath(QueryHistoryFile)});
        QCOMPARE(m_run->messages.texts(), messages);
    }

    void clockShowsDateAndTime()
    {
        rules::IdDetails fields;
        ui::QueryWindow window(fields);
        auto *timer = window.findChild<QTimer *>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        // Invoking timeout emits it at once, so the label updates without waiting for the
        // one-second interval.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QCOMPARE(child<QLabel>(&window, "Label1")->text(), clock::dateTimeText());
    }

private:
    // Opens the window with the main window's "查询", runs work inside its
    // modal loop and leaves it by "返  回", which hands the focus back to the
    // main window's entry box. False, with the failure recorded, when that
    // went wrong.
    [[nodiscard]] bool inQueryWindow(const std::function<void()> &work)
    {
        const bool ran = drive::inQueryWindow(m_run->main.get(), [&](QWidget *window) {
            // m_window is set before work runs, so the helpers below act on the window being
            // shown.
            m_window = window;
            work();
        });
        if (!ran)
            return false;
        // Every call also checks that leaving the window put the focus back in the main window's
        // entry box.
        HELPER_COMPARE(focusName(m_run->main.get()), EntryBox);
        return true;
    }

    void queryNumber(const QString &number) { drive::query(m_window, number); }
    void click(QAnyStringView name) { drive::click(m_window, name); }

    // Clicks on the option's indicator.
    void select(QAnyStringView name)
    {
        QRadioButton *button = option(name);
        // The click lands at x 6 and half the button's height.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    QStringList details() { return drive::details(m_window); }

    QLineEdit *box(QAnyStringView name) { return child<QLineEdit>(m_window, name); }
    QRadioButton *option(QAnyStringView name) { return child<QRadioButton>(m_window, name); }

    // Set for each showing and never cleared afterwards, so it only points at a live window inside
    // a work callback.
    QWidget *m_window = nullptr;
};

QTEST_MAIN(TestQuery)
#include "tst_query.moc"
