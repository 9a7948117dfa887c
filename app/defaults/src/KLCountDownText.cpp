/*
 * Corrects countdown input in two stages: while typing only the form and the maximum are enforced,
 * and the minimum waits until editing ends.
 */
#include "app/defaults/KLCountDownText.h"

KLCountDownText::Correction KLCountDownText::textDidChange(const QString &typed, int minimum)
{
    // "123" is cut to "12"; further down "7x" becomes "7" with a beep, and "x7" becomes the
    // minimum.
    const QString text = typed.left(2);
    qsizetype firstNonDigit = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')) {
            firstNonDigit = i;
            break;
        }
    }
    if (firstNonDigit == 0)
        return { QString::number(minimum), minimum, true };
    if (firstNonDigit == 1)
        return { text.left(1), text.left(1).toInt(), true };
    const int value = text.toInt();
    if (value > kMaximum)
        return { text.left(1), text.left(1).toInt(), true };
    return { text, value, false };
}

// toInt gives 0 for empty text, so with a minimum of 5 both "" and "3" end as 5.
int KLCountDownText::valueAtEndOfEditing(const QString &text, int minimum)
{
    return std::max(text.toInt(), minimum);
}
