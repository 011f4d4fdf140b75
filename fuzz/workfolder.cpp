#include "workfolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Makes one temporary folder per process on first call, makes it the current directory and returns
// its path; aborts if either step fails.
QString fuzzWorkFolder()
{
    static const QString path = [] {
        static QTemporaryDir folder;
        if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
            std::fprintf(stderr, "cannot make a working folder\n");
            std::abort();
        }
        return folder.path();
    }();
    return path;
}
