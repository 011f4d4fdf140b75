/*
 * Renders a number through a spreadsheet format code in stages. formatNumber picks the section for
 * the value's sign (sectionsOf) and splits it into literal and code pieces (piecesOf). It then
 * either treats the number as a date serial and fills in date and time parts (isDateCode,
 * formatDate), or formats it as a plain number placed among the literals (formatPlain).
 * builtInNumberFormat supplies codes for workbook format numbers that carry none of their own.
 */
#include "batch/numberformat.h"

#include <QDateTime>
#include <QList>

#include <cmath>

namespace qivaro::batch {

namespace {

// A run of literal text, or of code characters merged together such as yyyy or #,##0.00.
struct Piece {
    bool literal = false;
    QString text;
};

// The sections of a code, split at semicolons outside quotation marks.
QStringList sectionsOf(const QString &code)
{
    // Starting with one empty section, an empty code still yields one section.
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // The quote itself stays in the section for piecesOf to read.
        if (c == u'"')
            quoted = !quoted;
        // A backslash and its next character stay together, so an escaped semicolon or quote
        // neither splits the code nor toggles quoting.
        if (c == u'\\' && i + 1 < code.size()) {
            sections.last() += c;
            sections.last() += code[++i];
            continue;
        }
        // Example: 0.0;(0.0) gives the sections 0.0 and (0.0), while a semicolon inside quotation
        // marks splits nothing.
        if (c == u';' && !quoted)
            sections.append(QString());
        else
            sections.last() += c;
    }
    return sections;
}

bool isCodeCharacter(QChar c)
{
    // Characters outside this set, such as -, /, : or a space, fall into literal pieces.
    static const QString codes = QStringLiteral("0#?.,%Ee@yYmMdDhHsSaAbBgG");
    return codes.contains(c);
}

// The pieces of one section: literal text, and the characters that stand
// for parts of the number or date.
QList<Piece> piecesOf(const QString &section)
{
    QList<Piece> pieces;
    // Appends to the last piece when it is of the same kind, so adjacent code characters form one
    // piece and formatDate can find its runs.
    const auto add = [&](bool literal, const QString &text) {
        if (!pieces.isEmpty() && pieces.last().literal == literal)
            pieces.last().text += text;
        else
            pieces.append({literal, text});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const QStringView rest = QStringView(section).sliced(i);
        if (c == u'"') {
            // An unclosed quotation mark takes the rest of the section as literal text.
            const qsizetype end = section.indexOf(u'"', i + 1);
            add(true, section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1));
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            add(true, section[++i]);
        } else if (c == u'_' && i + 1 < section.size()) {
            add(true, QStringLiteral(" "));
            ++i;
        } else if (c == u'*' && i + 1 < section.size()) {
            ++i; // fills the column: nothing in text
        } else if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i);
            const QString inside = section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
            // Keeps the symbol before the first '-', so [$¥-804] shows ¥.
            if (inside.startsWith(u'$')) // currency: [$¥-804]
                add(true, inside.mid(1).section(u'-', 0, 0));
            else if (!inside.isEmpty() && QStringLiteral("hHmMsS").contains(inside[0]))
                add(false, inside); // elapsed time
            // colours, conditions and locales show nothing
        } else if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive) || rest.startsWith(u"上午/下午")) {
            add(false, rest.first(rest.startsWith(u"上午/下午") ? 5 : 5).toString());
            // Four here plus the loop's own increment step over the whole five-character marker.
            i += 4;
        } else if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
            add(false, rest.first(3).toString());
            i += 2;
        } else if (rest.startsWith(u"General", Qt::CaseInsensitive)) {
            add(false, QStringLiteral("General"));
            i += 6;
        } else if ((c == u'+' || c == u'-') && i > 0 && (section[i - 1] == u'E' || section[i - 1] == u'e')) {
            add(false, c);
        } else {
            add(!isCodeCharacter(c), c);
        }
    }
    return pieces;
}

