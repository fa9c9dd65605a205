// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

#include "ansicodepage.h"

#include <QtGlobal>

#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

#include <array>

namespace AnsiCodePage {

unsigned number()
{
    return GetACP();
}

bool isLeadByte(unsigned char byte)
{
    // Read once: the lead byte ranges as the code page describes itself,
    // pairs of first and last byte ending in a pair of zeros.
    static const std::array<bool, 256> leads = [] {
        std::array<bool, 256> table{};
        CPINFO info{};
        if (!GetCPInfo(GetACP(), &info))
            qFatal("GetCPInfo failed for code page %u", GetACP());
        for (std::size_t i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
            for (unsigned b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
                table[b] = true;
        }
        return table;
    }();
    return leads[byte];
}

std::optional<QString> character(QByteArrayView bytes)
{
    // Asked by number, not as CP_ACP, and told to refuse what the table has
    // no character for instead of giving the code page's default character.
    wchar_t units[4];
    const int count = MultiByteToWideChar(GetACP(), MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), units,
                                          int(std::size(units)));
    if (count <= 0)
        return std::nullopt;
    return QString::fromWCharArray(units, count);
}

} // namespace AnsiCodePage
