#pragma once
// The result columns of one judged cell as the writers take them: texts with
// their bytes made beforehand, so that a row is written without encoding
// what recurs row after row.

#include "batch/celljudgement.h"
#include "batch/rowwriter.h"
#include "batch/tableformat.h"
#include "rules/idrules.h"

namespace qivaro::batch {

// The texts of the result columns for result, in order; all empty for an
// empty cell. They point at the result's own, its region's, those made once
// for all rows and those made here, so they last as long as the result and
// this object. Each comes with its bytes for output in encoding (for GBK,
// GB18030's) but a foreign resident's document type, which names the
// nationality.
class ResultTexts {
public:
    // All empty until describe().
    explicit ResultTexts(OutputEncoding encoding)
        : m_encoding(encoding)
    {
    }
    ResultTexts(const NumberResult &result, OutputEncoding encoding)
        : ResultTexts(encoding)
    {
        describe(result);
    }
    ResultTexts(const ResultTexts &) = delete;
    ResultTexts &operator=(const ResultTexts &) = delete;

    // The texts of result, in place of those before: one object serves a
    // run of rows, its cells cleared only where a result has no text.
    void describe(const NumberResult &result);

    static constexpr int Count = 8;
    TextCell cells[Count];

private:
    OutputEncoding m_encoding;
    QString m_verdict; // of a check character that is no digit and no x
    QString m_type;    // a foreign resident's, with the nationality
    // The texts of a number that passed, with their bytes in the output's encoding.
    char m_newNumberBytes[rules::NewNumberLength]; // ASCII, the same in UTF-8 and GB18030
    char16_t m_birthday[rules::BirthdayWriter<char16_t>::Room];
    char m_birthdayBytes[rules::BirthdayWriter<char>::Room];
};

} // namespace qivaro::batch
