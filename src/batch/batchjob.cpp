#include "batch/batchjob.h"

#include "batch/addressbook.h"
#include "batch/nationalities.h"
#include "rules/regionlookup.h"
#include "rules/regiontableinmemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace qivaro::batch {

namespace {
// Progress is reported and cancelling looked at once per this many rows.
constexpr qint64 ReportEvery = 4096;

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

std::optional<Summary> BatchJob::run(const ColumnLayout &layout, RowWriter &output, const RunContext &context,
                                     QString *error)
{
    QElapsedTimer timer;
    timer.start();
    AddressBook addresses(context.regionTable);
    const Nationalities nationalities = Nationalities::installed();
    Summary summary;

    QStringList header = layout.header && !m_firstRows.isEmpty() ? outputCells(m_firstRows.first(), layout.width)
                                                                  : QStringList(layout.width, QString());
    header += resultColumnNames();
    if (!output.write(header)) {
        *error = output.error();
        return std::nullopt;
    }

    auto judgeAndWrite = [&](const Row &row) {
        const Cell cell = layout.numberColumn < row.size() ? row[layout.numberColumn] : Cell();
        const NumberResult result = judgeCell(cell, addresses, nationalities, context.today);
        summary.add(result);
        QStringList cells = outputCells(row, layout.width);
        appendResultTexts(result, cells);
        return output.write(cells);
    };
    auto stopped = [&]() {
        if (summary.rows % ReportEvery != 0)
            return false;
        if (context.progress)
            context.progress(summary.rows, m_reader->progress());
        return context.cancel && context.cancel->load();
    };

    bool written = true;
    bool cancelled = false;
    for (qsizetype i = layout.header ? 1 : 0; written && !cancelled && i < m_firstRows.size(); ++i) {
        written = judgeAndWrite(m_firstRows[i]);
        cancelled = stopped();
    }
    Row row;
    while (written && !cancelled && m_reader->next(row)) {
        written = judgeAndWrite(row);
        cancelled = stopped();
    }
    if (!written) {
        *error = output.error();
        return std::nullopt;
    }
    if (cancelled) {
        *error = QStringLiteral("已取消");
        return std::nullopt;
    }
    if (!m_reader->error().isEmpty()) {
        *error = m_reader->error();
        return std::nullopt;
    }
    if (context.progress)
        context.progress(summary.rows, 1.0);
    summary.seconds = double(timer.nsecsElapsed()) / 1e9;
    return summary;
}

std::optional<Summary> BatchJob::runToFile(const ColumnLayout &layout, const QString &outputPath,
                                           WriterOptions options, const RunContext &context, QString *error)
{
    // The new number column, after the input's columns and 结果.
    options.numberColumns = {layout.width + 1};
    const std::unique_ptr<RowWriter> writer = openRowWriter(outputPath, options, error);
    if (!writer)
        return std::nullopt;
    std::optional<Summary> summary = run(layout, *writer, context, error);
    if (summary && !writer->finish()) {
        *error = writer->error();
        return std::nullopt;
    }
    return summary;
}

QString defaultOutputPath(const QString &inputPath)
{
    if (inputPath == QLatin1String("-"))
        return QStringLiteral("-");
    const QFileInfo input(inputPath);
    return input.dir().filePath(input.completeBaseName() + QStringLiteral("-结果.csv"));
}

std::optional<QByteArray> readRegionTable(const QString &namedPath, QString *error)
{
    QStringList candidates;
    if (!namedPath.isEmpty())
        candidates << namedPath;
    else
        candidates << rules::RegionFileName << installedRegionTable();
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
