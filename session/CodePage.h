#pragma once

#include "CharacterBytes.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The border between the editor, which holds Unicode, and the note file, which holds the bytes
// of a Windows ANSI code page: windows-1250 to 1258, 874, and the two-byte 932 (Japanese), 936
// (simplified Chinese), 949 (Korean) and 950 (traditional Chinese).
//
// The tables are made once from Qt's converters (ICU). Windows' rules stand where ICU's differ:
// the bytes below 0x80 are ASCII in every code page (ICU's Shift_JIS swaps 0x1A, 0x1C and 0x7F),
// and a byte 0x80-0x9F that the code page leaves undefined stands for the C1 control of its own
// value. No byte is ever lost: any other undefined byte, and a lead byte without a trail byte,
// reads as the private-use character U+F700 plus its value, and a pair the code page leaves
// undefined as its two bytes, each on its own; each goes back to the file as it was. A defined
// character never splits: a lead byte and its trail byte are one character.
class CodePage
{
public:
    // The code page by its number ("1251"), or Windows' name of it ("windows-1251", "cp1251"),
    // in any case; nothing for any other name.
    [[nodiscard]] static std::optional<CodePage> named(QStringView name);
    // The code page of the note file for the whole program: windows-1252 until set.
    [[nodiscard]] static const CodePage &active();
    static void setActive(const CodePage &codePage);

    int number() const;
    QString name() const; // "windows-1251"
    const CharacterBytes &characterBytes() const;

    // Every byte or pair as its character, without looking at line breaks.
    QString decode(std::string_view bytes) const;
    // Character by character; anything the code page cannot hold becomes '?'.
    std::string encode(QStringView text) const;
    // Whether the code page holds the character c (a character beyond the BMP it never holds).
    bool holds(char16_t c) const;

    // Editor text from note bytes: CR LF becomes '\n', a lone CR or LF its control picture.
    QString toEditorText(std::string_view bytes) const;
    // Note bytes from editor text: '\n' becomes CR LF, a control picture its lone CR or LF.
    std::string toEditorBytes(QStringView text) const;

    // Typed or pasted text as the editor takes it in: every line break as '\n', TAB as a blank,
    // '?' for what no stored line can carry (characters outside the code page, NUL and BS), and
    // without the priority mark, which the stored line drops; so that what the user sees is what
    // is saved.
    QString filterInput(QStringView text) const;

    // A lone CR or LF in note bytes comes from a hand-made line (a lone TAB or BS in the file). It
    // is no line break of the note: the editor shows it as its control picture, which nobody can
    // type into a note, and it goes back to the file as it was.
    static constexpr char16_t LoneCrPicture = u'\u240D';
    static constexpr char16_t LoneLfPicture = u'\u240A';

    struct Tables;

private:
    explicit CodePage(std::shared_ptr<const Tables> tables) : tables(std::move(tables)) { }

    void appendEncoded(std::string &bytes, char16_t c) const;
    bool standsForALeadByte(char16_t c) const;

    std::shared_ptr<const Tables> tables;
};
