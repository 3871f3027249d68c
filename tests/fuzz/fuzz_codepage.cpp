// The editor's border with the note file's code page, every one of them, with arbitrary UTF-16
// text, lone surrogates included, and arbitrary note bytes.
#include "CodePage.h"
#include "FuzzCheck.h"
#include "NoteFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool storable(QChar c)
{
    const char16_t u = c.unicode();
    return u != u'\r' && u != u'\t' && u != u'\b' && u != 0 && u != char16_t(PriorityMark)
           && !c.isSurrogate() && u != QChar::LineSeparator && u != QChar::ParagraphSeparator;
}

constexpr std::array<int, 14> Numbers = {1250, 1251, 1252, 1253, 1254, 1255, 1256,
                                         1257, 1258, 874,  932,  936,  949,  950};

} // namespace

// Input: the bytes of UTF-16 text; the first byte picks the note's flag (its lowest bit) and the
// code page (the others).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool priority = data[0] & 1;
    const CodePage codePage = *CodePage::named(
            QString::number(Numbers[(data[0] >> 1) % Numbers.size()]));
    QString pasted((qsizetype(size) - 1) / 2, Qt::Uninitialized);
    std::memcpy(pasted.data(), data + 1, std::size_t(pasted.size()) * 2);

    // Bytes decode to at most one character each, and come back as the same characters: as the
    // same bytes, but where two sequences stand for one character. A lone lead byte (half a
    // character) may pair anew with the sequence Windows writes for the character after it.
    const std::string raw(reinterpret_cast<const char *>(data), size);
    const QString decoded = codePage.decode(raw);
    FUZZ_CHECK(decoded.size() <= qsizetype(raw.size()));
    const bool halfCharacter = std::any_of(decoded.begin(), decoded.end(), [&](QChar c) {
        const std::string bytes = codePage.encode(QStringView(&c, 1));
        return bytes.size() == 1
               && codePage.characterBytes().lead[static_cast<unsigned char>(bytes[0])];
    });
    if (!halfCharacter)
        FUZZ_CHECK(codePage.decode(codePage.encode(decoded)) == decoded);
    // In the single-byte code pages every byte comes back as itself.
    if (!codePage.characterBytes().hasLeadBytes())
        FUZZ_CHECK(codePage.encode(decoded) == raw);

    // Encoding takes at most two bytes a character and keeps every character it can hold.
    const std::string encoded = codePage.encode(pasted);
    FUZZ_CHECK(encoded.size() <= 2 * std::size_t(pasted.size()));
    FUZZ_CHECK(codePage.decode(encoded).size() <= qsizetype(encoded.size()));

    // The editor takes in only what a stored line can carry, and taking it in twice changes
    // nothing more.
    const QString accepted = codePage.filterInput(pasted);
    for (const QChar c : accepted)
        FUZZ_CHECK(storable(c));
    FUZZ_CHECK(codePage.filterInput(accepted) == accepted);
    FUZZ_CHECK(codePage.decode(codePage.encode(accepted)) == accepted);

    // What the user sees is what is saved: store, then show, gives the same text and flag.
    const std::string editorBytes = codePage.toEditorBytes(accepted);
    const std::string stored = toStoredLine(editorBytes, priority);
    FUZZ_CHECK(stored.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    const EditorNote shown = fromStoredLine(stored);
    FUZZ_CHECK(shown.priority == priority);
    FUZZ_CHECK(codePage.toEditorText(shown.text) == accepted);
    return 0;
}
