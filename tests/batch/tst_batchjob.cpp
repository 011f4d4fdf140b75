// The batch engine between its reader and its writer: rows go out complete
// and in order across the edges of its chunks, a failure on either side or a
// cancel stops the run and says why, the last progress report comes once the
// input is read, and a job runs once. A reader and a writer in memory stand
// in for the files, so each failure comes exactly where a test puts it.

#include "batch/batchjob.h"
#include "batch/chunkqueue.h"
#include "batch/failures.h"
#include "rules/regiontableinmemory.h"

#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace qivaro::batch;
using namespace Qt::StringLiterals;

namespace {
// Rows numbered from 0: an identity number, then the row's number.
class RowsInMemory : public RowReader {
public:
    // count rows; a read failure after failAfter of them when that is set.
    // The rows read are counted in *read, which outlives the reader, when
    // given.
    explicit RowsInMemory(qint64 count, std::optional<qint64> failAfter = std::nullopt, qint64 *read = nullptr)
        : m_count(count), m_failAfter(failAfter), m_readCount(read)
    {
    }

    bool next(Row &row) override
    {
        if (m_failAfter && m_read == *m_failAfter) {
            m_error = u"读取失败：测试"_s;
            return false;
        }
        if (m_read == m_count)
            return false;
        row = {Cell{m_number}, Cell{QString::number(m_read)}};
        if (m_read == m_wideRow)
            row << Cell{u"多余一"_s} << Cell{u"多余二"_s};
        ++m_read;
        if (m_readCount)
            *m_readCount = m_read;
        return true;
    }
    QString error() const override { return m_error; }
    double progress() const override { return m_count ? double(m_read) / double(m_count) : 0; }

    // The row (from 0) that holds two cells more than the others.
    void widen(qint64 row) { m_wideRow = row; }
    // The identity number every row holds.
    void holdNumber(const QString &number) { m_number = number; }

private:
    qint64 m_count;
    std::optional<qint64> m_failAfter;
    qint64 m_read = 0;
    qint64 m_wideRow = -1;
    qint64 *m_readCount;
    QString m_number = u"11010519491231002X"_s;
    QString m_error;
};

// Keeps what is written; fails on the row (from 0, the header row included)
// failAt names.
class RowsWritten : public RowWriter {
public:
    explicit RowsWritten(std::optional<qint64> failAt = std::nullopt) : m_failAt(failAt) {}

    bool write(const OutputRow &row) override
    {
        if (m_failAt && rows.size() == *m_failAt) {
            m_error = u"写入失败：测试"_s;
            return false;
        }
        rows.append(row);
        return true;
    }
    bool finish() override { return true; }
    QString error() const override { return m_error; }

    QList<OutputRow> rows;

private:
    std::optional<qint64> m_failAt;
    QString m_error;
};

const ColumnLayout TwoColumns{0, false, 2};

struct Progress {
    qint64 rows = 0;
    double fraction = 0;
};

// A run's context that keeps each progress report in reports.
RunContext contextKeeping(QList<Progress> &reports)
{
    RunContext context;
    context.regionTable = qivaro::rules::readRegionTableFile(QString::fromUtf8(QIVARO_REGION_TABLE)).value();
    context.today = QDate(2024, 6, 1);
    context.progress = [&reports](qint64 rows, double fraction) { reports.append({rows, fraction}); };
    return context;
}

std::unique_ptr<BatchJob> jobOver(std::unique_ptr<RowsInMemory> reader)
{
    QString error;
    std::unique_ptr<BatchJob> job = BatchJob::open(std::move(reader), {}, std::nullopt, &error);
    if (!job)
        qWarning() << error;
    return job;
}
} // namespace

