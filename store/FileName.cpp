#include "FileName.h"

#include <cstddef>

namespace {

constexpr char16_t EscapeBase = 0xDC00; // + a byte from 0x80 to 0xFF

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point of the valid UTF-8 sequence at `at`, and its length; 0 when the bytes there are
// not one (truncated, overlong, a surrogate, beyond U+10FFFF, or a stray continuation byte).
std::size_t decodeOne(const unsigned char *at, std::size_t left, char32_t &codePoint)
{
    const unsigned char lead = at[0];
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest second byte the lead allows, and the largest, by RFC 3629's table: they rule
    // out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || at[1] < low || at[1] > high)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(at[i]))
            return 0;
        value = (value << 6) | (at[i] & 0x3F);
    }
    codePoint = value;
    return length;
}

void appendUtf8(QByteArray &out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

QString fileNameFromNative(const QByteArray &bytes)
{
    const auto *const data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto size = std::size_t(bytes.size());
    QString name;
    name.reserve(bytes.size());
    for (std::size_t at = 0; at < size;) {
        char32_t codePoint = 0;
        const std::size_t length = decodeOne(data + at, size - at, codePoint);
        if (length == 0) {
            // Only this byte is escaped: the next one may start a valid sequence.
            name += QChar(char16_t(EscapeBase + data[at]));
            ++at;
            continue;
        }
        name += QString::fromUcs4(&codePoint, 1);
        at += length;
    }
    return name;
}

QByteArray nativeFileName(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = name.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < size
            && QChar::isLowSurrogate(name.at(i + 1).unicode())) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, name.at(i + 1).unicode()));
            ++i;
        } else if (unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF) {
            bytes += char(unit - EscapeBase);
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

std::filesystem::path nativePath(const QString &name)
{
    return std::filesystem::path(nativeFileName(name).toStdString());
}

QString fileNameFromPath(const std::filesystem::path &path)
{
    return fileNameFromNative(QByteArray::fromStdString(path.native()));
}

QString fileTimeStamp(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}
