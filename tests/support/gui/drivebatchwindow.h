#pragma once
// Driving the real batch window: shown in a working folder of its own, a
// file dropped on it or chosen in its file dialog, a run started and waited
// for or cancelled. Its tests and its benchmark drive it alike.

#include "guitest.h"
#include "workfolder.h"

#include "ui/batch/batchwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QUrl>

// The batch window shown in a working folder of its own that holds a copy
// of the region table at regionTable, with scripted message boxes and
// desktop.
struct BatchSession {
    explicit BatchSession(const QString &regionTable)
    {
        if (!QFile::copy(regionTable, folder.filePath(QStringLiteral("地址代码库.dat"))))
            qFatal("cannot copy the region table");
        window = std::make_unique<qivaro::ui::BatchWindow>();
        window->showModeless();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("batch window not shown");
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::System, QDir::Name); }

    WorkFolder folder;
    MessageScript messages;
    DesktopScript desktop;
    std::unique_ptr<qivaro::ui::BatchWindow> window;
};

namespace drivebatch {

inline QPushButton *button(QWidget *window, const char *name) { return child<QPushButton>(window, name); }
inline QLineEdit *outputPath(QWidget *window) { return child<QLineEdit>(window, "outputPath"); }
inline QString status(QWidget *window) { return child<QLabel>(window, "status")->text(); }

// Whether the window waits for the user: no input being read, no run under way.
inline bool idle(QWidget *window) { return child<QPushButton>(window, "chooseFile")->isEnabled(); }

// Waits until the window is idle again.
inline void waitIdle(QWidget *window)
{
    QTRY_VERIFY_WITH_TIMEOUT(idle(window), 60000);
}

// Drops the local file at path on the window's drop area, as a file manager
// does, and waits until its first rows are read.
inline void drop(QWidget *window, const QString &path)
{
    QWidget *area = child<QWidget>(window, "dropArea");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPointF centre = QRectF(area->rect()).center();
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &enter);
    QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &dropped);
    waitIdle(window);
}

// Chooses the file at path through "选择文件…" and its dialog, and waits
// until its first rows are read.
inline void choose(QWidget *window, const QString &path)
{
    bool chosen = false;
    whenShown(QStringLiteral("fileDialog"), [&](QWidget *shown) {
        auto *dialog = static_cast<QFileDialog *>(shown);
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
        chosen = true;
    });
    QTest::mouseClick(button(window, "chooseFile"), Qt::LeftButton);
    if (!chosen)
        qFatal("the file dialog was not shown");
    waitIdle(window);
}

// Clicks "开始" and waits for the run to end.
inline void runToEnd(QWidget *window)
{
    QTest::mouseClick(button(window, "start"), Qt::LeftButton);
    waitIdle(window);
}

// Whether the summary of a completed run is shown.
inline bool showsSummary(QWidget *window)
{
    auto *pages = child<QStackedWidget>(window, "pages");
    return pages->currentWidget() == child<QWidget>(window, "summaryPage");
}

} // namespace drivebatch
