#pragma once
// What every windowed program of Qivaro sets up before its first window.

#include <QApplication>
#include <QIcon>

namespace qivaro::ui {

// Names the application and gives it its icon, the interface font of a
// Chinese desktop for controls without a font of their own, and Qt's Chinese
// texts, so that message boxes answer 是 / 否 / 确定 whatever the system's
// language.
void prepareApplication(QApplication &application, const QString &name, const QIcon &icon);

} // namespace qivaro::ui
