// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// The shape of every WD_ call, read from its row of the device library's
// table: which parameters are values in, values out and byte buffers, in
// parameter order, and how many bytes each buffer holds. The runner
// (softboard.h) takes a call's parameters in this shape, so a call handed
// over with other parameters does not compile; and the fixed arrays of
// softboard_control.h are checked here to fit the largest row.
#pragma once

#include "binding/devicelibrary.h"
#include "softboard/softboard_control.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace softboard {

// The size of each byte buffer of the table, by its parameter's name: a new
// buffer parameter does not compile until it has its entry here.
namespace bufferBytes {
inline constexpr std::int32_t MsgBuffer1 = WD_MESSAGE_BUFFER_BYTES;
inline constexpr std::int32_t MsgBuffer2 = WD_MESSAGE_BUFFER_BYTES;
inline constexpr std::int32_t NewCode = WD_USER_CODE_BYTES;
inline constexpr std::int32_t ReportedCode = WD_USER_CODE_BYTES;
} // namespace bufferBytes

// Where a call's parameters go in its record (SoftBoardCall): its args,
// its values or its buffers.
enum class Group { Args, Values, Buffers };

// The kinds of parameter, each with the C type the function receives.
template <typename T>
struct In {
    using Type = T;
    static constexpr Group group = Group::Args;
};
template <typename T>
struct Out {
    using Type = T *;
    static constexpr Group group = Group::Values;
};
// The board reads and writes buffers of either direction alike (a script
// may write into a buffer the caller filled), so one kind covers both.
template <typename T, std::int32_t Size>
struct Bytes {
    using Type = T *;
    static constexpr Group group = Group::Buffers;
};

// A parameter's buffer size; 0 for a value.
template <typename Kind>
inline constexpr std::int32_t bytesOf = 0;
template <typename T, std::int32_t Size>
inline constexpr std::int32_t bytesOf<Bytes<T, Size>> = Size;

// Row<SOFTBOARD_WD_x>::Kinds is that function's parameter list with each
// parameter replaced by its kind, read as the parameters of a function type:
// void(In<std::int32_t>, Out<std::int32_t>) for WD_GetComPortNum.
template <SoftBoardFunction Function>
struct Row;

// The table's parameter markers name kinds for this one expansion, and C
// parameter declarations again after it.
#pragma push_macro("WD_IN")
#pragma push_macro("WD_OUT")
#pragma push_macro("WD_IN_BYTES")
#pragma push_macro("WD_OUT_BYTES")
#undef WD_IN
#undef WD_OUT
#undef WD_IN_BYTES
#undef WD_OUT_BYTES
#define WD_IN(type, name) In<type>
#define WD_OUT(type, name) Out<type>
#define WD_IN_BYTES(type, name) Bytes<type, bufferBytes::name>
#define WD_OUT_BYTES(type, name) Bytes<type, bufferBytes::name>
#define SOFTBOARD_ROW(result, name, parameters)                                                                \
    template <>                                                                                                 \
    struct Row<SOFTBOARD_##name> {                                                                              \
        static_assert(std::is_same_v<result, std::int32_t>, "the board records 32-bit results");                \
        using Kinds = void parameters;                                                                          \
    };
WD_FUNCTIONS(SOFTBOARD_ROW)
#undef SOFTBOARD_ROW
#pragma pop_macro("WD_IN")
#pragma pop_macro("WD_OUT")
#pragma pop_macro("WD_IN_BYTES")
#pragma pop_macro("WD_OUT_BYTES")

// A byte buffer handed to the board, and how many bytes it holds.
struct Buffer {
    unsigned char *bytes = nullptr;
    std::int32_t size = 0;
};

// One call's parameters sorted by kind, each kind in parameter order. Only
// Shape::sort() fills it, from the function's row, so the counts never exceed
// the arrays.
struct CallParameters {
    std::int32_t argCount = 0;
    std::array<std::int32_t, SOFTBOARD_MAX_ARGS> args{}; // the values in; a 16-bit one widened
    std::int32_t valueCount = 0;
    std::array<std::int32_t *, SOFTBOARD_MAX_VALUES> values{}; // the values out
    std::int32_t bufferCount = 0;
    std::array<Buffer, SOFTBOARD_MAX_BUFFERS> buffers{};
};

