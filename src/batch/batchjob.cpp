#include "batch/batchjob.h"

#include "batch/regionaddresscache.h"
#include "batch/resulttexts.h"
#include "batch/chunkqueue.h"
#include "batch/failures.h"
#include "rules/regionlookup.h"
#include "rules/regiontableinmemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>

#include <future>
#include <thread>
#include <vector>

namespace qivaro::batch {

namespace {
// Chunks of RowChunk::Rows rows are read, judged and written; progress is
// reported and cancelling looked at once a chunk. This many wait at most
// between two steps.
constexpr size_t ChunksInFlight = 8;

// Rows padded to a table wider than this many columns go to the writer as
// rows: encoded ahead, such rows are mostly separators, and the chunks in
// flight would take megabytes each; the writer writes the padding as it goes.
constexpr qsizetype MaxEncodedWidth = 1024;

// How many rows ahead a judging thread asks for where a row's region answer
// is, and for the answer with its bytes.
constexpr qsizetype PrefetchFar = 24;
constexpr qsizetype PrefetchNear = 12;
constexpr qsizetype CodesAhead = 32; // a power of two above PrefetchFar
static_assert(CodesAhead > PrefetchFar && (CodesAhead & (CodesAhead - 1)) == 0);

// The encoders of the threads that judge chunks side by side, one each: one
// thread a core, four at most, when they encode the rows too; one thread,
// with no encoder, when the writer takes rows, since writing them is then
// most of the work.
std::vector<std::unique_ptr<RowEncoder>> judgingEncoders(const RowWriter &output, const ColumnLayout &layout)
{
    const size_t threads = qBound(1u, std::thread::hardware_concurrency(), 4u);
    std::vector<std::unique_ptr<RowEncoder>> encoders;
    encoders.push_back(layout.width <= MaxEncodedWidth ? output.newEncoder() : nullptr);
    while (encoders.back() && encoders.size() < threads)
        encoders.push_back(output.newEncoder());
    return encoders;
}

// Output rows and their counts, as a judging thread hands them on: the rows,
// or their bytes when the writer hands out encoders.
struct JudgedRows {
    QList<OutputRow> rows;
    EncodedRows encoded;
    Summary summary;
    double fraction = 0; // of the input read
};

// Rows as read, and the promise of them judged.
struct ReadRows {
    RowChunk rows;
    double fraction = 0; // of the input read
    std::promise<JudgedRows> judged;
};

// Chunks to judge, in any order, and the same chunks judged, in the input's.
struct Pipeline {
    ChunkQueue<ReadRows> toJudge{ChunksInFlight};
    ChunkQueue<std::future<JudgedRows>> inOrder{ChunksInFlight};

    std::atomic_bool stopped = false;

