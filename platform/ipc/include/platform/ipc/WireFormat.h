#pragma once

#include <QtGlobal>

// The link's wire form of property-list values. Every value starts with a one-byte
// tag; numbers are big-endian and fixed-width, texts are UTF-8 and, like data,
// carry a 32-bit byte length; arrays and dictionaries carry a 32-bit element count
// and then their elements (a dictionary's as key text, value). Dates are
// milliseconds since 1970 in UTC.
namespace platform::wire {

enum class Tag : quint8 {
    Null = 0,
    False = 1,
    True = 2,
    Integer = 3, // signed 64-bit
    Real = 4,    // IEEE 754 double
    String = 5,
    Data = 6,
    Date = 7,
    Array = 8,
    Dictionary = 9,
};

// How deeply arrays and dictionaries may nest inside one value.
inline constexpr int kMaximumDepth = 64;

// How many array and dictionary elements one message may hold in all, so that a
// message of small elements cannot make the reader allocate far more than it sent.
inline constexpr qsizetype kMaximumElementCount = qsizetype(1) << 20;

} // namespace platform::wire
