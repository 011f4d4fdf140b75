// Writes the programs' icons as PNG files into an icon theme folder:
// render-icon OUTDIR SIZE... makes OUTDIR/<SIZE>x<SIZE>/apps/qivaro.png and
// qivaro-batch.png.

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
    const QList<QPair<QString, QIcon>> icons{{QStringLiteral("qivaro"), qivaro::ui::icons::query()},
                                             {QStringLiteral("qivaro-batch"), qivaro::ui::icons::batch()}};
    for (const QString &each : arguments.mid(2)) {
        bool isNumber = false;
        const int size = each.toInt(&isNumber);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(1)).arg(size);
        for (const auto &[name, icon] : icons) {
            const QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
            // A size the icon has no picture for would come out smaller.
            if (!isNumber || pixmap.size() != QSize(size, size)) {
                std::fprintf(stderr, "render-icon: no %s pixel picture\n", qPrintable(each));
                return 1;
            }
            if (!QDir().mkpath(folder) || !pixmap.save(folder + u'/' + name + QStringLiteral(".png"))) {
                std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(folder));
                return 1;
            }
        }
    }
    return 0;
}
