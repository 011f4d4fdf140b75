/*
 * Runs the batch tool from the command line: it parses the options, reads the region table, opens
 * the input, chooses the columns, runs the job to the output file and prints its summary. Each
 * step stops at its first failure with a one-line message on standard error. Faults in the
 * arguments return ExitUsage, failures in reading, choosing or writing return ExitFailed, and a
 * finished run returns ExitRan. A progress bar is fed only when standard error is a terminal.
 */
#include "batch/commandline.h"

#include "batch/batchjob.h"
#include "batch/progressbar.h"
#include "common/clock.h"

#include <QCommandLineParser>
#include <QElapsedTimer>

#include <cstdio>
#include <unistd.h>

namespace qivaro::batch {

namespace {
void say(const QString &line)
{
    // Every message is one line on standard error, prefixed with the tool's name and encoded as
    // UTF-8, as the messages are Chinese.
    std::fputs((QStringLiteral("qivaro-batch: ") + line + u'\n').toUtf8().constData(), stderr);
}

struct Options {
    QString input;
    QString output;
    bool force = false;
    ColumnChoice columns;
    std::optional<TextEncoding> encoding;
    QString table;
};

// Names are matched case-insensitively; gbk and gb2312 both map to GB18030, which encodes every
// character they do.
std::optional<TextEncoding> encodingNamed(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("utf-8") || lower == QLatin1String("utf8"))
        return TextEncoding::Utf8;
    if (lower == QLatin1String("gbk") || lower == QLatin1String("gb18030") || lower == QLatin1String("gb2312"))
        return TextEncoding::Gb18030;
    return std::nullopt;
}

// The options of arguments; std::nullopt after saying what is wrong.
std::optional<Options> parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("升位并校验一列身份证号码：结果列附在原表之后。"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("结果文件（.csv、.txt 或 .xlsx）；默认为 输入-结果.csv"),
                                    QStringLiteral("OUTPUT"));
    const QCommandLineOption force(QStringLiteral("force"), QStringLiteral("覆盖已有的结果文件"));
    const QCommandLineOption column(QStringLiteral("column"), QStringLiteral("号码所在的列：标题或从 1 起的列号"),
                                    QStringLiteral("NAME|NUMBER"));
    const QCommandLineOption header(QStringLiteral("header"), QStringLiteral("第一行是标题"));
    const QCommandLineOption noHeader(QStringLiteral("no-header"), QStringLiteral("第一行不是标题"));
    const QCommandLineOption encoding(QStringLiteral("encoding"),
                                      QStringLiteral("文本和 CSV 的编码：utf-8 或 gbk；默认自动识别，结果为带 BOM 的 UTF-8"),
                                      QStringLiteral("ENCODING"));
    const QCommandLineOption table(QStringLiteral("table"), QStringLiteral("地址代码库文件"), QStringLiteral("PATH"));
    parser.addOptions({output, force, column, header, noHeader, encoding, table});
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("文本、CSV 或 .xlsx 文件；- 为标准输入"));
    if (!parser.parse(arguments)) {
        say(parser.errorText());
        return std::nullopt;
    }
    // Help goes to standard output and ends the process at once with ExitRan, before the input
    // argument is checked, so --help works without an input file.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        std::exit(ExitRan);
    }
    Options options;
    // Exactly one input is required; none or several is a usage fault.
    if (parser.positionalArguments().size() != 1) {
        say(QStringLiteral("需要一个输入文件（- 为标准输入）；--help 列出选项"));
        return std::nullopt;
    }
    options.input = parser.positionalArguments().first();
    // Without -o, the output path is derived from the input path by defaultOutputPath.
    options.output = parser.isSet(output) ? parser.value(output) : defaultOutputPath(options.input);
    options.force = parser.isSet(force);
    if (parser.isSet(column))
        options.columns.column = parser.value(column);
    // With only one of the two set, header becomes true for --header and false for --no-header;
    // with neither it stays unset, so the layout detects it.
    if (parser.isSet(header) && parser.isSet(noHeader)) {
        say(QStringLiteral("--header 与 --no-header 不能同时使用"));
        return std::nullopt;
    }
    if (parser.isSet(header) || parser.isSet(noHeader))
        options.columns.header = parser.isSet(header);
    if (parser.isSet(encoding)) {
        options.encoding = encodingNamed(parser.value(encoding));
        if (!options.encoding) {
            say(QStringLiteral("不认识的编码：%1（可用 utf-8、gbk）").arg(parser.value(encoding)));
            return std::nullopt;
        }
    }
    // An unset --table gives an empty path, passed on to readRegionTable as it is.
    options.table = parser.value(table);
    return options;
}

int fail(const QString &reason)
{
    say(reason);
    return ExitFailed;
}
} // namespace

int runCommandLine(const QStringList &arguments)
{
    const std::optional<Options> options = parseOptions(arguments);
    if (!options)
        return ExitUsage;
    // Output "-" is always CSV; any other path must end in a known extension, checked before
    // anything is read.
    const std::optional<TableFormat> outputFormat =
        options->output == QLatin1String("-") ? TableFormat::Csv : outputFormatOf(options->output);
    if (!outputFormat) {
        say(QStringLiteral("结果文件须以 .csv、.txt 或 .xlsx 结尾：%1").arg(options->output));
        return ExitUsage;
    }

    QString error;
    // The region table is read before the input is opened, so a bad table stops the run before any
    // input work.
    const std::optional<QByteArray> table = readRegionTable(options->table, &error);
    if (!table)
        return fail(error);
    const std::unique_ptr<BatchJob> job = BatchJob::open(options->input, {options->encoding}, &error);
    if (!job)
        return fail(error);
    const std::optional<ColumnLayout> layout = chooseColumns(job->firstRows(), options->columns, &error);
    if (!layout)
        return fail(error);

    WriterOptions writerOptions;
    writerOptions.format = *outputFormat;
    // The result is written in the encoding given by --encoding, else UTF-8, as the help text
    // says.
    writerOptions.encoding = options->encoding.value_or(TextEncoding::Utf8);
    writerOptions.overwrite = options->force;
    ProgressBar bar(stderr);
    RunContext context;
    context.regionTable = *table;
    // Today's date is taken once, so every row of the run is judged against the same day when
    // birth dates that lie ahead are warned about.
    context.today = clock::now().date();
    // When standard error is redirected, the progress callback stays unset and the bar is never
    // updated.
    if (::isatty(STDERR_FILENO))
        context.progress = [&bar](qint64 rows, double fraction) { bar.update(rows, fraction); };
    const std::optional<Summary> summary = job->runToFile(*layout, options->output, writerOptions, context, &error);
    // finish runs whether or not the run succeeded, before any error or summary is printed.
    bar.finish();
    if (!summary)
        return fail(error);
    // The summary goes to standard error like every other message.
    std::fputs(summary->text().toUtf8().constData(), stderr);
    return ExitRan;
}

} // namespace qivaro::batch
