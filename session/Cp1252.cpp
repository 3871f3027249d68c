/*
 * Converts note text between Windows-1252 bytes and UTF-16 through one 256-entry table. Decoding
 * indexes the table by byte; encoding passes ASCII and 0xA0-0xFF through unchanged and searches
 * the 32 entries between them. The editor conversions add line-break handling to the same mapping,
 * and input filtering sends ordinary characters through encoding and back, so a loss shows at once
 * as '?'. The tables are constant, so calls share no changing state and need no order.
 */
#include "Cp1252.h"

#include "NoteFormat.h"

#include <algorithm>
#include <array>

namespace {

// 0x80-0x9F; the undefined 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own value.
constexpr std::array<char16_t, 32> HighControls = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = char16_t(byte);
    // Overwrites the identity values just set for 0x80-0x9F, so this loop must come second.
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = HighControls[i];
    return table;
}
constexpr std::array<char16_t, 256> DecodeTable = makeDecodeTable();

constexpr char Unencodable = '?';

// The inverse of the table for one UTF-16 unit. U+2122 is entry 25 of HighControls, so it becomes
// 0x80 + 25 = 0x99; U+0081 finds itself and stays 0x81, but U+0080 is not in the list and becomes
// '?'.
char encoded(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    const auto found = std::find(HighControls.begin(), HighControls.end(), c);
    return found == HighControls.end() ? Unencodable : char(0x80 + (found - HighControls.begin()));
}

bool isParagraphBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

namespace Cp1252 {

QString decode(std::string_view bytes)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    // The cast matters where char is signed: byte 0x80 would otherwise be a negative index.
    for (const char byte : bytes)
        *out++ = DecodeTable[static_cast<unsigned char>(byte)];
    return text;
}

std::string encode(QStringView text)
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A character beyond the BMP is one character, so it becomes one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes += encoded(c);
    }
    return bytes;
}

QString toEditorText(std::string_view bytes)
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
            *out++ = u'\n';
        } else if (byte == '\r') {
            *out++ = LoneCrPicture;
        } else if (byte == '\n') {
            *out++ = LoneLfPicture;
        } else {
            *out++ = DecodeTable[static_cast<unsigned char>(byte)];
        }
    }
    // Each CR LF pair filled one place for two bytes, so the tail is still uninitialized: "a\r\nb"
    // has 4 bytes but 3 characters.
    text.truncate(out - begin);
    return text;
}

std::string toEditorBytes(QStringView text)
{
    std::string bytes;
    // One extra byte for each '\n', which grows to two.
    bytes.reserve(std::size_t(text.size()) + std::size_t(text.count(u'\n')));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n') {
            bytes += "\r\n";
            continue;
        }
        // Must come before encoded(), which would turn both pictures into '?'.
        if (c == LoneCrPicture || c == LoneLfPicture) {
            bytes += c == LoneCrPicture ? '\r' : '\n';
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes += encoded(c);
    }
    return bytes;
}

QString filterInput(QStringView text)
{
    QString accepted;
    accepted.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Breaks and TAB are tested first because encoded() would let them through as ASCII. CR LF
        // counts as one break.
        if (isParagraphBreak(c)) {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            accepted += u'\n';
        } else if (c == u'\t') {
            accepted += u' ';
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()
                   && text[i + 1].isLowSurrogate()) {
            ++i;
            accepted += QLatin1Char(Unencodable);
        } else if (c == PriorityMark) {
            // A Windows-1252 byte, so no '?'; but the stored line drops it, so the editor drops it
            // as well.
            continue;
        } else if (c == 0 || c == u'\b') {
            accepted += QLatin1Char(Unencodable);
        } else {
            // A pasted control picture or an unpaired surrogate ends here as '?', so input cannot
            // pass for a lone CR or LF.
            accepted += QChar(DecodeTable[static_cast<unsigned char>(encoded(c))]);
        }
    }
    return accepted;
}

} // namespace Cp1252