class TestBatchJob : public QObject {
    Q_OBJECT
private slots:
    void everyRowGoesOutInOrder_data()
    {
        QTest::addColumn<qint64>("rows");
        // Either side of a chunk's edge, and fewer rows than open() reads ahead.
        constexpr qint64 Rows = RowChunk::Rows;
        for (const qint64 rows : {0LL, 1LL, 999LL, 1000LL, 1001LL, Rows - 1, Rows, Rows + 1, 2 * Rows, 2 * Rows + 1})
            QTest::addRow("%lld rows", rows) << rows;
    }
    void everyRowGoesOutInOrder()
    {
        QFETCH(qint64, rows);
        const std::unique_ptr<BatchJob> job = jobOver(std::make_unique<RowsInMemory>(rows));
        QVERIFY(job);
        RowsWritten output;
        QList<Progress> reports;
        QString error;
        const std::optional<Summary> summary = std::move(*job).run(TwoColumns, output, contextKeeping(reports), &error);
        QVERIFY2(summary, qPrintable(error));
        QCOMPARE(summary->rows, rows);
        QCOMPARE(output.rows.size(), rows + 1); // the header row first
        QCOMPARE(output.rows.first().tail.size(), resultColumnNames().size());
        for (qint64 i = 0; i < rows; ++i) {
            const OutputRow &row = output.rows[i + 1];
            QCOMPARE(row.cells.value(1).text, QString::number(i));
            QCOMPARE(row.tail.size(), resultColumnNames().size());
        }
        // One report a chunk (the rows read ahead to choose the columns
        // first, then chunks of RowChunk::Rows), then the last with the
        // whole input read.
        const qint64 ahead = qMin(rows, qint64(BatchJob::FirstRows));
        const qint64 chunks = (ahead > 0 ? 1 : 0) + (rows - ahead + RowChunk::Rows - 1) / RowChunk::Rows;
        QCOMPARE(reports.size(), chunks + 1);
        QCOMPARE(reports.last().rows, rows);
        QCOMPARE(reports.last().fraction, 1.0);
    }

    void runsOnce()
    {
        const std::unique_ptr<BatchJob> job = jobOver(std::make_unique<RowsInMemory>(1500));
        QVERIFY(job);
        QList<Progress> reports;
        const RunContext context = contextKeeping(reports);
        RowsWritten first;
        QString error;
        QCOMPARE(std::move(*job).run(TwoColumns, first, context, &error)->rows, 1500);
        // Run again, it once wrote the first rows again and called that success.
        RowsWritten second;
        QVERIFY(!std::move(*job).run(TwoColumns, second, context, &error));
        QCOMPARE(error, failure::alreadyRun());
        QVERIFY(second.rows.isEmpty());
    }

    void writeFailureStopsTheRun()
    {
        qint64 read = 0; // the job's reader is gone once it has run
        auto reader = std::make_unique<RowsInMemory>(200000, std::nullopt, &read);
        const std::unique_ptr<BatchJob> job = jobOver(std::move(reader));
        QVERIFY(job);
        RowsWritten output(1500);
        QList<Progress> reports;
        QString error;
        QVERIFY(!std::move(*job).run(TwoColumns, output, contextKeeping(reports), &error));
        QCOMPARE(error, u"写入失败：测试"_s);
        QCOMPARE(output.rows.size(), 1500);
        // Reading stopped too, a few chunks on at most.
        QVERIFY2(read < 20 * RowChunk::Rows, qPrintable(QString::number(read)));
        QVERIFY(reports.isEmpty() || reports.last().fraction < 1);
    }

    void readFailureAfterTheFirstRows()
    {
        const std::unique_ptr<BatchJob> job = jobOver(std::make_unique<RowsInMemory>(5000, 3000));
        QVERIFY(job);
        RowsWritten output;
        QList<Progress> reports;
        QString error;
        QVERIFY(!std::move(*job).run(TwoColumns, output, contextKeeping(reports), &error));
        QCOMPARE(error, u"读取失败：测试"_s);
        QVERIFY(!reports.isEmpty());
        QVERIFY(reports.last().fraction < 1);
    }

    void cancelStopsAtTheNextChunk()
    {
        qint64 read = 0; // the job's reader is gone once it has run
        auto reader = std::make_unique<RowsInMemory>(200000, std::nullopt, &read);
        const std::unique_ptr<BatchJob> job = jobOver(std::move(reader));
        QVERIFY(job);
        RowsWritten output;
        QList<Progress> reports;
        RunContext context = contextKeeping(reports);
        std::atomic_bool cancel = false;
        context.cancel = &cancel;
        context.progress = [&](qint64 rows, double fraction) {
            reports.append({rows, fraction});
            cancel = true;
        };
        QString error;
        QVERIFY(!std::move(*job).run(TwoColumns, output, context, &error));
        QCOMPARE(error, failure::cancelled());
        QCOMPARE(reports.size(), 1);
        QCOMPARE(output.rows.size(), BatchJob::FirstRows + 1); // the first chunk: the rows read ahead
        // What the queues between the threads hold, and a chunk in each
        // thread's hands: read ahead, far from all.
        QVERIFY2(read < 20 * RowChunk::Rows, qPrintable(QString::number(read)));
    }

