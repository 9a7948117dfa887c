#pragma once

#include <QString>

// The automatic stop of a recording as the assistant's three fields give
// it: hours, minutes and seconds, each a whole number typed or stepped. The
// fields are shown normalised (seconds and minutes below 60, carried into
// the next field), the total is what the recording is stopped after.
class KLRecordingDuration
{
public:
    enum class Field { None,
                       Hours,
                       Minutes,
                       Seconds };

    struct Normalised
    {
        int hours = 0;
        int minutes = 0;
        int seconds = 0;
        // The field a carry went into, to be focused; None without a carry.
        Field focus = Field::None;
        // Seconds, from the fields as they were typed; 0: no automatic stop.
        qint64 total = 0;

        bool operator==(const Normalised &) const = default;
    };

    // Negative values count as their size.
    static Normalised normalise(qint64 hours, qint64 minutes, qint64 seconds);
    // A field's whole number: its leading digits (with a sign), 0 when it
    // begins with none.
    static qint64 fieldValue(const QString &text);
};
