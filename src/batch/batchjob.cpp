#include "batch/batchjob.h"

#include "batch/addressbook.h"
#include "batch/failures.h"
#include "rules/regionlookup.h"
#include "rules/regiontableinmemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <thread>

namespace qivaro::batch {

namespace {
// Rows are judged and handed to the writing thread in chunks of this many;
// progress is reported and cancelling looked at once a chunk.
constexpr qsizetype ChunkRows = 1024;
constexpr size_t ChunksInFlight = 8;

// The table installed beside the program: <prefix>/bin/qivaro-batch reads
// <prefix>/share/qivaro/地址代码库.dat.
QString installedRegionTable()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/qivaro/") + rules::RegionFileName;
}

// The first rows of the sheet reader stands at; false on a read failure.
bool readFirstRows(RowReader &reader, QList<Row> &rows)
{
    rows.clear();
    Row row;
    while (rows.size() < BatchJob::FirstRows && reader.next(row))
        rows.append(row);
    return reader.error().isEmpty();
}

// The index of the sheet named by name or by its number from 1; -1 when none.
int sheetIndex(const QStringList &sheets, const QString &choice)
{
    const int byName = int(sheets.indexOf(choice));
    if (byName >= 0)
        return byName;
    bool isNumber = false;
    const int number = choice.toInt(&isNumber);
    return isNumber && number >= 1 && number <= sheets.size() ? number - 1 : -1;
}

bool hasNumberColumn(const QList<Row> &rows)
{
    QString unused;
    return chooseColumns(rows, {}, &unused).has_value();
}

std::optional<FileIdentity> identityOf(const QString &path)
{
    return isStandardStream(path) ? std::nullopt : sysio::identityOf(path);
}
} // namespace

BatchJob::BatchJob(std::unique_ptr<RowReader> reader, QList<Row> firstRows, std::optional<FileIdentity> input)
    : m_reader(std::move(reader))
    , m_firstRows(std::move(firstRows))
    , m_inputIdentity(input)
{
}

std::unique_ptr<BatchJob> BatchJob::open(const QString &inputPath, const ReaderOptions &options, QString *error)
{
    std::unique_ptr<RowReader> reader = openRowReader(inputPath, options, error);
    if (!reader)
        return nullptr;
    return open(std::move(reader), options, identityOf(inputPath), error);
}

std::unique_ptr<BatchJob> BatchJob::open(std::unique_ptr<RowReader> reader, const ReaderOptions &options,
                                         std::optional<FileIdentity> identity, QString *error)
{
    const QStringList sheets = reader->description().sheets;
    // The sheets to try, in order: the one asked for, or each until one has
    // a column of numbers, falling back on the first.
    QList<int> candidates;
    if (options.sheet && !sheets.isEmpty()) {
        const int index = sheetIndex(sheets, *options.sheet);
        if (index < 0) {
            *error = failure::noSuchSheet(*options.sheet, sheets);
            return nullptr;
        }
        candidates << index;
    } else {
        for (int index = 0; index < sheets.size(); ++index)
            candidates << index;
        if (candidates.size() > 1)
            candidates << 0;
    }
    QList<Row> firstRows;
    for (qsizetype i = 0; i < qMax<qsizetype>(1, candidates.size()); ++i) {
        if (!candidates.isEmpty() && reader->description().sheet != candidates[i]
            && !reader->selectSheet(candidates[i])) {
            *error = reader->error();
            return nullptr;
        }
        if (!readFirstRows(*reader, firstRows)) {
            *error = reader->error();
            return nullptr;
        }
        if (candidates.size() <= 1 || hasNumberColumn(firstRows))
            break;
    }
    return std::unique_ptr<BatchJob>(new BatchJob(std::move(reader), std::move(firstRows), identity));
}

void BatchJob::leaveOutTopRows(int count)
{
    m_firstRows.remove(0, qBound(0, count, int(m_firstRows.size())));
}

std::optional<Summary> BatchJob::run(const ColumnLayout &layout, RowWriter &output, const RunContext &context,
                                     QString *error) &&
{
    // The rows read are gone once the job has run: it owns its reader no more.
    const std::unique_ptr<RowReader> reader = std::move(m_reader);
    if (!reader) {
        *error = failure::alreadyRun();
        return std::nullopt;
    }
    QElapsedTimer timer;
    timer.start();
    OutputRow header;
    header.width = layout.width;
    if (layout.header && !m_firstRows.isEmpty())
        header.cells = m_firstRows.first().first(qMin<qsizetype>(layout.width, m_firstRows.first().size()));
    for (const QString &name : resultColumnNames())
        header.tail.append(Cell{name});
    if (!output.write(header)) {
        *error = output.error();
        return std::nullopt;
    }

    // One thread reads and judges the rows, this one writes them: both cores
    // work, and the rows go out in the order they came in. Whichever way
    // this thread leaves, an exception included, the queue is closed first,
    // so the judging thread stops and is joined.
    ChunkQueue<JudgedRows> judged(ChunksInFlight);
    QString readError;
    std::jthread judging([&] {
        const auto closeWhenDone = qScopeGuard([&] { judged.close(); });
        readError = judgeAllRows(*reader, layout, context, judged);
    });
    const auto closeOnLeaving = qScopeGuard([&] { judged.close(); });

    Summary summary;
    summary.sheet = reader->description().sheetName();
    bool written = true;
    bool cancelled = false;
    while (std::optional<JudgedRows> chunk = judged.pop()) {
        for (qsizetype i = 0; written && i < chunk->cells.size(); ++i)
            written = output.write(chunk->cells[i]);
        summary += chunk->summary;
        if (context.progress)
            context.progress(summary.rows, chunk->fraction);
        cancelled = context.cancel && context.cancel->load();
        if (!written || cancelled) {
            judged.close(); // the judging thread stops at its next chunk
            break;
        }
    }
    judging.join();

    if (!written) {
        *error = output.error();
        return std::nullopt;
    }
    if (cancelled) {
        *error = failure::cancelled();
        return std::nullopt;
    }
    if (!readError.isEmpty()) {
        *error = readError;
        return std::nullopt;
    }
    if (context.progress)
        context.progress(summary.rows, 1.0);
    summary.seconds = double(timer.nsecsElapsed()) / 1e9;
    return summary;
}

