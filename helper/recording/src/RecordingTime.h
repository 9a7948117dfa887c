#pragma once

#include <QtGlobal>

// The recorders' times are nanoseconds of the steady clock; as a media time's
// scale, one second is this many of them.
constexpr qint32 kNanosecondScale = 1'000'000'000;
