#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The border between the editor, which holds Unicode, and the note file, which holds
// Windows-1252 bytes. Every byte value decodes to one character and encodes back to itself; the
// five bytes that Windows-1252 leaves undefined stand for the C1 controls of the same value.
namespace Cp1252 {

// Byte by byte, without looking at line breaks.
QString decode(std::string_view bytes);
// Character by character; anything Windows-1252 cannot hold becomes '?'.
std::string encode(QStringView text);

// A lone CR or LF in note bytes comes from a hand-made line (a lone TAB or BS in the file). It is
// no line break of the note: the editor shows it as its control picture, which nobody can type
// into a note, and it goes back to the file as it was.
inline constexpr char16_t LoneCrPicture = u'\u240D';
inline constexpr char16_t LoneLfPicture = u'\u240A';

// Editor text from note bytes: CR LF becomes '\n', a lone CR or LF its control picture.
QString toEditorText(std::string_view bytes);
// Note bytes from editor text: '\n' becomes CR LF, a control picture its lone CR or LF.
std::string toEditorBytes(QStringView text);

// Typed or pasted text as the editor takes it in: every line break as '\n', TAB as a blank, '?'
// for what no stored line can carry (characters outside Windows-1252, NUL and BS), and without
// the priority mark, which the stored line drops; so that what the user sees is what is saved.
QString filterInput(QStringView text);

} // namespace Cp1252
