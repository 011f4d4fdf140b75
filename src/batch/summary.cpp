/*
 * Counts a run's number results in fixed arrays, merges the counts of parts of a run, and turns
 * them into named counts and Chinese report lines. add() files each result by fault, document type
 * and each warning bit set; operator+= sums parts field by field; rowCounts, typeCounts and
 * warningCounts feed text(), one line each.
 */
#include "batch/summary.h"

#include <bit>

namespace qivaro::batch {

namespace {
// The verdicts in report order; rowCounts gives one count for each, then the empty cells last.
constexpr std::array Faults{rules::NumberFault::None, rules::NumberFault::NonDigit, rules::NumberFault::Length,
                            rules::NumberFault::Birthday, rules::NumberFault::CheckChar};

QString faultName(rules::NumberFault fault)
{
    // The check character fault without the character it expects.
    return fault == rules::NumberFault::CheckChar ? QStringLiteral("校验码有误")
                                                  : verdictText({fault, {}});
}
} // namespace

void Summary::add(const NumberResult &result)
{
    ++rows;
    // An empty number cell counts as a row, but under no fault, type or warning.
    if (result.empty) {
        ++emptyCells;
        return;
    }
    ++byFault[size_t(result.verdict.fault)];
    upgraded += result.upgraded;
    ++byType[size_t(result.type)];
    // Each pass counts the lowest set bit's position, then clears it: warnings 0b101 count bit 0,
    // then bit 2.
    for (unsigned bits = result.warnings; bits != 0; bits &= bits - 1) // most numbers have none
        ++byWarning[size_t(std::countr_zero(bits))];
}

// Only the counts are summed; sheet, written notes and seconds stay as this summary holds them.
Summary &Summary::operator+=(const Summary &part)
{
    rows += part.rows;
    emptyCells += part.emptyCells;
    upgraded += part.upgraded;
    wideRows += part.wideRows;
    for (size_t i = 0; i < byFault.size(); ++i)
        byFault[i] += part.byFault[i];
    for (size_t i = 0; i < byWarning.size(); ++i)
        byWarning[i] += part.byWarning[i];
    for (size_t i = 0; i < byType.size(); ++i)
        byType[i] += part.byType[i];
    return *this;
}

QList<NamedCount> Summary::rowCounts() const
{
    QList<NamedCount> counts;
    for (rules::NumberFault fault : Faults)
        counts.append({faultName(fault), count(fault)});
    counts.append({QStringLiteral("空白"), emptyCells});
    return counts;
}

QList<NamedCount> Summary::typeCounts() const
{
    QList<NamedCount> counts;
    // Starts at 1, so DocumentType's value 0 is never listed.
    for (int type = 1; type < DocumentTypeCount; ++type)
        counts.append({documentTypeText(DocumentType(type)), byType[size_t(type)]});
    return counts;
}

QList<NamedCount> Summary::warningCounts() const
{
    QList<NamedCount> counts;
    // Warning bit n is the flag 1 << n, the same index add() counted it under.
    for (int bit = 0; bit < WarningCount; ++bit)
        counts.append({warningText(Warning(1u << bit)), byWarning[size_t(bit)]});
    return counts;
}

QString Summary::text() const
{
    const auto joined = [](const QList<NamedCount> &counts) {
        QStringList parts;
        for (const NamedCount &each : counts)
            parts << QStringLiteral("%1 %2").arg(each.name).arg(each.count);
        return parts.join(QStringLiteral("，"));
    };
    QString text;
    if (!sheet.isEmpty())
        text += QStringLiteral("工作表：%1\n").arg(sheet);
    text += QStringLiteral("共 %1 行：%2\n证件类型：%3\n提示：%4\n")
                .arg(rows)
                .arg(joined(rowCounts()), joined(typeCounts()), joined(warningCounts()));
    if (wideRows > 0)
        text += QStringLiteral("超出表格宽度的行 %1：多出的单元格放在结果列之后\n").arg(wideRows);
    if (written.replacedCharacters > 0)
        text += QStringLiteral("GBK 无法表示的字符 %1 个，已写为“?”（首见于第 %2 行）；要保留它们请用 gb18030 或 utf-8\n")
                    .arg(written.replacedCharacters)
                    .arg(written.firstReplacedRow);
    // Two decimals: 3.14159 seconds is shown as 3.14.
    return text + QStringLiteral("用时 %1 秒\n").arg(seconds, 0, 'f', 2);
}

} // namespace qivaro::batch
