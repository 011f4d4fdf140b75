#include "history/hostviewer.h"

#include <QDir>
#include <QProcess>

#include <windows.h>
#include <shellapi.h>

namespace qivaro::history {

// Notepad, which every Windows has, shows the history files: they are code
// page 936 text, which Notepad reads on a Chinese Windows.
bool startTextViewer(const QString &path)
{
    return QProcess::startDetached(QStringLiteral("notepad.exe"), {QDir::toNativeSeparators(path)});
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
