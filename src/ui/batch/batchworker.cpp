#include "ui/batch/batchworker.h"

#include "ui/batch/preview.h"

#include <QElapsedTimer>

namespace qivaro::ui {

namespace {
// The engine reports every thousand rows or so; the window needs no more than
// this many reports a second, and its event queue should not fill with them.
constexpr qint64 ReportEveryMs = 50;

// The first rows of the result at path, read back as any input is, and shown
// as a spreadsheet shows them: without the tab that keeps a CSV file's
// numbers as text.
QList<batch::Row> resultRows(const QString &path)
{
    QString unused;
    const std::unique_ptr<batch::BatchJob> result = batch::BatchJob::open(path, {}, &unused);
    QList<batch::Row> rows = result ? result->firstRows().mid(0, PreviewRows + 1) : QList<batch::Row>();
    for (batch::Row &row : rows) {
        for (batch::Cell &cell : row) {
            if (cell.text.startsWith(u'\t'))
                cell.text.remove(0, 1);
        }
    }
    return rows;
}
} // namespace

void BatchWorker::openLater(const QString &input, const batch::ReaderOptions &options)
{
    QMetaObject::invokeMethod(this, [this, input, options] { open(input, options); }, Qt::QueuedConnection);
}

void BatchWorker::runLater(const BatchRun &run)
{
    // Cleared here, before the run is queued, so that a cancel that comes
    // before the run starts still stops it.
    m_cancel = false;
    QMetaObject::invokeMethod(this, [this, run] { this->run(run); }, Qt::QueuedConnection);
}

void BatchWorker::open(const QString &input, const batch::ReaderOptions &options)
{
    QString error;
    m_job = batch::BatchJob::open(input, options, &error);
    if (m_job)
        emit opened(input, m_job->firstRows(), m_job->input(), error);
    else
        emit opened(input, {}, {}, error);
}

void BatchWorker::run(const BatchRun &run)
{
    BatchOutcome outcome;
    if (!m_job)
        m_job = batch::BatchJob::open(run.input, run.reader, &outcome.error);
    if (m_job) {
        batch::RunContext context;
        context.regionTable = run.regionTable;
        if (!m_nationalities)
            m_nationalities = batch::Nationalities::installed();
        context.nationalities = *m_nationalities;
        context.today = run.today;
        QElapsedTimer sinceReport;
        context.progress = [this, &sinceReport](qint64 rows, double fraction) {
            // The last report, with the whole input read, always goes out.
            if (fraction < 1 && sinceReport.isValid() && sinceReport.elapsed() < ReportEveryMs)
                return;
            sinceReport.start();
            emit progressed(rows, fraction);
        };
        context.cancel = &m_cancel;
        m_job->leaveOutTopRows(run.topRows);
        outcome.summary = std::move(*m_job).runToFile(run.layout, run.output, run.writer, context, &outcome.error);
        // A job reads its input once.
        m_job.reset();
    }
    if (outcome.summary)
        outcome.resultRows = resultRows(run.output);
    outcome.cancelled = !outcome.summary && m_cancel;
    emit finished(outcome);
}

} // namespace qivaro::ui
