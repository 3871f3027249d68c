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
    const int priority = data[0] & 1;
    QString pasted((qsizetype(size) - 1) / 2, Qt::Uninitialized);
    std::memcpy(pasted.data(), data + 1, std::size_t(pasted.size()) * 2);

    // Every byte decodes to one character and encodes back to itself.
    const std::string raw(reinterpret_cast<const char *>(data), size);
    FUZZ_CHECK(Cp1252::Encode(Cp1252::Decode(raw)) == raw);

    // Encoding never grows the text and keeps every character it can hold.
    const std::string encoded = Cp1252::Encode(pasted);
    FUZZ_CHECK(encoded.size() <= std::size_t(pasted.size()));
    const QString back = Cp1252::Decode(encoded);
    FUZZ_CHECK(back.size() == qsizetype(encoded.size()));

    // The editor takes in only what a stored line can carry, and taking it in twice changes
    // nothing more.
    const QString accepted = Cp1252::FilterInput(pasted);
    for (const QChar c : accepted)
        FUZZ_CHECK(storable(c));
    FUZZ_CHECK(Cp1252::FilterInput(accepted) == accepted);
    FUZZ_CHECK(Cp1252::Decode(Cp1252::Encode(accepted)) == accepted);

    // What the user sees is what is saved: store, then show, gives the same text and flag.
    const std::string editorBytes = Cp1252::FromEditorText(accepted);
    int flag = priority;
    const std::string stored = ConvertNote(editorBytes, true, flag);
    FUZZ_CHECK(stored.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    int shownFlag = -1;
    const std::string shown = ConvertNote(stored, false, shownFlag);
    FUZZ_CHECK(shownFlag == priority);
    FUZZ_CHECK(Cp1252::ToEditorText(shown) == accepted);
    return 0;
}
