#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// How the bytes of the note file's code page make characters: a lead byte followed by a trail
// byte is one character of two bytes, every other byte one on its own. A single-byte code page
// has no lead byte; the two-byte ones (Japanese, Chinese, Korean) take every trail byte from
// 0x40 up, ASCII letters and '\' among them, but never a byte of the format's own (a marker, TAB,
// BS, CR, LF).
struct CharacterBytes
{
    std::array<bool, 256> lead{};
    std::array<bool, 256> trail{};

    bool hasLeadBytes() const { return hasLeads; }

    // Marks the pair lead, trail as one character.
    void addPair(unsigned char leadByte, unsigned char trailByte)
    {
        lead[leadByte] = true;
        trail[trailByte] = true;
        hasLeads = true;
    }

    // The length of the character that starts at `at` of text: 1 or 2.
    std::size_t lengthAt(std::string_view text, std::size_t at) const
    {
        return lead[static_cast<unsigned char>(text[at])] && at + 1 < text.size()
                               && trail[static_cast<unsigned char>(text[at + 1])]
                       ? 2
                       : 1;
    }

private:
    bool hasLeads = false;
};
