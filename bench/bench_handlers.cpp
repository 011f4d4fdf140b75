// bench_handlers: the time the program's own handlers take, measured inside
// the program on the real windows, the way the GUI tests drive them, over
// every code of the shipped region table:
//   upgrade  from the click on "升位" until the confirmation dialog is shown,
//            filled in, and its modal loop runs (answered "有    误" after);
//   query    from the click on "查 询 身 份 证 信 息" until the result is shown.
// Each handler calls lookupRegion once; that call is timed on its own for the
// same number right after, and the handler's time without it is given too.

#include "samples.h"

#include "rules/idrules.h"
#include "rules/regionlookup.h"
#include "ui/main/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

using namespace qivaro;

namespace {
struct Samples {
    std::vector<double> handler, lookup, withoutLookup; // microseconds

    void add(qint64 handlerNs, qint64 lookupNs)
    {
        handler.push_back(double(handlerNs) / 1000);
        lookup.push_back(double(lookupNs) / 1000);
        withoutLookup.push_back(double(handlerNs - lookupNs) / 1000);
    }
};

void report(const char *name, const Samples &s)
{
    std::printf("%s: %zu runs; handler median %.1f us (p90 %.1f); lookupRegion median %.1f us; "
                "handler without the lookup median %.1f us (p90 %.1f)\n",
                name, s.handler.size(), percentile(s.handler, 0.5), percentile(s.handler, 0.9),
                percentile(s.lookup, 0.5), percentile(s.withoutLookup, 0.5),
                percentile(s.withoutLookup, 0.9));
}

QWidget *visibleWindow(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    return nullptr;
}

template <class T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

qint64 timedLookup(const QString &number)
{
    QElapsedTimer clock;
    clock.start();
    const std::optional<QString> address = rules::lookupRegion(number);
    const qint64 ns = clock.nsecsElapsed();
    if (!address)
        qFatal("lookup failed");
    return ns;
}

Samples benchUpgrade(ui::MainWindow &main, const QStringList &codes)
{
    Samples samples;
    auto *text1 = child<QLineEdit>(&main, "Text1");
    auto *up = child<QPushButton>(&main, "up");
    for (const QString &code : codes) {
        const QString number = code + QStringLiteral("491231002");
        text1->setText(number);
        QElapsedTimer clock;
        qint64 shown = -1;
        // Runs in the dialog's modal loop, once the dialog is shown.
        QTimer::singleShot(0, [&] {
            shown = clock.nsecsElapsed();
            if (QWidget *jz = visibleWindow("jz"))
                child<QPushButton>(jz, "Command2")->click();
        });
        clock.start();
        up->click();
        if (shown < 0)
            qFatal("the confirmation dialog was not shown");
        samples.add(shown, timedLookup(number));
    }
    return samples;
}

Samples benchQuery(ui::MainWindow &main, const QStringList &codes)
{
    Samples samples;
    QTimer::singleShot(0, [&] {
        QWidget *zxfrm = visibleWindow("zxfrm");
        if (!zxfrm)
            qFatal("the query window was not shown");
        auto *text1 = child<QLineEdit>(zxfrm, "Text1");
        auto *query = child<QPushButton>(zxfrm, "Command1");
        auto *text3 = child<QLineEdit>(zxfrm, "Text3");
        for (const QString &code : codes) {
            const QString body = code + QStringLiteral("19491231002");
            const QString number = body + rules::checkChar(body);
            text1->setText(number);
            text3->clear();
            QElapsedTimer clock;
            clock.start();
            query->click();
            const qint64 ns = clock.nsecsElapsed();
            if (text3->text().isEmpty())
                qFatal("no result shown for %s", qPrintable(number));
            samples.add(ns, timedLookup(number));
        }
        child<QPushButton>(zxfrm, "Command4")->click();
    });
    child<QPushButton>(&main, "zx")->click();
    return samples;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString table = QString::fromUtf8(QIVARO_REGION_TABLE);
    if (!QFile::copy(table, folder.filePath(rules::RegionFileName)) || !QDir::setCurrent(folder.path()))
        qFatal("cannot prepare a working folder");
    const QStringList codes = regionCodes(table);

    ui::MainWindow main;
    main.startUp();
    report("upgrade, click to dialog shown", benchUpgrade(main, codes));
    report("query, click to result shown", benchQuery(main, codes));
    return 0;
}
