#include "batch/batchjob.h"

#include "batch/addressbook.h"
#include "batch/nationalities.h"
#include "rules/regionlookup.h"
#include "rules/regiontableinmemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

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

QStringList outputCells(const Row &row, int width)
{
    QStringList cells;
    cells.reserve(qMax(width, int(row.size())) + 7);
    for (const Cell &cell : row)
        cells.append(cell.text);
    while (cells.size() < width)
        cells.append(QString());
    return cells;
}
} // namespace

BatchJob::BatchJob(std::unique_ptr<RowReader> reader, QList<Row> firstRows)
    : m_reader(std::move(reader))
    , m_firstRows(std::move(firstRows))
{
}

std::unique_ptr<BatchJob> BatchJob::open(const QString &inputPath, const ReaderOptions &options, QString *error)
{
    std::unique_ptr<RowReader> reader = openRowReader(inputPath, options, error);
    if (!reader)
        return nullptr;
    QList<Row> firstRows;
    Row row;
    while (firstRows.size() < FirstRows && reader->next(row))
        firstRows.append(row);
    if (!reader->error().isEmpty()) {
        *error = reader->error();
        return nullptr;
    }
    return std::unique_ptr<BatchJob>(new BatchJob(std::move(reader), std::move(firstRows)));
}

void BatchJob::leaveOutTopRows(int count)
{
    m_firstRows.remove(0, qBound(0, count, int(m_firstRows.size())));
}

std::optional<Summary> BatchJob::run(const ColumnLayout &layout, RowWriter &output, const RunContext &context,
                                     QString *error)
{
    QElapsedTimer timer;
    timer.start();
    QStringList header = layout.header && !m_firstRows.isEmpty() ? outputCells(m_firstRows.first(), layout.width)
                                                                  : QStringList(layout.width, QString());
    header += resultColumnNames();
    if (!output.write(header)) {
        *error = output.error();
        return std::nullopt;
    }

    // One thread reads and judges the rows, this one writes them: both cores
    // work, and the rows go out in the order they came in.
    ChunkQueue<JudgedRows> judged(ChunksInFlight);
    QString readError;
    std::thread judging([&] {
        readError = judgeAllRows(layout, context, judged);
        judged.close();
    });

    Summary summary;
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
        *error = QStringLiteral("已取消");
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

QString BatchJob::judgeAllRows(const ColumnLayout &layout, const RunContext &context,
                               ChunkQueue<JudgedRows> &judged)
{
    AddressBook addresses(context.regionTable);
    const Nationalities nationalities = Nationalities::installed();
    JudgedRows chunk;
    auto judge = [&](const Row &row) {
        const Cell cell = layout.numberColumn < row.size() ? row[layout.numberColumn] : Cell();
        const NumberResult result = judgeCell(cell, addresses, nationalities, context.today);
        chunk.summary.add(result);
        QStringList cells = outputCells(row, layout.width);
        appendResultTexts(result, cells);
        chunk.cells.append(std::move(cells));
        if (chunk.cells.size() < ChunkRows)
            return true;
        chunk.fraction = m_reader->progress();
        return judged.push(std::exchange(chunk, JudgedRows()));
    };

    bool going = true;
    for (qsizetype i = layout.header ? 1 : 0; going && i < m_firstRows.size(); ++i)
        going = judge(m_firstRows[i]);
    Row row;
    while (going && m_reader->next(row))
        going = judge(row);
    if (going && !chunk.cells.isEmpty()) {
        chunk.fraction = m_reader->progress();
        judged.push(std::move(chunk));
    }
    return m_reader->error();
}

std::optional<Summary> BatchJob::runToFile(const ColumnLayout &layout, const QString &outputPath,
                                           WriterOptions options, const RunContext &context, QString *error)
{
    QElapsedTimer timer;
    timer.start();
    // The new number column, after the input's columns and 结果.
    options.numberColumns = {layout.width + 1};
    options.cancel = context.cancel;
    const std::unique_ptr<RowWriter> writer = openRowWriter(outputPath, options, error);
    if (!writer)
        return std::nullopt;
    std::optional<Summary> summary = run(layout, *writer, context, error);
    if (summary && !writer->finish()) {
        *error = writer->error();
        return std::nullopt;
    }
    // The time includes putting the file together, which for a workbook may
    // take as long as the rows.
    if (summary)
        summary->seconds = double(timer.nsecsElapsed()) / 1e9;
    return summary;
}

QString defaultOutputPath(const QString &inputPath)
{
    if (inputPath == QLatin1String("-"))
        return QStringLiteral("-");
    // Beside the input, named as the input is: "名单.csv" gives "名单-结果.csv",
    // "表/名单.csv" gives "表/名单-结果.csv".
    const QFileInfo input(inputPath);
    const QString name = input.completeBaseName() + QStringLiteral("-结果.csv");
    return inputPath.contains(u'/') ? input.dir().filePath(name) : name;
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
    *error = QStringLiteral("无法读取地址代码库：%1").arg(candidates.first());
    return std::nullopt;
}

} // namespace qivaro::batch
