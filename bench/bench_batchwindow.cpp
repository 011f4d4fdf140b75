// bench_batchwindow INPUT TABLE ROUNDS: the batch window on a large input,
// driven by the GUI tests' own drivers (tests/support/gui/drivebatchwindow.h),
// in a scratch folder holding TABLE; INPUT is dropped on it and the result
// goes beside INPUT, as the window proposes.
//   run     one whole run of INPUT: from the click on "开始" until the summary
//           is shown, in rows per second;
//   cancel  ROUNDS runs, each cancelled once a third of the input is read:
//           from the click on "取消" until the window waits for the user
//           again (no output file may be left behind);
//   cancel while assembling
//           ROUNDS runs into a workbook, each cancelled once every row is
//           read and the workbook is being put together ("正在写入结果文件…"),
//           timed the same way (INPUT must fit a worksheet: up to 1,048,575
//           rows);
//   stall   during all of them, the longest the event loop went without
//           serving a 10 ms timer, beyond those 10 ms: how responsive the
//           window stays while it works.

#include "drivebatchwindow.h"

#include "batch/tablefiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qivaro;
using namespace drivebatch;

namespace {
// Runs the event loop until done() holds, however long that takes: the
// tests' waits give up after a minute, a whole run here may take longer.
void waitFor(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fputs("usage: bench_batchwindow INPUT TABLE ROUNDS\n", stderr);
        return 2;
    }
    const QString input = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int rounds = QByteArray(argv[3]).toInt();
    const BatchSession session(QString::fromLocal8Bit(argv[2]));
    QWidget *window = session.window.get();
    drop(window, input);
    if (!idle(window))
        qFatal("the window did not finish reading %s", argv[1]);
    QPushButton *start = button(window, "start");
    QPushButton *cancel = button(window, "cancel");
    auto *progress = child<QProgressBar>(window, "progress");
    // The result goes beside the input, as the window proposes.
    const QString output = batch::defaultOutputPath(input);
    QFile::remove(output);
    const QDir inputFolder = QFileInfo(input).dir();
    const QStringList filesBefore = inputFolder.entryList(QDir::Files);

    // The event loop's longest stall, from here to the end.
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.elapsed() - 10);
        sinceTick.start();
    });
    sinceTick.start();
    ticker.start(10);

    std::vector<double> cancelMs;
    for (int round = 0; round < rounds; ++round) {
        start->click();
        waitFor([&] { return progress->value() > progress->maximum() / 3; });
        QElapsedTimer stopping;
        stopping.start();
        cancel->click();
        waitFor([&] { return idle(window); });
        cancelMs.push_back(double(stopping.nsecsElapsed()) / 1e6);
        if (inputFolder.entryList(QDir::Files) != filesBefore)
            qFatal("a cancelled run left a file behind");
    }

    auto *type = child<QComboBox>(window, "outputType");
    type->setCurrentIndex(type->findText(QStringLiteral("XLSX")));
    std::vector<double> assemblyCancelMs;
    for (int round = 0; round < rounds; ++round) {
        start->click();
        waitFor([&] { return idle(window) || status(window).endsWith(QStringLiteral("正在写入结果文件…")); });
        if (idle(window))
            qFatal("the workbook run ended before it was put together: %s", qPrintable(status(window)));
        QElapsedTimer stopping;
        stopping.start();
        cancel->click();
        waitFor([&] { return idle(window); });
        assemblyCancelMs.push_back(double(stopping.nsecsElapsed()) / 1e6);
        if (inputFolder.entryList(QDir::Files | QDir::Hidden) != filesBefore)
            qFatal("a cancelled workbook run left a file behind");
    }
    type->setCurrentIndex(type->findText(QStringLiteral("CSV")));

    QElapsedTimer whole;
    whole.start();
    start->click();
    waitFor([&] { return idle(window); });
    const double seconds = double(whole.nsecsElapsed()) / 1e9;
    if (!QFile::exists(output))
        qFatal("the whole run wrote no result");
    qint64 rows = -1; // the header
    QFile read(input);
    read.open(QIODevice::ReadOnly);
    while (!read.atEnd())
        rows += !read.readLine().isEmpty();

    QFile::remove(output);
    std::printf("whole run of %lld rows: %.2f s, %.0f rows/s\n", rows, seconds, rows / seconds);
    std::printf("cancel, click to idle, %d rounds: median %.1f ms, longest %.1f ms\n", rounds, median(cancelMs),
                *std::max_element(cancelMs.begin(), cancelMs.end()));
    std::printf("cancel while a workbook is put together, click to idle, %d rounds: median %.1f ms, longest %.1f ms\n",
                rounds, median(assemblyCancelMs),
                *std::max_element(assemblyCancelMs.begin(), assemblyCancelMs.end()));
    std::printf("longest event-loop stall while working: %lld ms\n", longestStall);
    return 0;
}
