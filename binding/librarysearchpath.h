// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The library search path without its empty entries.
//
// The Linux loader splits LD_LIBRARY_PATH at ':' and ';' and reads an empty
// entry (a leading, trailing or doubled separator) as the working folder. A
// path as common as "/opt/maker/lib:" (made by prepending to an unset
// variable) would so load a Brenvik.dll from wherever the program is started.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace modHeader {

// The entries of `path` that are not empty, in their order, joined with ':';
// nothing when `path` has no empty entry (an empty `path` is no search path
// at all, so it has none). Every entry that is written out keeps its meaning,
// "." and relative folders included.
inline std::optional<std::string> libraryPathWithoutEmptyEntries(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    std::string kept;
    bool hadEmptyEntry = false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of(":;", start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end == start) {
            hadEmptyEntry = true;
        } else {
            if (!kept.empty())
                kept += ':';
            kept += path.substr(start, end - start);
        }
        start = end + 1;
    }
    if (!hadEmptyEntry)
        return std::nullopt;
    return kept;
}

} // namespace modHeader
