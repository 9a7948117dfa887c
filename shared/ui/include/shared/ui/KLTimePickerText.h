#pragma once

#include <QString>
#include <optional>

// The texts of the time picker's three fields, hours, minutes and seconds,
// and the time they stand for. Numbers show at least two integer digits; the
// seconds show one decimal, with the decimal separator of the user's locale.
class KLTimePickerText
{
public:
    KLTimePickerText() = delete;

    // Fields hold at most three digits, so a step stays within these.
    static constexpr int kMinimumFieldValue = 0;
    static constexpr int kMaximumFieldValue = 999;
    // A field above this is shown again in whole hours, minutes and seconds.
    static constexpr int kLargestNormalValue = 59;

    struct Fields
    {
        QString hour;
        QString minute;
        QString seconds;

        bool operator==(const Fields &) const = default;
    };

    // The fields of a time in seconds, as its duration text splits them: with
    // no hours the hour field shows "00".
    static Fields fieldsForTime(double seconds);
    // hours × 3600 + minutes × 60 + seconds: whole hours and minutes, the
    // seconds at single precision.
    static double timeForFields(const Fields &fields);

    // The whole number a field's text starts with (digits after an optional
    // sign, leading blanks skipped); 0 when there is none.
    static int integerValue(const QString &text);
    // What a field shows for a number.
    static QString fieldText(double value, bool isSeconds);
    // The text after an arrow key moved the field's whole number one up
    // (direction 1) or down (-1); none when that would leave 0 … 999.
    static std::optional<QString> steppedText(const QString &text, int direction, bool isSeconds);
    // Whether leaving a field with this text shows the time anew.
    static bool needsNormalising(const QString &text);
};
