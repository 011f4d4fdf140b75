#pragma once
// What batch work says about one cell: the windows' verdict on the number,
// what the number decodes to, the kind of document it belongs to, and
// warnings that never change the verdict.

#include "batch/cell.h"
#include "rules/documenttype.h"
#include "rules/idrules.h"
#include "rules/verdict.h"

#include <QString>
#include <QStringList>

namespace qivaro::batch {

class RegionAddressCache;
class Nationalities;
struct RegionAnswer;

using rules::DocumentType;
using rules::DocumentTypeCount;

// Warnings, as bits of NumberResult::warnings.
enum Warning : unsigned {
    StoredAsNumber = 1u << 0,      // a spreadsheet kept the cell as a number and lost digits
    NoSuchDate = 1u << 1,          // the birthday passes the month and day ranges but is no date (0231)
    BornAfterToday = 1u << 2,      // the birth date lies after today
    UnknownRegion = 1u << 3,       // the table holds no record of the region (or province) code
    UnknownNationality = 1u << 4,  // iso-codes names no country with the nationality code
};
constexpr int WarningCount = 5;

struct NumberResult {
    bool empty = true; // the cell holds nothing but spaces and dashes
    rules::Verdict verdict;
    DocumentType type = DocumentType::None;
    unsigned warnings = 0;
    bool upgraded = false; // the new number was made from a valid 15-digit number
    // The address and where its area belongs today, from the cache that
    // judged the number, which must outlive the result; null for Taiwan's
    // numbers and those that failed.
    const RegionAnswer *region = nullptr;
    // Of a number that passed, kept in the result itself, as a million are
    // judged: the 18-character form, check character in lower case (its
    // birthday is the number's); the sex.
    char16_t newNumber[rules::NewNumberLength] = {};
    rules::Sex sex = rules::Sex::Female;
    QString nationality; // of a foreign resident, in Chinese

    bool passed() const { return !empty && verdict.passed(); }
    QStringView newNumberText() const
    {
        return passed() ? QStringView(newNumber, rules::NewNumberLength) : QStringView();
    }
};

// The result for one cell; today decides which birth dates lie ahead.
NumberResult judgeCell(const Cell &cell, RegionAddressCache &addresses, const Nationalities &nationalities,
                       rules::CalendarDay today);

// The names of the result columns, in order.
const QStringList &resultColumnNames();

// The texts that name a verdict, a document type and a warning in the result
// columns and the summary.
QString verdictText(const rules::Verdict &verdict);
QString documentTypeText(DocumentType type);
QString warningText(Warning warning);

} // namespace qivaro::batch
