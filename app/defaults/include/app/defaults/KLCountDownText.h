#pragma once

#include <QString>

// How a countdown field (seconds, from a minimum to 20) takes what the user
// types: at most two characters, digits only, at most 20. A text that breaks
// a rule is corrected at once, and the computer beeps.
class KLCountDownText
{
public:
    static constexpr int kMaximum = 20;
    static constexpr int kCaptureMinimum = 1;
    static constexpr int kRecordingMinimum = 3;

    struct Correction
    {
        QString text;     // what the field shows now
        int stepperValue; // what its stepper shows now
        bool beep;

        bool operator==(const Correction &) const = default;
    };

    // The field's text after an edit.
    static Correction textDidChange(const QString &text, int minimum);
    // The value kept when editing ends: at least the minimum.
    static int valueAtEndOfEditing(const QString &text, int minimum);
};
