#include "CodePage.h"

#include "NoteFormat.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Windows' ANSI code pages and the names ICU knows them by.
struct KnownCodePage
{
    int number;
    const char *converterName;
    bool twoByte; // lead bytes and trail bytes: the Japanese, Chinese and Korean ones
};

constexpr KnownCodePage KnownCodePages[] = {
        {874, "windows-874", false},   {932, "windows-932", true},    {936, "windows-936", true},
        {949, "windows-949", true},    {950, "windows-950", true},    {1250, "windows-1250", false},
        {1251, "windows-1251", false}, {1252, "windows-1252", false}, {1253, "windows-1253", false},
        {1254, "windows-1254", false}, {1255, "windows-1255", false}, {1256, "windows-1256", false},
        {1257, "windows-1257", false}, {1258, "windows-1258", false},
};

constexpr char16_t Undefined = u'\uFFFD';
// Where an undefined byte from 0xA0 up reads: a private-use character of its own, so that the
// byte goes back to the file as it was. Private-use characters are no code page's.
constexpr char16_t UndefinedByteBase = u'\uF700';
// What ICU gives for a byte it has no character for in some code pages: the SUB control.
constexpr char16_t Substitute = u'\u001A';
constexpr std::uint16_t NotHeld = 0xFFFF; // no pair starts with 0xFF
constexpr char Unencodable = '?';

bool isParagraphBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

std::optional<int> numberOf(QStringView name)
{
    for (const QLatin1StringView prefix :
         {QLatin1StringView("windows-"), QLatin1StringView("cp")}) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)) {
            name = name.sliced(prefix.size());
            break;
        }
    }
    // Only ASCII digits: no sign, no blanks, which toInt() would take.
    const bool digitsOnly = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    if (!digitsOnly || !isNumber)
        return std::nullopt;
    return number;
}

} // namespace

struct CodePage::Tables
{
    int number = 0;
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pairs; // by (lead << 8) | trail; empty in a single-byte code page
    std::vector<std::uint16_t> encoded; // by character: a byte, (lead << 8) | trail, or NotHeld
    CharacterBytes characters;
};

