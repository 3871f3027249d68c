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

// Editor text from note bytes: CR LF, and a lone CR or LF, become '\n'.
QString toEditorText(std::string_view bytes);
// Note bytes from editor text: '\n' becomes CR LF.
std::string fromEditorText(QStringView text);

// Typed or pasted text as the editor takes it in: every line break as '\n', TAB as a blank, '?'
// for what no stored line can carry (characters outside Windows-1252, NUL and BS), and without
// the priority mark, which the stored line drops; so that what the user sees is what is saved.
QString filterInput(QStringView text);

} // namespace Cp1252
