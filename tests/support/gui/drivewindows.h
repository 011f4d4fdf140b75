#pragma once
// Driving the real windows through whole commands: an upgrade answered in the
// confirmation dialog, the recent list, a query, the picture chooser.
//
// A driver that can fail returns whether it succeeded and has then recorded
// why as a test failure (see helperchecks.h); callers write
// QVERIFY(drive::upgrade(...)), so that one failure ends the test function.
// Drivers that find no window or control end the test program at once.

#include "guitest.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace drive {

// Sample numbers that the sample region table knows, and what they show.
inline const QString Female = QStringLiteral("110105491231002"); // 北京市 市辖区 朝阳区
inline const QString FemaleNew = QStringLiteral("11010519491231002x");
inline const QString Male = QStringLiteral("310101800101001"); // 上海市 市辖区 黄浦区
inline const QString MaleNew = QStringLiteral("310101198001010018");
inline const QString Beijing = QStringLiteral("北京市 市辖区 朝阳区");
inline const QString Shanghai = QStringLiteral("上海市 市辖区 黄浦区");
inline const QString Birthday1949 = QStringLiteral("1949 年 12 月 31 日");

// The controls the tests use, by role. Each is the name the window gives the
// control (its objectName), which stays the name of the layout.
using Control = QLatin1StringView;

// The main window; EntryBox is the query window's entry box as well.
inline constexpr Control EntryBox{"Text1"};
inline constexpr Control UpgradeButton{"up"};          // 升位
inline constexpr Control ClearButton{"new"};           // 刷新
inline constexpr Control QuitButton{"quit"};           // 退出
inline constexpr Control RecentListButton{"day"};      // 升位记录
inline constexpr Control QueryButton{"zx"};            // 查询
inline constexpr Control BackgroundButton{"shell"};    // 背景
inline constexpr Control Background{"Image1"};

// The confirmation dialog.
inline constexpr Control Correct{"Command1"};          // 正    确
inline constexpr Control Wrong{"Command2"};            // 有    误
inline constexpr Control CorrectMark{"Option1"};
inline constexpr Control WrongMark{"Option2"};

// The query window.
inline constexpr Control LookUpNumber{"Command1"};     // 查 询 身 份 证 信 息
inline constexpr Control Next{"Command2"};             // 下 一 条
inline constexpr Control DeleteQueries{"Command3"};    // 删除历史
inline constexpr Control LeaveQuery{"Command4"};       // 返  回
inline constexpr Control ViewQueries{"Command5"};      // 查看历史
inline constexpr Control OldMode{"Option1"};           // 旧号
inline constexpr Control NewMode{"Option2"};           // 新号
inline constexpr Control GeneralMode{"Option3"};       // 通用
inline constexpr Control MarkedCorrect{"Option4"};     // 正确
inline constexpr Control MarkedWrong{"Option5"};       // 有误

// The recent list and its deletion question.
inline constexpr Control LeaveList{"Command1"};        // 返回
inline constexpr Control ClearList{"Command2"};        // 清空
inline constexpr Control DeleteUpgrades{"Command3"};   // 删除    历史
inline constexpr Control ViewUpgrades{"Command4"};     // 查看    历史
inline constexpr Control FirstOldNumber{"Text1"};      // the first row's old number
inline constexpr Control ConfirmDeletion{"Command1"};  // 确定
inline constexpr Control CancelDeletion{"Command2"};   // 取消

// The picture chooser.
inline constexpr Control ApplyPicture{"Command1"};     // 确定
inline constexpr Control LeaveChooser{"Command2"};     // 取消
inline constexpr Control NoBackground{"Command3"};     // 无背景
inline constexpr Control Preview{"Image1"};
inline constexpr Control Drives{"Drive1"};
inline constexpr Control Directories{"Dir1"};
inline constexpr Control Files{"File1"};

void click(QWidget *window, QAnyStringView button);

// Address, birthday and sex as the confirmation dialog or the query window shows them.
QStringList details(QWidget *window);

// The main window's five result boxes, region to check character.
QStringList resultBoxes(QWidget *main);

// Upgrades number (or what the entry box holds when number is empty), lets
// inspect look at the confirmation dialog, and answers it with answer
// (Correct or Wrong). True once the dialog was answered and is hidden, with
// no failure in inspect.
[[nodiscard]] bool upgrade(QWidget *main, const QString &number, Control answer,
                           const std::function<void(QWidget *)> &inspect = {});

// Opens the query window, runs work in it and leaves it by "返  回". True when
// work ran without a failure and the window is hidden again.
[[nodiscard]] bool inQueryWindow(QWidget *main, const std::function<void(QWidget *)> &work);

// Types number into the query window's entry box and clicks the query button.
void query(QWidget *zxfrm, const QString &number);

// The list of recent upgrades, by "升位记录".
QWidget *openList(QWidget *main);

// The picture chooser, by "背景".
QWidget *openChooser(QWidget *main);

// Clicks the file named name in the chooser's file list.
void chooseFile(QWidget *pic, const QString &name);

bool showsPicture(QWidget *main);

// A small picture of one colour at path, in the format its suffix names
// (BMP, JPG, PNG...), its folder made where missing.
void writePicture(const QString &path, const QColor &colour = Qt::red);

} // namespace drive