    // No more chunks either way: the input has ended.
    void close()
    {
        toJudge.close();
        inOrder.close();
    }
    // The same, and the chunks waiting are judged no more: the writing stops.
    void stop()
    {
        stopped = true;
        close();
    }
};

// Reads the data rows, the first rows then the rest, and queues them in
// chunks until the input ends or the pipeline is closed; the reader's error,
// if any.
QString readAllRows(RowReader &reader, const QList<Row> &firstRows, bool header, Pipeline &pipeline)
{
    const auto handOn = [&](ReadRows &chunk) {
        chunk.fraction = reader.progress();
        std::future<JudgedRows> judged = chunk.judged.get_future();
        return pipeline.toJudge.push(std::move(chunk)) && pipeline.inOrder.push(std::move(judged));
    };
    // The first chunk: the first rows, read already; handed on at once, so
    // that judging begins while the chunks after it are read.
    ReadRows first;
    for (qsizetype i = header ? 1 : 0; i < firstRows.size(); ++i)
        first.rows.addRow(firstRows[i]);
    first.rows.seal();
    bool going = first.rows.isEmpty() || handOn(first);
    while (going) {
        ReadRows chunk;
        if (!reader.nextRows(chunk.rows))
            break;
        going = handOn(chunk);
    }
    return reader.error();
}

// The row as the output lays it out: its cells up to the table's width, the
// result columns, then its cells past the width.
RowParts judgedRow(std::span<const Cell> cells, const ColumnLayout &layout, std::span<const TextCell> results)
{
    const size_t within = qMin(cells.size(), size_t(layout.width));
    return {cells.first(within), layout.width, results, cells.subspan(within)};
}

// Judges chunks until none is left, each into its output rows or, with an
// encoder, their bytes. The region address cache is the job's, shared by its threads.
void judgeChunks(Pipeline &pipeline, const ColumnLayout &layout, const RunContext &context, RegionAddressCache &addresses,
                 RowEncoder *encoder)
{
    const Cell noCell;
    const rules::CalendarDay today = rules::CalendarDay::of(context.today);
    for (std::optional<ReadRows> chunk; !pipeline.stopped && (chunk = pipeline.toJudge.pop());) {
        try {
            JudgedRows judged;
            judged.fraction = chunk->fraction;
            if (!encoder)
                judged.rows.reserve(chunk->rows.size());
            const qsizetype rows = chunk->rows.size();
            const auto numberCell = [&](std::span<const Cell> row) -> const Cell & {
                return size_t(layout.numberColumn) < row.size() ? row[size_t(layout.numberColumn)] : noCell;
            };
            // Numbers from all over the country name thousands of region
            // codes: what a row's code reads is fetched rows before, in two
            // steps. The likely code of the row farthest ahead is read as
            // the loop reaches it, and kept for the nearer step.
            int codesAhead[CodesAhead];
            const auto fetchFar = [&](qsizetype i) {
                const int code = i < rows ? RegionAddressCache::likelyCode(numberCell(chunk->rows.row(i)).text) : -1;
                codesAhead[i % CodesAhead] = code;
                addresses.prefetch(code, RegionAddressCache::Ahead::Far);
            };
            for (qsizetype i = 0; i < PrefetchFar; ++i)
                fetchFar(i);
            // Without an encoder the writer takes the texts; their bytes go unused.
            ResultTexts results(encoder ? encoder->encoding() : OutputEncoding::Utf8);
            for (qsizetype i = 0; i < rows; ++i) {
                fetchFar(i + PrefetchFar);
                addresses.prefetch(codesAhead[(i + PrefetchNear) % CodesAhead], RegionAddressCache::Ahead::Near);
                const std::span<const Cell> row = chunk->rows.row(i);
                const Cell &cell = numberCell(row);
                const NumberResult result = judgeCell(cell, addresses, context.nationalities, today);
                judged.summary.add(result);
                judged.summary.wideRows += row.size() > size_t(layout.width);
                results.describe(result);
                const RowParts parts = judgedRow(row, layout, results.cells);
                if (encoder) {
                    encoder->encode(parts);
                } else {
                    // Rows that outlive the chunk: their cells' texts of their own.
                    OutputRow &out = judged.rows.emplaceBack();
                    out.cells = ownedRow(parts.cells);
                    out.width = layout.width;
                    out.tail.reserve(qsizetype(ResultTexts::Count + parts.after.size()));
                    for (const TextCell &text : results.cells)
                        out.tail.append(Cell{text.text.toString()});
                    out.tail.append(ownedRow(parts.after));
                }
            }
            if (encoder)
                judged.encoded = encoder->take();
            chunk->judged.set_value(std::move(judged));
        } catch (...) {
            chunk->judged.set_exception(std::current_exception()); // the writing thread throws it
        }
    }
}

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

    const std::vector<std::unique_ptr<RowEncoder>> encoders = judgingEncoders(output, layout);
    // One thread reads the rows, others judge chunks of them side by side,
    // and this one writes them in the order they came in. Whichever way this
    // thread leaves, an exception included (one starting a judging thread
    // too: the stop is armed as soon as the reading thread runs), the
    // pipeline is stopped first, so the other threads stop and are joined.
    Pipeline pipeline;
    QString readError;
    std::jthread reading([&] {
        const auto closeWhenDone = qScopeGuard([&] { pipeline.close(); });
        readError = readAllRows(*reader, m_firstRows, layout.header, pipeline);
    });
    const auto stopOnLeaving = qScopeGuard([&] { pipeline.stop(); });
    // One for all judging threads, outliving them (it is made before them,
    // and they are stopped and joined before it goes); with the bytes of the
    // encoders' encoding (all alike), none when the writer takes the texts.
    // Made while the first chunks are read.
    RegionAddressCache addresses(context.regionTable,
                                 encoders.front() ? std::optional(encoders.front()->encoding()) : std::nullopt);
    std::vector<std::jthread> judging;
    const auto stopBeforeJoining = qScopeGuard([&] { pipeline.stop(); });
    for (const std::unique_ptr<RowEncoder> &encoder : encoders) {
        judging.emplace_back(judgeChunks, std::ref(pipeline), std::cref(layout), std::cref(context), std::ref(addresses),
                             encoder.get());
    }

    Summary summary;
    summary.sheet = reader->description().sheetName();
    bool written = true;
    bool cancelled = false;
    while (std::optional<std::future<JudgedRows>> next = pipeline.inOrder.pop()) {
        const JudgedRows chunk = next->get();
        if (encoders.front())
            written = output.writeEncoded(chunk.encoded);
        for (qsizetype i = 0; written && i < chunk.rows.size(); ++i)
            written = output.write(chunk.rows[i]);
        summary += chunk.summary;
        if (context.progress)
            context.progress(summary.rows, chunk.fraction);
        cancelled = context.cancel && context.cancel->load();
        if (!written || cancelled) {
            pipeline.stop(); // the other threads stop at their next chunk
            break;
        }
    }
    reading.join();
    judging.clear();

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
