// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The ANSI code page of a Windows test process, read through Windows' own
// conversion and code page description rather than through Qt, so that a
// test can hold the text the program shows against what Windows' table says.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace AnsiCodePage {

// The code page's number: 1252, 932, ...
unsigned number();

// Whether `byte` is the first byte of a double-byte character (never in a
// single-byte code page).
bool isLeadByte(unsigned char byte);

// What Windows' table gives the bytes of one character, or nothing when the
// code page has no character for them.
std::optional<QString> character(QByteArrayView bytes);

} // namespace AnsiCodePage
