// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Scripting the software board from a test and reading back what it saw.
#pragma once

#include "softboard/softboard_control.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace softboard {

// One scripted answer, built up piece by piece; unnamed pieces stay the
// board's own.
class Answer
{
public:
    Answer &result(std::int32_t code);
    Answer &value(int index, std::int32_t written);
    Answer &untouched(int index);
    // Leaves every integer output and buffer as the caller preset it.
    Answer &nothingWritten();
    Answer &bytes(int buffer, const QByteArray &written);
    // Writes `count` bytes of `byte` right behind the end of each buffer.
    Answer &overrun(int count, unsigned char byte);

    const SoftBoardAnswer *raw() const { return &m_raw; }

private:
    SoftBoardAnswer m_raw{};
};

void reset();
void next(SoftBoardFunction function, const Answer &answer);
void every(SoftBoardFunction function, const Answer &answer);

// Runs `action` at the start of every call of `function` while it lives.
class OnCall
{
public:
    OnCall(SoftBoardFunction function, std::function<void()> action);
    ~OnCall();
    Q_DISABLE_COPY_MOVE(OnCall)

private:
    SoftBoardFunction m_function;
    std::function<void()> m_action;
};

std::vector<SoftBoardCall> trace();
std::vector<SoftBoardCall> callsOf(SoftBoardFunction function);
// The names of the functions called since the last reset, oldest first.
QStringList calledFunctions();
QString name(SoftBoardFunction function);
QStringList names(const std::vector<SoftBoardCall> &calls);

// What one call brought with it: by-value arguments (the handle first), the
// presets of its by-reference integers, and byte buffer `buffer`.
QList<int> argsOf(const SoftBoardCall &call);
QList<int> presetsOf(const SoftBoardCall &call);
QByteArray bufferOf(const SoftBoardCall &call, int buffer);

} // namespace softboard

Q_DECLARE_METATYPE(softboard::Answer)
Q_DECLARE_METATYPE(SoftBoardFunction)
