// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "binding/codepagetext.h"

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace modHeader {
namespace {

constexpr char16_t replacementCharacter = u'\xFFFD';

// UTF-8 to UTF-16: a well-formed sequence gives its character (no overlong
// forms, no surrogates, nothing above U+10FFFF); each byte that starts none
// gives one U+FFFD, and decoding goes on at the next byte.
std::u16string textFromUtf8(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    const auto byteAt = [bytes](std::size_t index) { return static_cast<unsigned char>(bytes[index]); };
    std::size_t at = 0;
    while (at < bytes.size()) {
        const unsigned char lead = byteAt(at);
        std::size_t length = 1;
        char32_t point = lead;
        char32_t smallest = 0;
        if (lead >= 0x80) {
            length = 0; // no sequence starts with this byte
            if (lead >= 0xC2 && lead <= 0xDF) {
                length = 2, point = lead & 0x1Fu, smallest = 0x80;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                length = 3, point = lead & 0x0Fu, smallest = 0x800;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                length = 4, point = lead & 0x07u, smallest = 0x10000;
            }
        }
        bool wellFormed = length > 0 && length <= bytes.size() - at;
        for (std::size_t i = 1; wellFormed && i < length; ++i) {
            const unsigned char next = byteAt(at + i);
            wellFormed = (next & 0xC0u) == 0x80u;
            point = (point << 6) | (next & 0x3Fu);
        }
        wellFormed = wellFormed && point >= smallest && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        if (!wellFormed) {
            text += replacementCharacter;
            ++at;
            continue;
        }
        if (point < 0x10000) {
            text += static_cast<char16_t>(point);
        } else {
            text += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
        at += length;
    }
    return text;
}

#if defined(_WIN32)

// One character of the ANSI code page (one byte, or a lead byte and the byte
// after it) as Windows' table maps it; empty when the table has no mapping.
std::u16string characterFromAnsiCodePage(std::string_view character)
{
    wchar_t converted[4] = {};
    const int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS, character.data(),
                                           static_cast<int>(character.size()), converted, 4);
    if (length <= 0)
        return {};
    return std::u16string(converted, converted + length);
}

// A code page of one- and two-byte characters, read one character at a time.
std::u16string textFromAnsiCodePage(std::string_view bytes)
{
    std::u16string text;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const bool pair = IsDBCSLeadByte(static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size();
        const std::size_t length = pair ? 2 : 1;
        const std::u16string character = characterFromAnsiCodePage(bytes.substr(at, length));
        if (character.empty()) {
            text += replacementCharacter;
            ++at;
        } else {
            text += character;
            at += length;
        }
    }
    return text;
}

#endif

} // namespace

std::u16string textFromCodePage(std::string_view bytes)
{
#if defined(_WIN32)
    // Windows 10 and 11 can be set to use UTF-8 as the ANSI code page. UTF-8
    // names no lead bytes, so its characters of two to four bytes are read
    // as whole sequences, the same way as on Linux.
    if (GetACP() == CP_UTF8)
        return textFromUtf8(bytes);
    return textFromAnsiCodePage(bytes);
#else
    return textFromUtf8(bytes);
#endif
}

} // namespace modHeader