bool isDateCode(const QList<Piece> &pieces)
{
    for (const Piece &piece : pieces) {
        if (piece.literal)
            continue;
        for (const QChar c : piece.text) {
            // Any year, day, hour, second or weekday letter, or the first character of the Chinese
            // morning/afternoon marker, marks a date code.
            if (QStringLiteral("yYdDhHsSaA").contains(c) || c == u'上')
                return true;
        }
        // m alone is ambiguous, so it counts only in a piece without 0 or #: in 0.0m the m is
        // merged into one piece with the zeros and the code stays numeric.
        if ((piece.text.contains(u'm') || piece.text.contains(u'M')) && !piece.text.contains(u'0')
            && !piece.text.contains(u'#'))
            return true;
    }
    return false;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

QString formatDate(double value, const QList<Piece> &pieces, bool date1904)
{
    // Splits the value into whole days and the fraction in seconds. Rounding can reach 86400:
    // 0.9999999 gives 86400 seconds, which is carried into the next day as 00:00:00.
    double days = std::floor(value);
    qint64 seconds = std::llround((value - days) * 86400.0);
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    // Workbooks of 1900 count a 29 February 1900 that never was.
    const QDate base = date1904 ? QDate(1904, 1, 1) : days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // Serial 1 is 1900-01-01, 59 and 60 both show 1900-02-28, 61 is 1900-03-01 and 14611 is
    // 1940-01-01; with date1904, serial 0 is 1904-01-01.
    const QDate date = base.addDays(qint64(days));
    const int hour = int(seconds / 3600);
    const int minute = int(seconds / 60 % 60);
    const int second = int(seconds % 60);

    // The date parts in order: runs of one letter.
    struct Part {
        bool literal;
        QString text;
    };
    QList<Part> parts;
    bool twelveHours = false;
    // Splits code pieces into runs of one letter, so yyyy/m/d yields yyyy, m and d with literal
    // slashes between. twelveHours is settled for the whole code before any part is shown, so an h
    // before AM/PM is already converted.
    for (const Piece &piece : pieces) {
        if (piece.literal) {
            parts.append({true, piece.text});
            continue;
        }
        for (qsizetype i = 0; i < piece.text.size();) {
            const QStringView rest = QStringView(piece.text).sliced(i);
            qsizetype length = 1;
            if (rest.startsWith(u"AM/PM", Qt::CaseInsensitive) || rest.startsWith(u"上午/下午")) {
                length = 5;
                twelveHours = true;
            } else if (rest.startsWith(u"A/P", Qt::CaseInsensitive)) {
                length = 3;
                twelveHours = true;
            } else {
                // Case is ignored, so Mm counts as one run.
                while (length < rest.size() && rest[length].toLower() == rest[0].toLower())
                    ++length;
            }
            parts.append({false, rest.first(length).toString()});
            i += length;
        }
    }
    static const char *const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    static const char *const DayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static const QString ChineseDays = QStringLiteral("一二三四五六日");
    QString text;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Part &part = parts[i];
        if (part.literal) {
            text += part.text;
            continue;
        }
        const QChar kind = part.text[0].toLower();
        const qsizetype n = part.text.size();
        // m is minutes after an hour or before a second.
        const auto isMinute = [&] {
            // Looking back, further m runs are passed over and any other kind ends the search;
            // looking forward, only the next code part counts. So h:mm and mm:ss give minutes,
            // while yyyy/m/d gives a month.
            for (qsizetype j = i - 1; j >= 0; --j) {
                if (parts[j].literal)
                    continue;
                const QChar k = parts[j].text[0].toLower();
                if (k == u'h')
                    return true;
                if (k != u'm')
                    break;
            }
            for (qsizetype j = i + 1; j < parts.size(); ++j) {
                if (parts[j].literal)
                    continue;
                return parts[j].text[0].toLower() == u's';
            }
            return false;
        };
        if (part.text.startsWith(u"上午/下午"))
            text += hour < 12 ? QStringLiteral("上午") : QStringLiteral("下午");
        else if (part.text.size() == 5 && part.text[2] == u'/')
            text += hour < 12 ? part.text.first(2) : part.text.sliced(3);
        else if (part.text.size() == 3 && part.text[1] == u'/')
            text += hour < 12 ? part.text.first(1) : part.text.sliced(2);
        else if (kind == u'y')
            text += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
        else if (kind == u'm' && (n <= 2 && isMinute()))
            text += n == 1 ? QString::number(minute) : twoDigits(minute);
        else if (kind == u'm')
            text += n == 1   ? QString::number(date.month())
                : n == 2     ? twoDigits(date.month())
                : n == 3     ? QString::fromLatin1(MonthNames[date.month() - 1]).left(3)
                : n == 5     ? QString::fromLatin1(MonthNames[date.month() - 1]).left(1)
                             : QString::fromLatin1(MonthNames[date.month() - 1]);
        else if (kind == u'd')
            text += n == 1   ? QString::number(date.day())
                : n == 2     ? twoDigits(date.day())
                : n == 3     ? QString::fromLatin1(DayNames[date.dayOfWeek() - 1]).left(3)
                             : QString::fromLatin1(DayNames[date.dayOfWeek() - 1]);
        else if (kind == u'a')
            text += (n >= 4 ? QStringLiteral("星期") : QString()) + ChineseDays[date.dayOfWeek() - 1];
        else if (kind == u'h') {
            // In twelve-hour form, hours 0 and 12 both show 12, and 13 shows 1.
            const int shown = twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            text += n == 1 ? QString::number(shown) : twoDigits(shown);
        } else if (kind == u's')
            text += n == 1 ? QString::number(second) : twoDigits(second);
        else
            text += part.text;
    }
    return text;
}

