// bench_tableio: the table files of batch work, read and written without the
// rules between. On a generated CSV file of ROWS rows (default 1,000,000) of
// one 18-digit number each: the time to read every row (in chunks, as a batch
// run reads), to write them as a CSV file (a number column), and to do both in
// one pass, reading row by row;
// then to write them as a workbook (at most a sheet's 1,048,576 rows) and to
// read that back. The median of RUNS runs (default 5) each, and peak resident
// memory (which stays the same whatever ROWS: the files are streamed).
//   bench_tableio [ROWS] [RUNS] [FOLDER]      (FOLDER default: a fresh one under /tmp)

#include "samples.h"

#include "batch/rowchunk.h"
#include "batch/tablefiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace qivaro::batch;
using Clock = std::chrono::steady_clock;

namespace {

void generate(const QString &path, qsizetype rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QRandomGenerator random(11);
    QByteArray block;
    for (qsizetype row = 0; row < rows; ++row) {
        for (int digit = 0; digit < 18; ++digit)
            block += char('0' + random.bounded(10));
        block += "\r\n";
        if (block.size() > (1 << 20)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
}

// Reads every row of input, handing each to write when there is one.
qsizetype readAll(const QString &input, const std::function<void(const Row &)> &write = {})
{
    QString error;
    const std::unique_ptr<RowReader> reader = openRowReader(input, {}, &error);
    if (!reader)
        qFatal("%s", qPrintable(error));
    qsizetype rows = 0;
    if (write) {
        for (Row row; reader->next(row); ++rows)
            write(row);
    } else {
        // In chunks, as a batch run reads.
        for (RowChunk chunk; reader->nextRows(chunk);)
            rows += chunk.size();
    }
    if (!reader->error().isEmpty())
        qFatal("%s", qPrintable(reader->error()));
    return rows;
}

std::unique_ptr<RowWriter> openWriter(const QString &output, TableFormat format)
{
    WriterOptions options;
    options.format = format;
    options.numberColumns = {0};
    options.overwrite = true;
    QString error;
    std::unique_ptr<RowWriter> writer = openRowWriter(output, options, &error);
    if (!writer)
        qFatal("%s", qPrintable(error));
    return writer;
}

void finish(RowWriter &writer)
{
    if (!writer.finish())
        qFatal("%s", qPrintable(writer.error()));
}

// Writes rows rows of one 18-digit number to output.
void writeRows(const QString &output, TableFormat format, qsizetype rows)
{
    const std::unique_ptr<RowWriter> writer = openWriter(output, format);
    const QStringList cells{QStringLiteral("110105194912310012")};
    for (qsizetype row = 0; row < rows; ++row)
        writer->write(cells);
    finish(*writer);
}

double milliseconds(const std::function<void()> &work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char *what, int runs, const std::function<void()> &work)
{
    std::vector<double> samples;
    for (int run = 0; run < runs; ++run)
        samples.push_back(milliseconds(work));
    std::printf("%-26s median %7.1f ms (min %7.1f, max %7.1f)\n", what, percentile(samples, 0.5),
                percentile(samples, 0.0), percentile(samples, 1.0));
}

} // namespace

int main(int argc, char *argv[])
{
    const qsizetype rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;
    QTemporaryDir scratch;
    const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3]) : scratch.path();
    const QString input = folder + QStringLiteral("/numbers.csv");
    const QString output = folder + QStringLiteral("/written.csv");
    generate(input, rows);
    std::printf("%lld rows of one 18-digit number, %lld bytes\n", qlonglong(rows),
                qlonglong(QFile(input).size()));

    report("read", runs, [&] { readAll(input); });
    report("write", runs, [&] { writeRows(output, TableFormat::Csv, rows); });
    report("read and write, one pass", runs, [&] {
        const std::unique_ptr<RowWriter> writer = openWriter(output, TableFormat::Csv);
        QStringList texts;
        readAll(input, [&](const Row &row) {
            texts.resize(row.size());
            for (qsizetype column = 0; column < row.size(); ++column)
                texts[column] = row[column].text;
            writer->write(texts);
        });
        finish(*writer);
    });

    const QString book = folder + QStringLiteral("/written.xlsx");
    report("workbook write", runs, [&] { writeRows(book, TableFormat::Workbook, qMin(rows, qsizetype(1048576))); });
    report("workbook read", runs, [&] { readAll(book); });
    QFile::remove(book);

    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory %.1f MiB\n", double(usage.ru_maxrss) / 1024);
    QFile::remove(input);
    QFile::remove(output);
}
