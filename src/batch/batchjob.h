#pragma once
// One batch run: an input table opened and its first rows read (so a column
// and header can be chosen), then every row judged and written, with the
// result columns appended, in the input's order.

#include "batch/columnlayout.h"
#include "batch/nationalities.h"
#include "batch/summary.h"
#include "batch/tablefiles.h"
#include "common/sysio.h"

#include <QByteArray>
#include <QDate>
#include <atomic>
#include <functional>
#include <memory>

namespace qivaro::batch {

using sysio::FileIdentity;

// Rows done and the fraction of the input read (0 while unknown).
using ProgressReport = std::function<void(qint64 rows, double fraction)>;

struct RunContext {
    QByteArray regionTable; // the bytes of the region code file
    // The countries a foreign permanent resident's number can name; loaded
    // once by the caller (Nationalities::installed()), empty: none known.
    Nationalities nationalities;
    QDate today;
    ProgressReport progress; // may be empty
    const std::atomic_bool *cancel = nullptr; // may be null
};

class BatchJob {
public:
    // How many rows open() reads ahead to choose the columns.
    static constexpr int FirstRows = 1000;

    // Opens the input and reads its first rows. nullptr and a one-line
    // reason in *error when it cannot be read.
    // A workbook's sheet is the one options names, else the first whose
    // first rows hold a column of numbers, else its first sheet.
    static std::unique_ptr<BatchJob> open(const QString &inputPath, const ReaderOptions &options, QString *error);
    // The same for a reader already open, whose sheet options may choose;
    // the input's file, if any, is identity.
    static std::unique_ptr<BatchJob> open(std::unique_ptr<RowReader> reader, const ReaderOptions &options,
                                          std::optional<FileIdentity> identity, QString *error);

    const QList<Row> &firstRows() const { return m_firstRows; }
    // What was found out about the input: its format, encoding, delimiter,
    // sheets and the sheet read. Only until the job runs.
    const InputDescription &input() const { return m_reader->description(); }

    // Leaves the first count rows out of the run, as if the table began
    // below them: a title above the header, say.
    void leaveOutTopRows(int count);

    // Judges every row and writes it to output: the header row (the input's,
    // or empty cells when it has none) with the result column names, then
    // each row's cells, the result columns after the table's width, and the
    // cells of a row wider than that after the results. Does
    // not finish the writer. std::nullopt and a one-line reason in *error on
    // a read or write failure, or "已取消" when cancelled. Reading runs on a
    // thread of its own, judging on one thread a core, four at most (which
    // also encode the rows when output hands out encoders; one thread when it
    // hands out none or the table is wider than 1024 columns), and writing on the calling
    // thread, in the input's order; progress is reported on the calling
    // thread, once per chunk of RowChunk::Rows rows.
    // A job reads its input once: run() and runToFile() use it up, and a job
    // run again says "任务已运行过" and writes nothing.
    std::optional<Summary> run(const ColumnLayout &layout, RowWriter &output, const RunContext &context,
                               QString *error) &&;

    // Runs the job into a new file at outputPath, of the type and encoding
    // options name: opens its writer, with the new number column kept as
    // text, writes every row and puts the file in place. std::nullopt and a
    // one-line reason in *error when the file cannot be written, on a read
    // failure or when cancelled; no file is then left behind. The input is
    // never replaced, not even with WriterOptions::overwrite.
    std::optional<Summary> runToFile(const ColumnLayout &layout, const QString &outputPath, WriterOptions options,
                                     const RunContext &context, QString *error) &&;

private:
    BatchJob(std::unique_ptr<RowReader> reader, QList<Row> firstRows, std::optional<FileIdentity> input);

    std::unique_ptr<RowReader> m_reader; // null once the job has run
    QList<Row> m_firstRows;
    std::optional<FileIdentity> m_inputIdentity; // unset for standard input
};

// Where batch work looks for the region code file when none is named, in
// order: "地址代码库.dat" in the current directory, then the one installed
// with the program.
QStringList regionTablePlaces();

// The region code file batch work reads: the one named, otherwise
// "地址代码库.dat" in the current directory, otherwise the one installed
// with the program. Its bytes, or std::nullopt and a one-line reason in
// *error when none can be read or the one found is empty; batch work never
// creates it.
std::optional<QByteArray> readRegionTable(const QString &namedPath, QString *error);

} // namespace qivaro::batch
