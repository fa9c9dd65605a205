// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// 8-bit text of the device library, read in the system's code page: the
// platform's conversion from 8-bit text to text, beside the loader and the
// sleep. The program hands the library no text, so only this direction is
// needed.
#pragma once

#include <string>
#include <string_view>

namespace modHeader {

// `bytes` (the library's text up to its first zero byte) as UTF-16 text.
// Nothing the library sent vanishes: a character the
// code page maps gives that character, and a byte it cannot map shows as
// U+FFFD in its place, so the text around it is kept.
// - Linux: the system's 8-bit text is UTF-8 in every locale. A well-formed
//   sequence gives its character (a leading byte order mark included); each
//   byte that starts none gives one U+FFFD.
// - Windows: the ANSI code page. When that is UTF-8 (65001), the text is read
//   as on Linux. Any other code page is read one character at a time: a lead
//   byte of the code page and the byte after it are one character, any other
//   byte is one alone (so is a lead byte that the end cuts off). A character
//   the code page has no mapping for gives one U+FFFD, and after a lead byte
//   whose pair gives nothing, the byte after it is read again as a character
//   of its own, so a letter or line break there is kept.
std::u16string textFromCodePage(std::string_view bytes);

} // namespace modHeader
