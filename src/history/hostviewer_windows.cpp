#include "history/hostviewer.h"

#include <QDir>
#include <QProcess>

#include <windows.h>
#include <shellapi.h>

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

// The shell's "open" on the file, as a double click in Explorer does.
bool startDefaultProgram(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    const HINSTANCE started = ::ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t *>(native.utf16()),
                                              nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > 32;
}

} // namespace qivaro::history
