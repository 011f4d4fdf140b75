// Writes the program's icon as PNG files into an icon theme folder:
// render-icon OUTDIR SIZE... makes OUTDIR/<SIZE>x<SIZE>/apps/qivaro.png.

#include "ui/kit/icons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: render-icon OUTDIR SIZE...\n");
        return 2;
    }
    const QIcon icon = qivaro::ui::icons::query();
    for (const QString &each : arguments.mid(2)) {
        bool isNumber = false;
        const int size = each.toInt(&isNumber);
        const QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
        // A size the icon has no picture for would come out smaller.
        if (!isNumber || pixmap.size() != QSize(size, size)) {
            std::fprintf(stderr, "render-icon: no %s pixel picture\n", qPrintable(each));
            return 1;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(1)).arg(size);
        if (!QDir().mkpath(folder) || !pixmap.save(folder + QStringLiteral("/qivaro.png"))) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
