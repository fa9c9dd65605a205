// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Calls into the software board for its own suites (tst_softboard*): each
// reached the way the program reaches it, through the binding's
// modHeader::WD_ functions, which load "Brenvik.dll" by its bare name
// (LD_LIBRARY_PATH or WINEPATH points at the build's software board). The
// control functions come from the same library, linked directly.
#pragma once

#include "binding/modheader.h"
#include "bindingcall.h"
#include "softboard/softboard_control.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstring>

namespace softboardcalls {

using namespace modHeader;

inline constexpr std::int32_t Handle = 1;
// What each by-reference integer and byte holds before a call, so that
// "nothing written" can be told from "zero written".
inline constexpr std::int32_t Preset = 0x5eed;
inline constexpr char MessagePreset = 'p';
inline constexpr char CodePreset = '\xee';

inline const QByteArray infoText = "Software board: simulated watchdog, no hardware attached";

// The outputs of one call, preset: each buffer all through, its margin
// included, so that a write past the part the library may use shows up.
struct Io : BindingOutputs {
    Io()
    {
        values.fill(Preset);
        for (MessageBuffer &message : messages)
            message.fill(MessagePreset);
        for (UserCode &code : codes)
            code.fill(static_cast<std::uint8_t>(CodePreset));
    }

    MessageBuffer &msg1() { return messages[0]; }
    MessageBuffer &msg2() { return messages[1]; }
    UserCode &newCode() { return codes[0]; }
    UserCode &reportedCode() { return codes[1]; }

    QList<std::int32_t> valueList() const { return {values.begin(), values.end()}; }
};

// The part of a buffer that the library may use: 257 bytes of a message
// buffer, 8 of a user code.
inline QByteArray bytesOf(const MessageBuffer &buffer)
{
    return QByteArray(buffer.data(), MessageTextBytes + 1);
}

inline QByteArray bytesOf(const UserCode &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), UserCodeBytes);
}

// The margin behind that part.
inline QByteArray marginOf(const MessageBuffer &buffer)
{
    return QByteArray(buffer.data() + MessageTextBytes + 1, OverrunMargin);
}

inline QByteArray marginOf(const UserCode &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer.data()) + UserCodeBytes, OverrunMargin);
}

inline QByteArray bytesOf(const unsigned char *bytes, std::int32_t size)
{
    return QByteArray(reinterpret_cast<const char *>(bytes), size);
}

// Puts `bytes` at the start of `buffer`.
template <typename Buffer>
void fill(Buffer &buffer, const QByteArray &bytes)
{
    std::memcpy(buffer.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// `values` followed by presets up to SOFTBOARD_MAX_VALUES: what a call that writes
// exactly `values` leaves behind.
inline QList<std::int32_t> padded(QList<std::int32_t> values)
{
    while (values.size() < SOFTBOARD_MAX_VALUES)
        values << Preset;
    return values;
}

// A message buffer holding `text` and its zero, the rest as preset.
inline QByteArray messageWith(const QByteArray &text)
{
    return (text + '\0').leftJustified(257, MessagePreset);
}

// Calls `function` through the binding with by-value `args` (the handle
// first) and the outputs in `io`.
inline std::int32_t invoke(SoftBoardFunction function, const QList<std::int32_t> &args, Io &io)
{
    std::array<std::int32_t, SOFTBOARD_MAX_ARGS> values{};
    std::copy_n(args.begin(), std::min<qsizetype>(args.size(), SOFTBOARD_MAX_ARGS), values.begin());
    std::int32_t result = 0;
    callThroughBinding(function, values, io, result);
    return result;
}

// The result of a call and what it left in the by-reference integers.
struct Answer {
    std::int32_t result;
    QList<std::int32_t> values;
};

inline Answer call(SoftBoardFunction function, const QList<std::int32_t> &args)
{
    Io io;
    const std::int32_t result = invoke(function, args, io);
    return {result, io.valueList()};
}

inline std::int32_t openBoard()
{
    std::int32_t handle = 0;
    return WD_Open(handle);
}

inline std::int32_t statusBits()
{
    return call(SOFTBOARD_WD_GetDeviceInfo, {Handle}).values[0];
}

// Everything the board reports on an open board without changing anything,
// bar the tickle count that moves at every read. (The non-volatile settings
// cannot be read without storing a value.)
inline QList<std::int32_t> boardSettings()
{
    QList<std::int32_t> settings;
    const auto read = [&settings](SoftBoardFunction function, const QList<std::int32_t> &args, qsizetype count) {
        const Answer answer = call(function, args);
        settings << answer.result << answer.values.first(count);
    };
    read(SOFTBOARD_WD_GetComPortNum, {Handle}, 1);
    read(SOFTBOARD_WD_GetPowerOnDlyTimes, {Handle}, 2);
    read(SOFTBOARD_WD_GetWdogTimes, {Handle}, 4);
    read(SOFTBOARD_WD_GetResetCount, {Handle, 1}, 1);
    read(SOFTBOARD_WD_GetBuzzer, {Handle}, 2);
    read(SOFTBOARD_WD_GetSetPowerModule, {Handle, 0}, 1);
    read(SOFTBOARD_WD_GetDeviceInfo, {Handle}, 1); // status bits
    return settings;
}

inline SoftBoardAnswer valueAnswer(std::int32_t value)
{
    SoftBoardAnswer answer{};
    answer.valueMode[0] = SOFTBOARD_OUTPUT_SCRIPTED;
    answer.value[0] = value;
    return answer;
}

inline SoftBoardCall traceEntry(std::int32_t index)
{
    SoftBoardCall entry{};
    if (softboard_trace_get(index, &entry) != 0)
        qWarning("no trace entry %d", index);
    return entry;
}

} // namespace softboardcalls
