#pragma once
// Copies of a helper program that run side by side in one working folder and
// are let go at the same moment, for the tests of two processes writing one
// file. Each copy says "ready" on its standard output once it is set up, then
// waits for a line on its standard input before it does its work, and ends
// with exit code 0 when all went well. What a copy writes to its standard
// error reaches the test's.

#include <QList>
#include <QProcess>
#include <QStringList>

#include <memory>
#include <vector>

class CopiesAtOnce {
public:
    // Starts program in folder once for each argument list and waits until
    // every copy is ready. Both functions return false, the reason recorded as
    // a test failure, when a copy does not do what it should.
    [[nodiscard]] bool start(const QString &program, const QString &folder,
                             const QList<QStringList> &arguments);

    // Lets every copy go at once and waits until all have ended, each within
    // 100 seconds, normally and with exit code 0.
    [[nodiscard]] bool runToTheEnd();

private:
    std::vector<std::unique_ptr<QProcess>> m_copies;
};
