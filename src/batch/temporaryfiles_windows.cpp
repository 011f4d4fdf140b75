#include "batch/temporaryfiles.h"

#include "batch/temporaryfilelist.h"

#include <QDir>

#include <cstdlib>
#include <io.h>
#include <windows.h>

namespace qivaro::batch::temporaryfiles {

namespace {

// Windows removes no file that is open without leave to delete it, as the C
// runtime's files are: when removing it fails, its handle is closed and it is
// removed again. The process ends right after, so nothing writes through that
// handle again.
void removeOne(const char *name, int descriptor)
{
    const auto wide = reinterpret_cast<const wchar_t *>(name);
    if (::DeleteFileW(wide))
        return;
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return; // gone already, its handle perhaps closed and taken again
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    if (handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
    ::DeleteFileW(wide);
}

void removeAll() { forEachRegistered(removeOne); }

// Runs on a thread of its own when the console asks the process to end.
// FALSE passes the event on to the default handler, which ends the process.
BOOL WINAPI endByConsole(DWORD)
{
    removeAll();
    return FALSE;
}

} // namespace

QByteArray nativeName(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    // The UTF-16 units with their terminating zero.
    return QByteArray(reinterpret_cast<const char *>(native.utf16()), (native.size() + 1) * 2);
}

void removeOnAbnormalEnd()
{
    ::SetConsoleCtrlHandler(endByConsole, TRUE);
    std::atexit(removeAll);
}

} // namespace qivaro::batch::temporaryfiles
