#include "batch/encodingdetection.h"

#include <QList>
#include <QString>
#include <QStringDecoder>

#include <uchardet/uchardet.h>

#include <algorithm>

namespace qivaro::batch {

namespace {

bool isChineseText(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF)     // CJK unified ideographs
        || (c >= 0x3400 && c <= 0x4DBF)     // extension A
        || (c >= 0x3000 && c <= 0x303F)     // CJK punctuation
        || (c >= 0xFF00 && c <= 0xFFEF);    // full-width forms
}

qsizetype countChinese(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    return std::count_if(characters.begin(), characters.end(), [](uint c) { return isChineseText(c); });
}

QString charsetByUchardet(QByteArrayView bytes)
{
    uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, bytes.data(), size_t(bytes.size()));
    uchardet_data_end(detector);
    const QString charset = QString::fromLatin1(uchardet_get_charset(detector)).toUpper();
    uchardet_delete(detector);
    return charset;
}

} // namespace

std::optional<std::pair<TextEncoding, qsizetype>> byteOrderMark(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return std::pair(TextEncoding::Utf8, qsizetype(3));
    if (bytes.startsWith("\xFF\xFE"))
        return std::pair(TextEncoding::Utf16Le, qsizetype(2));
    if (bytes.startsWith("\xFE\xFF"))
        return std::pair(TextEncoding::Utf16Be, qsizetype(2));
    return std::nullopt;
}

std::optional<TextEncoding> detectEncoding(QByteArrayView start)
{
    const bool ascii = std::all_of(start.begin(), start.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii)
        return std::nullopt;
    const QString charset = charsetByUchardet(start);
    if (charset.startsWith(u"GB") || charset == u"HZ-GB-2312")
        return TextEncoding::Gb18030;

    // A character cut off at the end of start is no fault of the input.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(start);
    if (utf8.hasError())
        return TextEncoding::Gb18030;
    // Nothing beyond ASCII but a character cut off at the end: the bytes to
    // come tell.
    if (std::all_of(asUtf8.begin(), asUtf8.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return std::nullopt;
    // Valid UTF-8, which short GBK texts can be too: UTF-8 that reads as
    // Chinese is UTF-8; UTF-8 of nothing but two-byte characters (Latin
    // letters and signs, as GBK's bytes read) that reads as Chinese in
    // GB18030 is GB18030.
    if (countChinese(asUtf8) > 0)
        return TextEncoding::Utf8;
    if (std::any_of(asUtf8.begin(), asUtf8.end(), [](QChar c) { return c.unicode() >= 0x800; }))
        return TextEncoding::Utf8;
    QStringDecoder gb18030("GB18030");
    const QString asGb18030 = gb18030.decode(start);
    return !gb18030.hasError() && countChinese(asGb18030) > 0 ? TextEncoding::Gb18030 : TextEncoding::Utf8;
}

} // namespace qivaro::batch
