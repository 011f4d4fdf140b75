#pragma once
// Where a writer's bytes go: a new temporary file in the target's folder that
// takes the target's name only when committed, and is removed otherwise; or
// standard output ("-"), written directly.

#include <QFile>
#include <QString>
#include <memory>

namespace qivaro::batch {

class OutputFile {
public:
    // nullptr and a one-line reason when the target exists and overwrite is
    // not set, is a folder, or its folder cannot be written.
    static std::unique_ptr<OutputFile> create(const QString &path, bool overwrite, QString *error);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    QIODevice &device() { return m_file; }
    bool isStandardOutput() const { return m_temporaryPath.isEmpty(); }
    // The target as messages name it.
    QString displayPath() const;
    // The temporary file, for a library that writes by name.
    const QString &temporaryPath() const { return m_temporaryPath; }

    // Tells that bytes were written: once many have been since the last
    // time, they start on their way to the disk, so that commit() does not
    // wait for all of them at the end.
    void wrote();

    // Makes the temporary file durable and gives it the target's name (only
    // when no file has that name, unless overwriting); false and a one-line
    // reason otherwise, the temporary file removed.
    bool commit(QString *error);

    // Removes the temporary file at once, after a failure.
    void discard();

private:
    OutputFile(const QString &path, const QString &temporaryPath, bool overwrite);
    bool rename();

    QString m_path;
    QString m_temporaryPath; // empty for standard output
    bool m_overwrite;
    bool m_done = false; // the temporary file is renamed or removed
    QFile m_file;
    qint64 m_writtenBack = 0; // bytes on their way to the disk
};

} // namespace qivaro::batch
