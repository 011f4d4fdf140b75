/*
 * Sets up once, before the first window, the application's name, icon, base font and a Qt
 * translator, which the application owns.
 */
#include "ui/kit/desktopapplication.h"

#include "ui/kit/songfont.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace qivaro::ui {

void prepareApplication(QApplication &application, const QString &name, const QIcon &icon)
{
    application.setApplicationName(name);
    application.setWindowIcon(icon);
    application.setFont(songFont(9));
    auto *qtChinese = new QTranslator(&application);
    // When the file is missing from Qt's translations folder, nothing is installed and Qt's own
    // texts remain.
    if (qtChinese->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(qtChinese);
}

} // namespace qivaro::ui
