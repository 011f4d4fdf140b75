// The counts of a run, as the command prints them at the end and the batch
// window charts them: every verdict, document type and warning named and
// counted, the empty cells apart.

#include "batch/summary.h"

#include <QTest>

using namespace qivaro::batch;
using qivaro::rules::NumberFault;

namespace {
NumberResult result(NumberFault fault, DocumentType type = DocumentType::None, unsigned warnings = 0)
{
    NumberResult result;
    // Marked non-empty so the result counts under its verdict; the default-built result added
    // below lands in the blank count instead.
    result.empty = false;
    result.verdict.fault = fault;
    result.type = type;
    // Warnings are bit flags: one result may carry several, and each flag is counted on its own.
    result.warnings = warnings;
    return result;
}
} // namespace

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    void namesEveryCount()
    {
        Summary summary;
        summary.add(result(NumberFault::None, DocumentType::ResidentId));
        // Two warnings on one row: this adds one to each of their counts.
        summary.add(result(NumberFault::None, DocumentType::ForeignResident, UnknownNationality | BornAfterToday));
        summary.add(result(NumberFault::CheckChar));
        summary.add(result(NumberFault::Length, DocumentType::None, StoredAsNumber));
        summary.add(NumberResult());
        summary.seconds = 1.5;

        // Two None faults give 正确 2, CheckChar and Length one each, and the default result is the
        // one blank; verdicts no result had still appear, with 0.
        QCOMPARE(summary.rowCounts(), (QList<NamedCount>{{"正确", 2},
                                                         {"号码中有非数字", 0},
                                                         {"位数不对", 1},
                                                         {"生日有误", 0},
                                                         {"校验码有误", 1},
                                                         {"空白", 1}}));
        // The total of 5 includes the blank row, and 1.5 seconds is printed with two decimals.
        QCOMPARE(summary.text(),
                 QStringLiteral("共 5 行：正确 2，号码中有非数字 0，位数不对 1，生日有误 0，校验码有误 1，空白 1\n"
                                "证件类型：居民身份证 1，港澳居民居住证 0，台湾居民居住证 0，外国人永久居留身份证 1\n"
                                "提示：单元格存为数字，已丢失位数 1，出生日期不存在 0，出生日期晚于今天 1，"
                                "代码表中没有此地区代码 0，国籍代码未知 1\n"
                                "用时 1.50 秒\n"));
    }
};

QTEST_MAIN(TestSummary)
#include "tst_summary.moc"