    void wideRowKeepsItsCellsAfterTheResults()
    {
        auto reader = std::make_unique<RowsInMemory>(3000);
        reader->widen(2500);
        const std::unique_ptr<BatchJob> job = jobOver(std::move(reader));
        QVERIFY(job);
        RowsWritten output;
        QList<Progress> reports;
        QString error;
        const std::optional<Summary> summary = std::move(*job).run(TwoColumns, output, contextKeeping(reports), &error);
        QVERIFY2(summary, qPrintable(error));
        QCOMPARE(summary->wideRows, 1);
        const OutputRow &wide = output.rows[2500 + 1];
        QCOMPARE(wide.cells.size(), 2);
        QCOMPARE(wide.tail.size(), resultColumnNames().size() + 2);
        QCOMPARE(wide.tail.last().text, u"多余二"_s);
        QCOMPARE(output.rows[2500].tail.size(), resultColumnNames().size());
    }

    // The country names a foreign permanent resident's number is told by
    // are the caller's, read once for all its runs.
    void nationalitiesComeFromTheCaller_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("warnings");
        QTest::newRow("given") << true << u"外国人永久居留身份证（沙特阿拉伯）"_s << QString();
        QTest::newRow("none given") << false << u"外国人永久居留身份证"_s << u"国籍代码未知"_s;
    }
    void nationalitiesComeFromTheCaller()
    {
        QFETCH(bool, given);
        QFETCH(QString, type);
        QFETCH(QString, warnings);
        auto reader = std::make_unique<RowsInMemory>(1);
        reader->holdNumber(u"932682198501010017"_s);
        const std::unique_ptr<BatchJob> job = jobOver(std::move(reader));
        QVERIFY(job);
        RowsWritten output;
        QList<Progress> reports;
        RunContext context = contextKeeping(reports);
        if (given)
            context.nationalities = Nationalities::installed();
        QString error;
        QVERIFY2(std::move(*job).run(TwoColumns, output, context, &error), qPrintable(error));
        const Row &results = output.rows.last().tail;
        QCOMPARE(results.at(resultColumnNames().indexOf(u"证件类型"_s)).text, type);
        QCOMPARE(results.at(resultColumnNames().indexOf(u"提示"_s)).text, warnings);
    }

    void fullQueueWakesItsProducerHalfEmpty()
    {
        ChunkQueue<int> queue(4);
        for (int chunk = 1; chunk <= 4; ++chunk)
            QVERIFY(queue.push(chunk));
        std::atomic_bool pushed = false;
        std::jthread producer([&] { pushed = queue.push(5); });
        const auto closeOnFailure = qScopeGuard([&] { queue.close(); });
        QTest::qWait(50);
        QVERIFY(!pushed); // full: waiting
        QCOMPARE(queue.pop(), std::optional<int>(1));
        QTest::qWait(50);
        QVERIFY(!pushed); // three left: still waiting
        QCOMPARE(queue.pop(), std::optional<int>(2));
        producer.join(); // two left: it goes on
        QVERIFY(pushed);
        for (const int chunk : {3, 4, 5})
            QCOMPARE(queue.pop(), std::optional<int>(chunk));
    }

    void everyChunkReachesOneOfTheConsumers()
    {
        constexpr int Chunks = 20000;
        ChunkQueue<int> queue(8);
        std::vector<int> taken[2];
        std::vector<std::thread> consumers;
        for (std::vector<int> &mine : taken) {
            consumers.emplace_back([&queue, &mine] {
                while (const std::optional<int> chunk = queue.pop())
                    mine.push_back(*chunk);
            });
        }
        for (int chunk = 0; chunk < Chunks; ++chunk)
            QVERIFY(queue.push(chunk));
        queue.close();
        for (std::thread &consumer : consumers)
            consumer.join();
        // Each consumer takes its chunks in the order they were queued.
        for (const std::vector<int> &mine : taken)
            QVERIFY(std::is_sorted(mine.begin(), mine.end()));
        std::vector<int> all = taken[0];
        all.insert(all.end(), taken[1].begin(), taken[1].end());
        std::sort(all.begin(), all.end());
        QCOMPARE(all.size(), size_t(Chunks));
        QVERIFY(std::adjacent_find(all.begin(), all.end()) == all.end());
    }

    void closingFreesAWaitingProducer()
    {
        ChunkQueue<int> queue(1);
        QVERIFY(queue.push(1));
        std::atomic_int pushed = -1;
        std::thread producer([&] { pushed = queue.push(2) ? 1 : 0; });
        QTest::qWait(50); // the producer waits on the full queue
        QCOMPARE(pushed.load(), -1);
        queue.close();
        producer.join();
        QCOMPARE(pushed.load(), 0);
        // What was queued before closing still comes out, then the end.
        QCOMPARE(queue.pop(), std::optional<int>(1));
        QCOMPARE(queue.pop(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestBatchJob)
#include "tst_batchjob.moc"