// Puts one parameter into its group at position Slot. std::get<Slot> does
// not compile for a slot past the array's end. A kind the record cannot
// hold (an output other than a 32-bit integer) matches none of these.
template <std::size_t Slot, typename T>
void place(CallParameters &call, In<T>, T arg)
{
    std::get<Slot>(call.args) = std::int32_t{arg};
}

template <std::size_t Slot>
void place(CallParameters &call, Out<std::int32_t>, std::int32_t *value)
{
    std::get<Slot>(call.values) = value;
}

template <std::size_t Slot, typename T, std::int32_t Size>
void place(CallParameters &call, Bytes<T, Size>, T *bytes)
{
    std::get<Slot>(call.buffers) = Buffer{reinterpret_cast<unsigned char *>(bytes), Size};
}

// What a row's kinds (Row<F>::Kinds) say about its calls.
template <typename Kinds>
struct Shape;

template <typename... Kinds>
struct Shape<void(Kinds...)> {
    static constexpr std::array<Group, sizeof...(Kinds)> groups{Kinds::group...};

    static constexpr std::int32_t count(Group group)
    {
        return static_cast<std::int32_t>(std::count(groups.begin(), groups.end(), group));
    }

    static constexpr std::int32_t largestBuffer() { return std::max({std::int32_t{0}, bytesOf<Kinds>...}); }

    // The call's parameters, in the function's parameter order, sorted by kind.
    static CallParameters sort(typename Kinds::Type... parameters)
    {
        return sortInSlots(std::index_sequence_for<Kinds...>{}, parameters...);
    }

private:
    // Parameter `index`'s position among the parameters of its group.
    static constexpr std::size_t slot(std::size_t index)
    {
        return static_cast<std::size_t>(std::count(groups.begin(), groups.begin() + index, groups[index]));
    }

    template <std::size_t... Index>
    static CallParameters sortInSlots(std::index_sequence<Index...>, typename Kinds::Type... parameters)
    {
        CallParameters call;
        call.argCount = count(Group::Args);
        call.valueCount = count(Group::Values);
        call.bufferCount = count(Group::Buffers);
        (place<slot(Index)>(call, Kinds{}, parameters), ...);
        return call;
    }
};

// The largest of `measure` over every row of the table.
template <typename Measure>
constexpr std::int32_t mostOfAnyRow(Measure measure)
{
    const std::array perRow{
#define SOFTBOARD_ROW_MEASURE(result, name, parameters) measure(Shape<Row<SOFTBOARD_##name>::Kinds>{}),
        WD_FUNCTIONS(SOFTBOARD_ROW_MEASURE)
#undef SOFTBOARD_ROW_MEASURE
    };
    return *std::max_element(perRow.begin(), perRow.end());
}

// The sizes of the fixed arrays that C callers see are the table's largest
// row, so that every call fits and none is larger than the table needs.
static_assert(mostOfAnyRow([](auto shape) { return shape.count(Group::Args); }) == SOFTBOARD_MAX_ARGS,
              "SOFTBOARD_MAX_ARGS must be the most values in of any row of the table");
static_assert(mostOfAnyRow([](auto shape) { return shape.count(Group::Values); }) == SOFTBOARD_MAX_VALUES,
              "SOFTBOARD_MAX_VALUES must be the most values out of any row of the table");
static_assert(mostOfAnyRow([](auto shape) { return shape.count(Group::Buffers); }) == SOFTBOARD_MAX_BUFFERS,
              "SOFTBOARD_MAX_BUFFERS must be the most byte buffers of any row of the table");
static_assert(mostOfAnyRow([](auto shape) { return shape.largestBuffer(); }) == SOFTBOARD_BUFFER_BYTES,
              "SOFTBOARD_BUFFER_BYTES must be the largest byte buffer of the table");

} // namespace softboard
