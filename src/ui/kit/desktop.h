#pragma once
// The desktop seam: a file or folder the program hands to the desktop to
// show (a result, the folder that holds it) goes through openOnDesktop, so
// tests can see each request and say whether it worked.

#include <QString>
#include <functional>

namespace qivaro::ui {

// Opens path, a file or a folder, in the desktop's program for it, as a
// double click in the file manager does; false when none could be started.
bool openOnDesktop(const QString &path);

// Replaces the desktop; an empty function restores it.
void setDesktopForTesting(std::function<bool(const QString &path)> opener);

} // namespace qivaro::ui
