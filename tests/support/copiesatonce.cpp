/*
 * Starts copies of a helper one after another, each reporting ready before the next starts, then
 * releases them together so their work overlaps.
 */
#include "copiesatonce.h"

#include "helperchecks.h"

bool CopiesAtOnce::start(const QString &program, const QString &folder,
                         const QList<QStringList> &arguments)
{
    for (const QStringList &each : arguments) {
        auto copy = std::make_unique<QProcess>();
        copy->setWorkingDirectory(folder);
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(program, each);
        HELPER_VERIFY2(copy->waitForStarted(), qPrintable(copy->errorString()));
        // Waits in 30-second steps until a whole line has arrived, since output can come in
        // pieces.
        while (!copy->canReadLine())
            HELPER_VERIFY(copy->waitForReadyRead(30000));
        // Windows ends the line with CR LF.
        HELPER_COMPARE(copy->readLine().trimmed(), QByteArray("ready"));
        // A copy is kept only once it is ready; a copy that fails the checks is destroyed when its
        // pointer leaves scope.
        m_copies.push_back(std::move(copy));
    }
    return true;
}

bool CopiesAtOnce::runToTheEnd()
{
    // Every copy gets "go" before any is waited on, so none runs to its end alone first.
    for (const auto &copy : m_copies) {
        copy->write("go\n");
        HELPER_VERIFY(copy->waitForBytesWritten());
    }
    for (const auto &copy : m_copies) {
        HELPER_VERIFY(copy->waitForFinished(100000));
        HELPER_COMPARE(copy->exitStatus(), QProcess::NormalExit);
        HELPER_COMPARE(copy->exitCode(), 0);
    }
    return true;
}