// Groups of three digits, separated by commas.
QString grouped(const QString &digits)
{
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits left, counting
        // itself: 1234567 gives 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += u',';
        text += digits[i];
    }
    return text;
}

QString formatPlain(double value, const QList<Piece> &pieces)
{
    QString code;
    for (const Piece &piece : pieces) {
        if (!piece.literal)
            code += piece.text;
    }
    // These codes get up to 15 significant digits and no further layout.
    if (code.contains(QLatin1String("General"), Qt::CaseInsensitive) || code == u"@" || code.contains(u'/'))
        return QString::number(value, 'g', 15);
    for (const QChar c : code) {
        // Each percent sign scales the value by 100; the signs themselves are printed again when
        // the pieces are joined.
        if (c == u'%')
            value *= 100;
    }
    const qsizetype exponentAt = code.indexOf(u'E', 0, Qt::CaseInsensitive);
    const QString mantissa = exponentAt < 0 ? code : code.first(exponentAt);
    const qsizetype point = mantissa.indexOf(u'.');
    const QString integerCode = point < 0 ? mantissa : mantissa.first(point);
    const QString fractionCode = point < 0 ? QString() : mantissa.sliced(point + 1);
    const auto count = [](const QString &s, const QString &of) {
        return std::count_if(s.begin(), s.end(), [&](QChar c) { return of.contains(c); });
    };
    // decimals counts the places written after the point, minDecimals those that must show (0 or
    // ?), and minDigits the required integer digits. 0.00 gives 2, 2 and 1, and #,##0.## gives 2,
    // 0 and 1.
    const int decimals = int(count(fractionCode, QStringLiteral("0#?")));
    const int minDecimals = int(count(fractionCode, QStringLiteral("0?")));
    const int minDigits = int(count(integerCode, QStringLiteral("0?")));
    // Commas after the last digit divide by a thousand each; between digits they group.
    qsizetype lastDigit = -1;
    for (qsizetype i = 0; i < integerCode.size(); ++i) {
        if (QStringLiteral("0#?").contains(integerCode[i]))
            lastDigit = i;
    }
    // Example: #,##0, shows 1234567 as 1,235, since the trailing comma divides by 1000 and the
    // inner one groups.
    for (qsizetype i = lastDigit + 1; i < integerCode.size(); ++i) {
        if (integerCode[i] == u',')
            value /= 1000;
    }
    // Only commas before the last digit place count as grouping.
    const bool grouping = integerCode.first(qMax<qsizetype>(0, lastDigit)).contains(u',');

    QString number;
    if (exponentAt >= 0) {
        // Exponent digits are the zeros after E, with at least one: 12345 under 0.00E+00 gives
        // 1.23E+04. The E keeps the code's case, and '-' is written only for a negative exponent.
        const int exponentDigits = int(count(code.sliced(exponentAt), QStringLiteral("0")));
        number = QString::number(value, 'E', decimals);
        const qsizetype e = number.indexOf(u'E');
        const int exponent = number.sliced(e + 1).toInt();
        number = number.first(e) + code[exponentAt] + (exponent < 0 ? u'-' : u'+')
            + QString::number(std::abs(exponent)).rightJustified(qMax(1, exponentDigits), u'0');
    } else {
        number = QString::number(value, 'f', decimals);
        QString integerPart = number.section(u'.', 0, 0);
        QString fraction = number.section(u'.', 1);
        // Optional # places drop their trailing zeros, so 2.50 under 0.0# shows 2.5, while
        // required 0 places stay.
        while (fraction.size() > minDecimals && fraction.endsWith(u'0'))
            fraction.chop(1);
        // A lone 0 before the point is dropped when the code asks for no integer digit, so 0.5
        // under #.00 shows .50.
        if (integerPart == u"0" && minDigits == 0)
            integerPart.clear();
        integerPart = integerPart.rightJustified(minDigits, u'0');
        if (grouping)
            integerPart = grouped(integerPart);
        // The point shows when the code has one and fraction digits remain, or when the code has
        // no fraction places at all.
        number = integerPart + (point >= 0 && (!fraction.isEmpty() || decimals == 0) ? QStringLiteral(".") + fraction : QString());
        // When every fraction place was optional and all were dropped, the point still stands: 3
        // under 0.## gives 3. with its point.
        if (point >= 0 && fraction.isEmpty() && decimals > 0 && minDecimals == 0)
            number = integerPart + u'.';
    }

    QString text;
    bool placed = false;
    // The number goes where the first code piece stands and literals keep their places, with the
    // percent signs of every code piece following the number: 1234 under (#,##0) gives (1,234).
    for (const Piece &piece : pieces) {
        if (piece.literal) {
            text += piece.text;
        } else {
            if (!placed) {
                text += number;
                placed = true;
            }
            for (const QChar c : piece.text) {
                if (c == u'%')
                    text += c;
            }
        }
    }
    return text;
}

} // namespace

