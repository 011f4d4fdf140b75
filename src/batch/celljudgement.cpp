/*
 * Judges one input cell by cleaning its text, flagging a spreadsheet number that lost digits and
 * checking the number with the rules; only a number that passes gets its type, new number, sex,
 * region, nationality and birth date warnings filled in. An empty or failing cell returns early,
 * so the later fields keep NumberResult's defaults. The text functions turn a verdict, document
 * type or warning into the Chinese words shown in the result columns.
 */
#include "batch/celljudgement.h"

#include "batch/regionaddresscache.h"
#include "batch/cellhygiene.h"
#include "batch/nationalities.h"
#include "rules/idrules.h"

namespace qivaro::batch {

namespace {
// Address, warnings and nationality of a number that passed.
void describePassedNumber(QStringView number, RegionAddressCache &addresses, const Nationalities &nationalities,
                          NumberResult &result)
{
    // A foreign permanent resident's number holds its issuing province and nationality code in
    // fields of its own, so both are looked up from those parts rather than from the whole number.
    if (result.type == DocumentType::ForeignResident) {
        const RegionAnswer &region = addresses.region(rules::foreignIssuingProvince(number));
        // Holds the address of the answer the cache returned, not a copy of it.
        result.region = &region;
        if (!region.held())
            result.warnings |= UnknownRegion;
        result.nationality = nationalities.name(rules::foreignNationalityCode(number));
        if (result.nationality.isEmpty())
            result.warnings |= UnknownNationality;
    } else if (result.type == DocumentType::Taiwan) {
        // 830000 names Taiwan as a whole; the table has no address for it.
    } else {
        const RegionAnswer &region = addresses.region(number);
        result.region = &region;
        if (!region.held())
            result.warnings |= UnknownRegion;
    }
}

void checkBirthDate(rules::CalendarDay date, rules::CalendarDay today, NumberResult &result)
{
    // A date that cannot exist, such as 30 February, gets only NoSuchDate and is never compared
    // with today.
    if (!date.isDate())
        result.warnings |= NoSuchDate;
    else if (date > today)
        result.warnings |= BornAfterToday;
}
} // namespace

NumberResult judgeCell(const Cell &cell, RegionAddressCache &addresses, const Nationalities &nationalities,
                       rules::CalendarDay today)
{
    NumberResult result;
    CleaningBuffer cleaned;
    // The view points into cell.text or into cleaned, so cleaned must outlive every use of number
    // below.
    const QStringView number = cleanNumberText(cell.text, cleaned);
    // A cell that cleans to nothing returns before empty is cleared, with no verdict or warnings.
    if (number.isEmpty())
        return result;
    result.empty = false;
    // Checked on the raw cell before the verdict, so a number that then fails the rules still
    // carries this warning.
    if (lostDigits(cell))
        result.warnings |= StoredAsNumber;
    result.verdict = rules::checkNumber(number);
    if (!result.verdict.passed())
        return result;

    result.type = rules::documentTypeOf(number);
    // A passed 15-digit number is marked upgraded; newNumber gets the rules' new form either way.
    result.upgraded = number.size() != rules::NewNumberLength;
    rules::writeNewNumber(number, result.newNumber);
    result.sex = rules::sexOf(rules::sexDigitOf(number));
    describePassedNumber(number, addresses, nationalities, result);
    checkBirthDate(rules::birthDateOf(number), today, result);
    return result;
}

const QStringList &resultColumnNames()
{
    // Built once on the first call; every caller shares this one list.
    static const QStringList names{QStringLiteral("结果"),     QStringLiteral("新号码"),
                                   QStringLiteral("地址"),     QStringLiteral("今属地区"),
                                   QStringLiteral("出生日期"), QStringLiteral("性别"),
                                   QStringLiteral("证件类型"), QStringLiteral("提示")};
    return names;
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
        // Appends the check character the rules computed, so the user sees what it should be.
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
    // Takes a single flag: a value combining several warnings matches no case and gives empty
    // text.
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