namespace {

// The character of a byte that the code page leaves undefined, or a lead byte without its trail
// byte: see CodePage.h.
char16_t undefinedByteCharacter(unsigned char byte)
{
    return byte < 0xA0 ? char16_t(byte) : char16_t(UndefinedByteBase + byte);
}

// The character one byte stands for on its own, by the rules in CodePage.h.
char16_t singleByteCharacter(QStringDecoder &decoder, unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    const char bytes[] = {char(byte)};
    const QString text = decoder.decode(QByteArrayView(bytes, 1));
    if (text.size() == 1 && text.front() != Undefined && text.front() != Substitute)
        return text.front().unicode();
    return undefinedByteCharacter(byte);
}

// Every pair that lead starts, each followed by a line break that parts it from the next: one
// converter call for them all, as a pair ICU refuses never takes the line break with it.
void addPairsOf(QStringDecoder &decoder, unsigned char lead, CodePage::Tables &tables)
{
    QByteArray bytes;
    for (int trail = 0x40; trail < 0xFF; ++trail)
        bytes.append(char(lead)).append(char(trail)).append('\n');
    const QString decoded = decoder.decode(bytes);
    const QStringList pieces = decoded.split(u'\n');
    for (int trail = 0x40; trail < 0xFF; ++trail) {
        const QString &piece = pieces.at(trail - 0x40);
        if (piece.size() != 1 || piece.front() == Undefined || piece.front() == Substitute)
            continue;
        if (tables.pairs.empty())
            tables.pairs.assign(0x10000, Undefined);
        tables.pairs[(lead << 8) | trail] = piece.front().unicode();
        tables.characters.addPair(lead, static_cast<unsigned char>(trail));
    }
}

// The encoding of every character the tables decode to. A character that more than one byte
// sequence decodes to (a few in the Asian code pages) takes the one the converter writes.
void fillEncoded(QStringEncoder &encoder, CodePage::Tables &tables)
{
    tables.encoded.assign(0x10000, NotHeld);
    std::vector<char16_t> twice;
    const auto add = [&](char16_t c, std::uint16_t bytes) {
        if (c == Undefined)
            return;
        if (tables.encoded[c] == NotHeld)
            tables.encoded[c] = bytes;
        else
            twice.push_back(c);
    };
    for (int byte = 0; byte < 256; ++byte)
        add(tables.single[byte], std::uint16_t(byte));
    for (std::size_t pair = 0; pair < tables.pairs.size(); ++pair)
        add(tables.pairs[pair], std::uint16_t(pair));
    for (const char16_t c : twice) {
        const QByteArray written = encoder.encode(QStringView(&c, 1));
        if (written.size() == 1 && tables.single[static_cast<unsigned char>(written[0])] == c)
            tables.encoded[c] = static_cast<unsigned char>(written[0]);
        if (written.size() == 2) {
            const std::uint16_t pair = std::uint16_t((static_cast<unsigned char>(written[0]) << 8)
                                                     | static_cast<unsigned char>(written[1]));
            if (!tables.pairs.empty() && tables.pairs[pair] == c)
                tables.encoded[c] = pair;
        }
    }
}

std::shared_ptr<const CodePage::Tables> makeTables(const KnownCodePage &known)
{
    QStringDecoder decoder(known.converterName, QStringDecoder::Flag::Stateless);
    QStringEncoder encoder(known.converterName, QStringEncoder::Flag::Stateless);
    if (!decoder.isValid() || !encoder.isValid())
        return nullptr;
    auto tables = std::make_shared<CodePage::Tables>();
    tables->number = known.number;
    for (int byte = 0; byte < 256; ++byte)
        tables->single[byte] = singleByteCharacter(decoder, static_cast<unsigned char>(byte));
    for (int lead = 0x81; lead < 0xFF && known.twoByte; ++lead) {
        // A lead byte alone is no character: the converter keeps it back, or refuses it.
        if (tables->single[lead] == undefinedByteCharacter(static_cast<unsigned char>(lead)))
            addPairsOf(decoder, static_cast<unsigned char>(lead), *tables);
    }
    for (int lead = 0x81; lead < 0xFF; ++lead) {
        if (tables->characters.lead[lead])
            tables->single[lead] = undefinedByteCharacter(static_cast<unsigned char>(lead));
    }
    fillEncoded(encoder, *tables);
    // A byte on its own that reads as a character the code page writes as a pair (0xA0 in
    // windows-950) would come back as that pair: it is undefined on its own.
    for (int byte = 0x80; byte < 256; ++byte) {
        const char16_t c = tables->single[byte];
        if (tables->encoded[c] > 0xFF && tables->encoded[c] != NotHeld) {
            tables->single[byte] = undefinedByteCharacter(static_cast<unsigned char>(byte));
            tables->encoded[tables->single[byte]] = std::uint16_t(byte);
        }
    }
    return tables;
}

// Made once for each code page, the first time it is named.
std::shared_ptr<const CodePage::Tables> tablesFor(const KnownCodePage &known)
{
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<const CodePage::Tables>> made;
    const std::lock_guard lock(mutex);
    auto &tables = made[known.number];
    if (!tables)
        tables = makeTables(known);
    return tables;
}

// The tables as plain pointers for the loops over every byte: a character written to the output
// cannot change them, so they stay in registers.
class CharacterReader
{
public:
    explicit CharacterReader(const CodePage::Tables &tables)
        : single(tables.single.data())
        , pairs(tables.pairs.data())
        , lead(tables.characters.lead.data())
        , trail(tables.characters.trail.data())
    { }

    // The character at `at` of bytes, and how many bytes it takes.
    char16_t at(std::string_view bytes, std::size_t at, std::size_t &length) const
    {
        const unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (lead[byte] && at + 1 < bytes.size()) {
            const unsigned char next = static_cast<unsigned char>(bytes[at + 1]);
            // A pair the code page leaves undefined reads as its two bytes, each on its own.
            if (trail[next] && pairs[(byte << 8) | next] != Undefined) {
                length = 2;
                return pairs[(byte << 8) | next];
            }
        }
        length = 1;
        return single[byte];
    }

private:
    const char16_t *single;
    const char16_t *pairs;
    const bool *lead;
    const bool *trail;
};

} // namespace

