/*
 * Checks how text typed into a countdown field is corrected, at each change and again when editing
 * ends. While typing, an empty field is allowed and counts as 0; the minimum, 1 for captures and 3
 * for recordings, replaces it only at the end.
 */
#include "app/defaults/KLCountDownText.h"

#include <gtest/gtest.h>

namespace {

struct TypedCase
{
    QString typed;
    int minimum;
    KLCountDownText::Correction expected;
};

} // namespace

TEST(KLCountDownText, TypedTextKeepsTwoDigitsUpToTwentyAndBeepsWhenItCorrects)
{
    const int capture = KLCountDownText::kCaptureMinimum;
    const int recording = KLCountDownText::kRecordingMinimum;
    // "25" is above 20, so it falls back to "2" with a beep, while "123" is cut to "12" silently.
    // Text without a usable digit becomes the minimum; the Arabic-Indic digit three is such a
    // text, so only ASCII digits count.
    const QList<TypedCase> cases = {
        { QStringLiteral("2"), capture, { QStringLiteral("2"), 2, false } },
        { QStringLiteral("20"), capture, { QStringLiteral("20"), 20, false } },
        { QStringLiteral("25"), capture, { QStringLiteral("2"), 2, true } },
        { QStringLiteral("a"), capture, { QStringLiteral("1"), 1, true } },
        { QStringLiteral("a"), recording, { QStringLiteral("3"), 3, true } },
        { QStringLiteral("7a"), capture, { QStringLiteral("7"), 7, true } },
        { QStringLiteral("123"), capture, { QStringLiteral("12"), 12, false } },
        { QStringLiteral("\u0663"), capture, { QStringLiteral("1"), 1, true } },
        { QString(), capture, { QString(), 0, false } },
    };
    for (const TypedCase &c : cases)
        EXPECT_EQ(KLCountDownText::textDidChange(c.typed, c.minimum), c.expected) << c.typed.toStdString();
}

TEST(KLCountDownText, EndingAnEditKeepsAtLeastTheMinimum)
{
    EXPECT_EQ(KLCountDownText::valueAtEndOfEditing(QString(), KLCountDownText::kCaptureMinimum), 1);
    EXPECT_EQ(KLCountDownText::valueAtEndOfEditing(QStringLiteral("2"), KLCountDownText::kRecordingMinimum), 3);
    EXPECT_EQ(KLCountDownText::valueAtEndOfEditing(QStringLiteral("15"), KLCountDownText::kRecordingMinimum), 15);
}