QString builtInNumberFormat(int id)
{
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5: return QStringLiteral("¥#,##0;¥\\-#,##0");
    case 6: return QStringLiteral("¥#,##0;[Red]¥\\-#,##0");
    case 7: return QStringLiteral("¥#,##0.00;¥\\-#,##0.00");
    case 8: return QStringLiteral("¥#,##0.00;[Red]¥\\-#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?" "?/?" "?");
    case 14: return QStringLiteral("yyyy/m/d");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("yyyy/m/d h:mm");
    // Several workbook numbers share one Chinese date or time code.
    case 27: case 36: case 50: case 52: case 57:
        return QStringLiteral("yyyy\"年\"m\"月\"");
    case 28: case 29: case 51: case 53: case 54: case 58:
        return QStringLiteral("m\"月\"d\"日\"");
    case 30: return QStringLiteral("m-d-yy");
    case 31: return QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");
    case 32: return QStringLiteral("h\"时\"mm\"分\"");
    case 33: return QStringLiteral("h\"时\"mm\"分\"ss\"秒\"");
    case 34: case 55: return QStringLiteral("上午/下午h\"时\"mm\"分\"");
    case 35: case 56: return QStringLiteral("上午/下午h\"时\"mm\"分\"ss\"秒\"");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    // General (0) and numbers without a known code return empty, which NumberFormats::show treats
    // as General.
    default: return {};
    }
}

QString formatNumber(double value, const QString &code, bool date1904)
{
    const QStringList sections = sectionsOf(code);
    QString section = sections[0];
    bool minus = false;
    // A negative value with a non-empty second section uses that section with the sign removed:
    // -1234 under #,##0;(#,##0) gives (1,234).
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        value = -value; // the section shows the sign itself, if at all
    } else if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    } else if (value < 0) {
        minus = true;
        value = -value;
    }
    const QList<Piece> pieces = piecesOf(section);
    if (isDateCode(pieces)) {
        // Dates run from day 0 to 9999-12-31; a spreadsheet shows no date
        // for a number outside, nor shall this.
        const double serial = minus ? -value : value;
        if (!(serial >= 0 && serial < 2958466))
            return QString::number(serial, 'g', 15);
        return formatDate(serial, pieces, date1904);
    }
    const QString text = formatPlain(value, pieces);
    return minus ? u'-' + text : text;
}

} // namespace qivaro::batch
