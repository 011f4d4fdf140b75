/*
 * Turns the command's arguments into one batch run and an exit status. parseOptions reads the
 * arguments with Qt's parser, maps the names of delimiters and encodings through valueNamed, and
 * says in Chinese what is wrong. runCommandLine then checks the output's format, reads the region
 * table, opens the job, chooses the columns from the job's first rows and runs it to the output
 * file, drawing a progress bar only when standard error is a terminal. Messages and the summary go
 * to standard error; only the help and the version go to standard output.
 */
#include "app/commandline.h"

#include "app/progressbar.h"
#include "batch/batchjob.h"
#include "common/clock.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>
#include <initializer_list>
#include <utility>
#include <unistd.h>

namespace qivaro::app {

using namespace batch;

namespace {
// The line is turned into UTF-8 bytes before it is written, so the Chinese messages reach standard
// error as UTF-8.
void say(const QString &line)
{
    std::fputs((QStringLiteral("qivaro-batch: ") + line + u'\n').toUtf8().constData(), stderr);
}

// What one run takes from the arguments; columns and reader keep their own defaults for whatever
// no option sets.
struct Options {
    QString input;
    QString output;
    bool force = false;
    ColumnChoice columns;
    ReaderOptions reader;
    OutputEncoding encoding = OutputEncoding::Utf8;
    QString table;
};

// The help, in Chinese throughout.
const char HelpText[] = R"(用法：qivaro-batch [选项] 输入文件
升位并校验一列身份证号码：结果列附在原表之后。不带参数运行则打开批量处理窗口。

输入文件：文本、CSV、.xlsx 或 .xls 工作簿；- 为标准输入。

选项：
  -o, --output 结果文件      结果文件（.csv、.txt 或 .xlsx）；默认在输入旁边：
                             工作簿为 输入-结果.xlsx，其余为 输入-结果.csv
  --force                    覆盖已有的结果文件（从不覆盖输入文件本身）
  --column 标题|列号         号码所在的列：标题，或从 1 起的列号
  --header, --no-header      第一行是 / 不是标题（默认自动判断）
  --sheet 名称|序号          工作簿中要读的工作表：名称，或从 1 起的序号；
                             默认为第一个有号码列的工作表
  --delimiter 分隔符         文本和 CSV 的分隔符：comma（逗号）、tab（制表符）、
                             semicolon（分号）或 none（每行一格）；默认自动判断
  --input-encoding 编码      文本和 CSV 输入的编码：utf-8、gbk、gb18030、
                             utf-16le 或 utf-16be；默认自动识别
  --encoding 编码            CSV 和 .txt 结果的编码：utf-8（默认，CSV 带 BOM）、
                             gbk（GBK 无法表示的字符写为“?”并计数）或 gb18030
  --table 文件               地址代码库文件
  --version                  显示版本
  -h, --help                 显示本帮助

退出状态：0 处理完成；1 输入、代码库或结果无法读写；2 选项有误。
)";

// The value whose spelling name is, in any case; unset for none.
template <typename Value>
std::optional<Value> valueNamed(const QString &name, std::initializer_list<std::pair<const char *, Value>> spellings)
{
    // Compared without regard to case, so "UTF-8" and "Utf-8" both match; the first matching
    // spelling in the list wins.
    for (const auto &[spelling, value] : spellings) {
        if (name.compare(QLatin1String(spelling), Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<TextEncoding> inputEncodingNamed(const QString &name)
{
    // GBK and GB2312 are both read with the GB18030 decoder, and a plain "utf-16" is taken as
    // little-endian.
    return valueNamed<TextEncoding>(name, {{"utf-8", TextEncoding::Utf8},
                                           {"utf8", TextEncoding::Utf8},
                                           {"gbk", TextEncoding::Gb18030},
                                           {"gb18030", TextEncoding::Gb18030},
                                           {"gb2312", TextEncoding::Gb18030},
                                           {"utf-16le", TextEncoding::Utf16Le},
                                           {"utf-16", TextEncoding::Utf16Le},
                                           {"utf-16be", TextEncoding::Utf16Be}});
}

std::optional<OutputEncoding> outputEncodingNamed(const QString &name)
{
    // Unlike input, "gbk" and "gb2312" stay GBK for output, where the help says characters GBK
    // cannot hold are written as "?" and counted.
    return valueNamed<OutputEncoding>(name, {{"utf-8", OutputEncoding::Utf8},
                                             {"utf8", OutputEncoding::Utf8},
                                             {"gbk", OutputEncoding::Gbk},
                                             {"gb2312", OutputEncoding::Gbk},
                                             {"gb18030", OutputEncoding::Gb18030}});
}

std::optional<Delimiter> delimiterNamed(const QString &name)
{
    // Each delimiter is accepted by its name or as the character itself, such as "," or ";";
    // "none" has only its name.
    return valueNamed<Delimiter>(name, {{"comma", Delimiter::Comma},
                                        {",", Delimiter::Comma},
                                        {"tab", Delimiter::Tab},
                                        {"\t", Delimiter::Tab},
                                        {"semicolon", Delimiter::Semicolon},
                                        {";", Delimiter::Semicolon},
                                        {"none", Delimiter::None}});
}

// Qt's parser says what is wrong in English: an unknown option, or one
// without its value. The same in Chinese.
QString parserErrorInChinese(const QCommandLineParser &parser)
{
    // Unknown options are reported first, naming only the first of them.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("不认识的选项：%1；--help 列出选项").arg(unknown.first());
    // Otherwise the option's name is taken from between single quotes in the parser's own text;
    // without a quoted name, that whole text is shown.
    const QRegularExpressionMatch quoted = QRegularExpression(QStringLiteral("'([^']+)'")).match(parser.errorText());
    return QStringLiteral("选项 %1 缺少值").arg(quoted.hasMatch() ? quoted.captured(1) : parser.errorText());
}

// What the arguments ask for: a run with its options, the help or the
// version, or nothing that makes sense.
enum class Request { Run, Help, Version, Usage };

// Default-constructed, it asks for Request::Usage with empty options, so parseOptions returns {}
// after saying what is wrong.
struct Command {
    Request request = Request::Usage;
    Options options;
};

// The command arguments give; Request::Usage after saying what is wrong.
Command parseOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    // An empty description and a value name make the option take a value; the descriptions stay
    // empty because the help shown is HelpText, not the parser's.
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("OUTPUT"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption column(QStringLiteral("column"), QString(), QStringLiteral("NAME|NUMBER"));
    const QCommandLineOption header(QStringLiteral("header"));
    const QCommandLineOption noHeader(QStringLiteral("no-header"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), QString(), QStringLiteral("NAME|NUMBER"));
    const QCommandLineOption delimiter(QStringLiteral("delimiter"), QString(), QStringLiteral("DELIMITER"));
    const QCommandLineOption inputEncoding(QStringLiteral("input-encoding"), QString(), QStringLiteral("ENCODING"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), QString(), QStringLiteral("ENCODING"));
    const QCommandLineOption table(QStringLiteral("table"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({output, force, column, header, noHeader, sheet, delimiter, inputEncoding, encoding, table,
                       version, help});
    // parse, not process, so the parser neither prints nor exits by itself and its errors can be
    // said in Chinese.
    if (!parser.parse(arguments)) {
        say(parserErrorInChinese(parser));
        return {};
    }
    // Help and version are answered before the input file and option values are checked, so
    // "--help --delimiter x" still shows the help.
    if (parser.isSet(help))
        return {Request::Help, {}};
    if (parser.isSet(version))
        return {Request::Version, {}};
    Options options;
    // Exactly one input file; "-" counts as one.
    if (parser.positionalArguments().size() != 1) {
        say(QStringLiteral("需要一个输入文件（- 为标准输入）；--help 列出选项"));
        return {};
    }
    options.input = parser.positionalArguments().first();
    options.output = parser.isSet(output) ? parser.value(output) : defaultOutputPath(options.input);
    options.force = parser.isSet(force);
    if (parser.isSet(column))
        options.columns.column = parser.value(column);
    // Both together are a usage error; one alone sets header to true or false, and neither leaves
    // it to ColumnChoice's default.
    if (parser.isSet(header) && parser.isSet(noHeader)) {
        say(QStringLiteral("--header 与 --no-header 不能同时使用"));
        return {};
    }
    if (parser.isSet(header) || parser.isSet(noHeader))
        options.columns.header = parser.isSet(header);
    if (parser.isSet(sheet))
        options.reader.sheet = parser.value(sheet);
    if (parser.isSet(delimiter)) {
        // An unknown name leaves the optional empty, which is what the next line tests.
        options.reader.delimiter = delimiterNamed(parser.value(delimiter));
        if (!options.reader.delimiter) {
            say(QStringLiteral("不认识的分隔符：%1（可用 comma、tab、semicolon、none）").arg(parser.value(delimiter)));
            return {};
        }
    }
    if (parser.isSet(inputEncoding)) {
        options.reader.encoding = inputEncodingNamed(parser.value(inputEncoding));
        if (!options.reader.encoding) {
            say(QStringLiteral("不认识的编码：%1（可用 utf-8、gbk、gb18030、utf-16le、utf-16be）")
                    .arg(parser.value(inputEncoding)));
            return {};
        }
    }
    if (parser.isSet(encoding)) {
        // Parsed into a local first, since options.encoding is not optional and keeps UTF-8 unless
        // the name is known.
        const std::optional<OutputEncoding> named = outputEncodingNamed(parser.value(encoding));
        if (!named) {
            say(QStringLiteral("不认识的编码：%1（可用 utf-8、gbk、gb18030）").arg(parser.value(encoding)));
            return {};
        }
        options.encoding = *named;
    }
    // Empty when --table is not given, which makes readRegionTable try its own places in turn.
    options.table = parser.value(table);
    return {Request::Run, options};
}

// Reports reason and gives exit status 1.
int fail(const QString &reason)
{
    say(reason);
    return ExitFailed;
}
} // namespace

int runCommandLine(const QStringList &arguments)
{
    const Command command = parseOptions(arguments);
    switch (command.request) {
    case Request::Help:
        std::fputs(HelpText, stdout);
        return ExitRan;
    case Request::Version:
        std::fputs("qivaro-batch " QIVARO_VERSION "\n", stdout);
        return ExitRan;
    case Request::Usage:
        return ExitUsage;
    case Request::Run:
        break;
    }
    const Options &options = command.options;
    // A standard stream is always written as CSV; any other output takes its format from its name,
    // and an unknown ending is a usage error, found before anything is read.
    const std::optional<TableFormat> outputFormat =
        isStandardStream(options.output) ? TableFormat::Csv : outputFormatOf(options.output);
    if (!outputFormat) {
        say(QStringLiteral("结果文件须以 .csv、.txt 或 .xlsx 结尾：%1").arg(options.output));
        return ExitUsage;
    }

    QString error;
    // The table is read before the input is opened, so a missing table stops the run without
    // touching the input.
    const std::optional<QByteArray> table = readRegionTable(options.table, &error);
    if (!table)
        return fail(error);
    const std::unique_ptr<BatchJob> job = BatchJob::open(options.input, options.reader, &error);
    if (!job)
        return fail(error);
    // The columns are chosen from the rows the job read when it was opened.
    const std::optional<ColumnLayout> layout = chooseColumns(job->firstRows(), options.columns, &error);
    if (!layout)
        return fail(error);

    WriterOptions writerOptions;
    writerOptions.format = *outputFormat;
    writerOptions.encoding = options.encoding;
    writerOptions.overwrite = options.force;
    ProgressBar bar(stderr);
    RunContext context;
    context.regionTable = *table;
    context.nationalities = Nationalities::installed();
    context.today = clock::now().date();
    // Off a terminal progress stays empty, the bar never draws, and finish() below only flushes.
    if (::isatty(STDERR_FILENO))
        context.progress = [&bar](qint64 rows, double fraction) { bar.update(rows, fraction); };
    // runToFile takes the job as an rvalue: a job runs once.
    const std::optional<Summary> summary = std::move(*job).runToFile(*layout, options.output, writerOptions, context, &error);
    // The bar's line is cleared before the error or the summary is written, so they start on a
    // clean line.
    bar.finish();
    if (!summary)
        return fail(error);
    // The summary goes to standard error, leaving standard output to a result written there.
    std::fputs(summary->text().toUtf8().constData(), stderr);
    // Exit status 0 whatever the counts of bad or missing numbers.
    return ExitRan;
}

} // namespace qivaro::app
