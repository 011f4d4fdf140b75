#include "history/hostviewer.h"

#include <QDir>
#include <QProcess>

#include <windows.h>

namespace qivaro::history {

// Notepad, which every Windows has, shows the history files: they are code
// page 936 text, which Notepad reads on a Chinese Windows. It is named by its
// full path in the system folder, because a bare "notepad.exe" would be looked
// for in the current directory, the working folder, first.
bool startTextViewer(const QString &path)
{
    wchar_t system[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    const QString notepad = QString::fromWCharArray(system, length) + QStringLiteral("\\notepad.exe");
    return QProcess::startDetached(notepad, {QDir::toNativeSeparators(path)});
}

} // namespace qivaro::history