QString BatchJob::judgeAllRows(RowReader &reader, const ColumnLayout &layout, const RunContext &context,
                               ChunkQueue<JudgedRows> &judged) const
{
    AddressBook addresses(context.regionTable);
    const Nationalities &nationalities = context.nationalities;
    JudgedRows chunk;
    chunk.cells.reserve(ChunkRows);
    QStringList results;
    auto judge = [&](Row &row) {
        const Cell cell = layout.numberColumn < row.size() ? row[layout.numberColumn] : Cell();
        const NumberResult result = judgeCell(cell, addresses, nationalities, context.today);
        chunk.summary.add(result);
        OutputRow out;
        out.width = layout.width;
        results.clear();
        appendResultTexts(result, results);
        out.tail.resize(results.size());
        for (qsizetype i = 0; i < results.size(); ++i)
            out.tail[i].text = std::move(results[i]);
        if (row.size() > layout.width) { // its extra cells go after the results
            ++chunk.summary.wideRows;
            out.tail += row.sliced(layout.width);
            row.resize(layout.width);
        }
        out.cells = std::move(row);
        chunk.cells.append(std::move(out));
        if (chunk.cells.size() < ChunkRows)
            return true;
        chunk.fraction = reader.progress();
        if (!judged.push(std::exchange(chunk, JudgedRows())))
            return false;
        chunk.cells.reserve(ChunkRows);
        return true;
    };

    bool going = true;
    for (qsizetype i = layout.header ? 1 : 0; going && i < m_firstRows.size(); ++i) {
        Row first = m_firstRows[i];
        going = judge(first);
    }
    Row row;
    while (going && reader.next(row))
        going = judge(row);
    if (going && !chunk.cells.isEmpty()) {
        chunk.fraction = reader.progress();
        judged.push(std::move(chunk));
    }
    return reader.error();
}

std::optional<Summary> BatchJob::runToFile(const ColumnLayout &layout, const QString &outputPath,
                                           WriterOptions options, const RunContext &context, QString *error) &&
{
    if (!m_reader) {
        *error = failure::alreadyRun();
        return std::nullopt;
    }
    QElapsedTimer timer;
    timer.start();
    const std::optional<FileIdentity> output = identityOf(outputPath);
    if (output && m_inputIdentity && *output == *m_inputIdentity) {
        *error = failure::outputIsInput(outputPath);
        return std::nullopt;
    }
    // The number column, every other column that holds numbers, and the new
    // number column after the input's columns and 结果.
    options.numberColumns = numberLikeColumns(m_firstRows);
    if (!options.numberColumns.contains(layout.numberColumn))
        options.numberColumns.append(layout.numberColumn);
    options.numberColumns.append(layout.width + 1);
    options.cancel = context.cancel;
    const std::unique_ptr<RowWriter> writer = openRowWriter(outputPath, options, error);
    if (!writer)
        return std::nullopt;
    std::optional<Summary> summary = std::move(*this).run(layout, *writer, context, error);
    if (summary && !writer->finish()) {
        *error = writer->error();
        return std::nullopt;
    }
    // The time includes putting the file together, which for a workbook may
    // take as long as the rows.
    if (summary) {
        summary->written = writer->notes();
        summary->seconds = double(timer.nsecsElapsed()) / 1e9;
    }
    return summary;
}

QStringList regionTablePlaces()
{
    return {rules::RegionFileName, QFileInfo(installedRegionTable()).absoluteFilePath()};
}

std::optional<QByteArray> readRegionTable(const QString &namedPath, QString *error)
{
    const QStringList candidates = namedPath.isEmpty() ? regionTablePlaces() : QStringList{namedPath};
    // An empty file is no table: the windows leave one behind where none was.
    for (const QString &path : candidates) {
        std::optional<QByteArray> bytes = rules::readRegionTableFile(path);
        if (bytes && !bytes->isEmpty())
            return bytes;
    }
    *error = failure::regionTableUnreadable(candidates.first());
    return std::nullopt;
}

} // namespace qivaro::batch
