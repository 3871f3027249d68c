// The editor's Windows-1252 border with arbitrary UTF-16 text, lone surrogates included.
#include "Cp1252.h"
#include "FuzzCheck.h"
#include "NoteFormat.h"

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

} // namespace

// Input: the bytes of UTF-16 text; the first byte picks the note's flag.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool priority = data[0] & 1;
    QString pasted((qsizetype(size) - 1) / 2, Qt::Uninitialized);
    std::memcpy(pasted.data(), data + 1, std::size_t(pasted.size()) * 2);

    // Every byte decodes to one character and encodes back to itself.
    const std::string raw(reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(Cp1252::encode(Cp1252::decode(raw)) == raw);

    // Encoding never grows the text and keeps every character it can hold.
    const std::string encoded = Cp1252::encode(pasted);
    FUZZ_CHECK(encoded.size() <= std::size_t(pasted.size()));
    const QString back = Cp1252::decode(encoded);
    FUZZ_CHECK(back.size() == qsizetype(encoded.size()));

    // The editor takes in only what a stored line can carry, and taking it in twice changes
    // nothing more.
    const QString accepted = Cp1252::filterInput(pasted);
    for (const QChar c : accepted)
        FUZZ_CHECK(storable(c));
    FUZZ_CHECK(Cp1252::filterInput(accepted) == accepted);
    FUZZ_CHECK(Cp1252::decode(Cp1252::encode(accepted)) == accepted);

    // What the user sees is what is saved: store, then show, gives the same text and flag.
    const std::string editorBytes = Cp1252::toEditorBytes(accepted);
    const std::string stored = toStoredLine(editorBytes, priority);
    FUZZ_CHECK(stored.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    const EditorNote shown = fromStoredLine(stored);
    FUZZ_CHECK(shown.priority == priority);
    FUZZ_CHECK(Cp1252::toEditorText(shown.text) == accepted);
    return 0;
}
