#include "batch/celljudgement.h"

#include "batch/regionaddresscache.h"
#include "batch/cellhygiene.h"
#include "batch/nationalities.h"
#include "rules/idrules.h"

namespace qivaro::batch {

namespace {
constexpr int NewLength = 18;

// Address, warnings and nationality of a number that passed.
void describePassedNumber(QStringView number, RegionAddressCache &addresses, const Nationalities &nationalities,
                          NumberResult &result)
{
    if (result.type == DocumentType::ForeignResident) {
        const RegionAnswer &region = addresses.region(rules::foreignIssuingProvince(number));
        result.region = &region;
        if (!region.held)
            result.warnings |= UnknownRegion;
        result.nationality = nationalities.name(rules::foreignNationalityCode(number));
        if (result.nationality.isEmpty())
            result.warnings |= UnknownNationality;
    } else if (result.type == DocumentType::Taiwan) {
        // 830000 names Taiwan as a whole; the table has no address for it.
    } else {
        const RegionAnswer &region = addresses.region(number);
        result.region = &region;
        if (!region.held)
            result.warnings |= UnknownRegion;
    }
}

// The UTF-8 bytes of the result texts that come from short lists, made once.
struct PreparedTexts {
    static constexpr int Faults = int(rules::NumberFault::CheckChar) + 1;
    QByteArray verdicts[Faults];     // by fault, but for a wrong check character
    QByteArray checkVerdicts[11];    // a wrong check character, by the right one: 0-9, x
    QByteArray types[DocumentTypeCount];
    QString sexes[2];
    QByteArray sexesUtf8[2];

    PreparedTexts()
    {
        for (int fault = 0; fault < Faults; ++fault) {
            if (rules::NumberFault(fault) != rules::NumberFault::CheckChar)
                verdicts[fault] = verdictText({rules::NumberFault(fault), {}}).toUtf8();
        }
        for (int check = 0; check < 11; ++check) {
            const QString expected = check < 10 ? QString(QChar(u'0' + check)) : QStringLiteral("x");
            checkVerdicts[check] = verdictText({rules::NumberFault::CheckChar, expected}).toUtf8();
        }
        for (int type = 0; type < DocumentTypeCount; ++type)
            types[type] = documentTypeText(DocumentType(type)).toUtf8();
        for (int digit = 0; digit < 2; ++digit) {
            sexes[digit] = rules::sexText(QChar(u'0' + digit));
            sexesUtf8[digit] = sexes[digit].toUtf8();
        }
    }

    static const PreparedTexts &get()
    {
        static const PreparedTexts texts;
        return texts;
    }

    QByteArrayView verdict(const rules::Verdict &verdict) const
    {
        if (verdict.fault != rules::NumberFault::CheckChar)
            return verdicts[int(verdict.fault)];
        const QString &expected = verdict.expectedCheckChar;
        if (expected.size() != 1)
            return {};
        if (expected.front() >= u'0' && expected.front() <= u'9')
            return checkVerdicts[expected.front().unicode() - u'0'];
        return expected.front() == u'x' ? checkVerdicts[10] : QByteArrayView();
    }

