#pragma once
// The batch engine off the event loop: a worker that lives on a thread of its
// own, opens inputs and runs jobs there, and reports back by queued signals.
// Cancelling is a flag the run looks at every thousand rows or so.

#include "batch/batchjob.h"

#include <QDate>
#include <QObject>
#include <atomic>
#include <memory>
#include <optional>

namespace qivaro::ui {

// What one run is asked to do.
struct BatchRun {
    QString input;
    batch::ReaderOptions reader; // as the input was opened
    int topRows = 0; // rows above the table, left out
    batch::ColumnLayout layout;
    QString output;
    batch::WriterOptions writer;
    QByteArray regionTable;
    QDate today;
};

// How a run ended: its summary and the first rows of its result, or a
// one-line reason, or cancelled.
struct BatchOutcome {
    std::optional<batch::Summary> summary;
    QList<batch::Row> resultRows;
    QString error;
    bool cancelled = false;
};

class BatchWorker : public QObject {
    Q_OBJECT
public:
    // These three are called from the window's thread.
    // Opens input, read as options say, on the worker's thread; opened()
    // follows.
    void openLater(const QString &input, const batch::ReaderOptions &options);
    // Runs on the worker's thread, with the job of the last input opened
    // (opened afresh when an earlier run used it up); progressed() follows
    // up to twenty times a second, then finished().
    void runLater(const BatchRun &run);
    // Stops the run under way at its next look, leaving no output behind.
    void cancel() { m_cancel = true; }

signals:
    // What was found out about the input and its first rows, or why it
    // cannot be read.
    void opened(const QString &input, const QList<batch::Row> &firstRows,
                const qivaro::batch::InputDescription &description, const QString &error);
    void progressed(qint64 rows, double fraction);
    void finished(const qivaro::ui::BatchOutcome &outcome);

private:
    void open(const QString &input, const batch::ReaderOptions &options);
    void run(const BatchRun &run);

    std::unique_ptr<batch::BatchJob> m_job;
    std::optional<batch::Nationalities> m_nationalities; // read at the first run
    std::atomic_bool m_cancel{false};
};

} // namespace qivaro::ui