std::optional<CodePage> CodePage::named(QStringView name)
{
    const std::optional<int> number = numberOf(name);
    for (const KnownCodePage &known : KnownCodePages) {
        if (number == known.number) {
            if (auto tables = tablesFor(known))
                return CodePage(std::move(tables));
        }
    }
    return std::nullopt;
}

namespace {

CodePage &activeCodePage()
{
    static CodePage codePage = *CodePage::named(u"1252");
    return codePage;
}

} // namespace

const CodePage &CodePage::active()
{
    return activeCodePage();
}

void CodePage::setActive(const CodePage &codePage)
{
    activeCodePage() = codePage;
}

int CodePage::number() const
{
    return tables->number;
}

QString CodePage::name() const
{
    return QStringLiteral("windows-%1").arg(tables->number);
}

const CharacterBytes &CodePage::characterBytes() const
{
    return tables->characters;
}

bool CodePage::holds(char16_t c) const
{
    return tables->encoded[c] != NotHeld;
}

// A lead byte read on its own comes back as itself from the file; typed before a character that
// starts with a trail byte, it would make a pair, another character.
bool CodePage::standsForALeadByte(char16_t c) const
{
    const std::uint16_t encoded = tables->encoded[c];
    return encoded < 0x100 && tables->characters.lead[encoded];
}

void CodePage::appendEncoded(std::string &bytes, char16_t c) const
{
    const std::uint16_t encoded = tables->encoded[c];
    if (encoded == NotHeld)
        bytes += Unencodable;
    else if (encoded < 0x100)
        bytes += char(encoded);
    else
        bytes.append({char(encoded >> 8), char(encoded & 0xFF)});
}

QString CodePage::decode(std::string_view bytes) const
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    if (!tables->characters.hasLeadBytes()) {
        for (const char byte : bytes)
            *out++ = tables->single[static_cast<unsigned char>(byte)];
        return text;
    }
    const CharacterReader reader(*tables);
    for (std::size_t i = 0, length = 0; i < bytes.size(); i += length)
        *out++ = reader.at(bytes, i, length);
    text.truncate(out - begin);
    return text;
}

std::string CodePage::encode(QStringView text) const
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A character beyond the BMP is one character, so it becomes one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        appendEncoded(bytes, c);
    }
    return bytes;
}

QString CodePage::toEditorText(std::string_view bytes) const
{
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    const bool twoByte = tables->characters.hasLeadBytes();
    const CharacterReader reader(*tables);
    for (std::size_t i = 0, length = 1; i < bytes.size(); i += length) {
        const char byte = bytes[i];
        length = 1;
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            length = 2;
            *out++ = u'\n';
        } else if (byte == '\r') {
            *out++ = LoneCrPicture;
        } else if (byte == '\n') {
            *out++ = LoneLfPicture;
        } else if (twoByte) {
            *out++ = reader.at(bytes, i, length);
        } else {
            *out++ = tables->single[static_cast<unsigned char>(byte)];
        }
    }
    text.truncate(out - begin);
    return text;
}

std::string CodePage::toEditorBytes(QStringView text) const
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()) + std::size_t(text.count(u'\n')));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n') {
            bytes += "\r\n";
            continue;
        }
        if (c == LoneCrPicture || c == LoneLfPicture) {
            bytes += c == LoneCrPicture ? '\r' : '\n';
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        appendEncoded(bytes, c);
    }
    return bytes;
}

QString CodePage::filterInput(QStringView text) const
{
    QString accepted;
    accepted.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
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
            // A byte of every code page, so no '?'; but the stored line drops it, so the editor
            // drops it as well.
            continue;
        } else if (c == 0 || c == u'\b' || !holds(c) || standsForALeadByte(c)) {
            accepted += QLatin1Char(Unencodable);
        } else {
            accepted += QChar(c);
        }
    }
    return accepted;
}
