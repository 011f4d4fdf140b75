#include "batch/summary.h"

namespace qivaro::batch {

namespace {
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
    if (result.empty) {
        ++emptyCells;
        return;
    }
    ++byFault[size_t(result.verdict.fault)];
    ++byType[size_t(result.type)];
    for (int bit = 0; bit < WarningCount; ++bit)
        byWarning[size_t(bit)] += (result.warnings >> bit) & 1u;
}

Summary &Summary::operator+=(const Summary &part)
{
    rows += part.rows;
    emptyCells += part.emptyCells;
    for (size_t i = 0; i < byFault.size(); ++i)
        byFault[i] += part.byFault[i];
    for (size_t i = 0; i < byWarning.size(); ++i)
        byWarning[i] += part.byWarning[i];
    for (size_t i = 0; i < byType.size(); ++i)
        byType[i] += part.byType[i];
    return *this;
}

QString Summary::text() const
{
    QStringList verdicts;
    for (rules::NumberFault fault : Faults)
        verdicts << QStringLiteral("%1 %2").arg(faultName(fault)).arg(count(fault));
    QString text = QStringLiteral("共 %1 行：%2，空白 %3\n").arg(rows).arg(verdicts.join(QStringLiteral("，"))).arg(emptyCells);
    QStringList types;
    for (int type = 1; type < DocumentTypeCount; ++type)
        types << QStringLiteral("%1 %2").arg(documentTypeText(DocumentType(type))).arg(byType[size_t(type)]);
    text += QStringLiteral("证件类型：%1\n").arg(types.join(QStringLiteral("，")));
    QStringList warnings;
    for (int bit = 0; bit < WarningCount; ++bit)
        warnings << QStringLiteral("%1 %2").arg(warningText(Warning(1u << bit))).arg(byWarning[size_t(bit)]);
    text += QStringLiteral("提示：%1\n").arg(warnings.join(QStringLiteral("，")));
    text += QStringLiteral("用时 %1 秒\n").arg(seconds, 0, 'f', 2);
    return text;
}

} // namespace qivaro::batch