    QByteArrayView sex(const QString &sex) const
    {
        for (int digit = 0; digit < 2; ++digit) {
            if (sex == sexes[digit])
                return sexesUtf8[digit];
        }
        return {};
    }
};

void checkBirthDate(QDate date, QDate today, NumberResult &result)
{
    if (!date.isValid())
        result.warnings |= NoSuchDate;
    else if (date > today)
        result.warnings |= BornAfterToday;
}
} // namespace

NumberResult judgeCell(const Cell &cell, RegionAddressCache &addresses, const Nationalities &nationalities, QDate today)
{
    NumberResult result;
    const QString number = cleanNumberText(cell.text);
    if (number.isEmpty())
        return result;
    result.empty = false;
    if (lostDigits(cell))
        result.warnings |= StoredAsNumber;
    result.verdict = rules::checkNumber(number);
    if (!result.verdict.passed())
        return result;

    result.type = rules::documentTypeOf(number);
    result.upgraded = number.size() != NewLength;
    if (!result.upgraded) {
        // Only the check character can be a letter: X is written x.
        result.newNumber = number;
        if (number.back() == u'X')
            result.newNumber.back() = u'x';
    } else {
        result.newNumber = rules::upgradedNumber(number);
    }
    result.birthday = rules::birthdayTextOf(number);
    result.sex = rules::sexText(rules::sexDigitOf(number));
    describePassedNumber(number, addresses, nationalities, result);
    checkBirthDate(rules::birthDateOf(number), today, result);
    return result;
}

const QStringList &resultColumnNames()
{
    static const QStringList names{QStringLiteral("结果"),     QStringLiteral("新号码"),
                                   QStringLiteral("地址"),     QStringLiteral("今属地区"),
                                   QStringLiteral("出生日期"), QStringLiteral("性别"),
                                   QStringLiteral("证件类型"), QStringLiteral("提示")};
    return names;
}

ResultTexts::ResultTexts(const NumberResult &result)
{
    static const QString none;
    if (result.empty) {
        std::fill(std::begin(texts), std::end(texts), &none);
        return;
    }
    m_verdict = verdictText(result.verdict);
    m_type = documentTypeText(result.type);
    if (!result.nationality.isEmpty())
        m_type += QStringLiteral("（") + result.nationality + QStringLiteral("）");
    QStringList warnings;
    for (int bit = 0; bit < WarningCount; ++bit) {
        if (result.warnings & (1u << bit))
            warnings << warningText(Warning(1u << bit));
    }
    m_warnings = warnings.join(QStringLiteral("；"));
    const RegionAnswer *region = result.region;
    const PreparedTexts &prepared = PreparedTexts::get();
    utf8[0] = prepared.verdict(result.verdict);
    if (region) {
        utf8[2] = region->addressUtf8;
        utf8[3] = region->addressTodayUtf8;
    }
    utf8[5] = prepared.sex(result.sex);
    if (result.nationality.isEmpty())
        utf8[6] = prepared.types[int(result.type)];
    texts[0] = &m_verdict;
    texts[1] = &result.newNumber;
    texts[2] = region ? &region->address : &none;
    texts[3] = region ? &region->addressToday : &none;
    texts[4] = &result.birthday;
    texts[5] = &result.sex;
    texts[6] = &m_type;
    texts[7] = &m_warnings;
}

void appendResultTexts(const NumberResult &result, QStringList &cells)
{
    const ResultTexts results(result);
    for (const QString *text : results.texts)
        cells << *text;
}

QString verdictText(const rules::Verdict &verdict)
{
    switch (verdict.fault) {
    case rules::NumberFault::None:
        return QStringLiteral("正确");
    case rules::NumberFault::NonDigit:
        return QStringLiteral("号码中有非数字");
    case rules::NumberFault::Length:
        return QStringLiteral("位数不对");
    case rules::NumberFault::Birthday:
        return QStringLiteral("生日有误");
    case rules::NumberFault::CheckChar:
        return QStringLiteral("校验码有误，应为 ") + verdict.expectedCheckChar;
    }
    return {};
}

QString documentTypeText(DocumentType type)
{
    switch (type) {
    case DocumentType::None:
        return {};
    case DocumentType::ResidentId:
        return QStringLiteral("居民身份证");
    case DocumentType::HongKongMacao:
        return QStringLiteral("港澳居民居住证");
    case DocumentType::Taiwan:
        return QStringLiteral("台湾居民居住证");
    case DocumentType::ForeignResident:
        return QStringLiteral("外国人永久居留身份证");
    }
    return {};
}

QString warningText(Warning warning)
{
    switch (warning) {
    case StoredAsNumber:
        return QStringLiteral("单元格存为数字，已丢失位数");
    case NoSuchDate:
        return QStringLiteral("出生日期不存在");
    case BornAfterToday:
        return QStringLiteral("出生日期晚于今天");
    case UnknownRegion:
        return QStringLiteral("代码表中没有此地区代码");
    case UnknownNationality:
        return QStringLiteral("国籍代码未知");
    }
    return {};
}

} // namespace qivaro::batch
