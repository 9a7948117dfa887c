// The automatic stop's three fields, normalised as they are shown and
// stored as the recording's duration.

#include "helper/recording/KLRecordingDuration.h"

#include <gtest/gtest.h>

namespace {

using Duration = KLRecordingDuration;
using Field = KLRecordingDuration::Field;

} // namespace

TEST(KLRecordingDuration, FieldsAreCarriedAndTheTotalIsWhatWasTyped)
{
    // In 1:59:61 the 61 seconds leave 1 and carry 1, the resulting 60 minutes leave 0 and carry 1,
    // which gives 2:00:01 and 3600 + 3540 + 61 = 7201 seconds. The field named is the highest one
    // that took a carry. A negative entry counts by its size.
    const struct
    {
        qint64 hours, minutes, seconds;
        Duration::Normalised shown;
    } cases[] = {
        { 0, 0, 75, { 0, 1, 15, Field::Minutes, 75 } },
        { 1, 59, 61, { 2, 0, 1, Field::Hours, 7201 } },
        { 0, 0, -30, { 0, 0, 30, Field::None, 30 } },
        { 0, 0, 0, { 0, 0, 0, Field::None, 0 } },
        { 0, 75, 0, { 1, 15, 0, Field::Hours, 4500 } },
        { 0, 59, 59, { 0, 59, 59, Field::None, 3599 } },
    };
    for (const auto &each : cases)
        EXPECT_EQ(Duration::normalise(each.hours, each.minutes, each.seconds), each.shown)
            << each.hours << ":" << each.minutes << ":" << each.seconds;
}

TEST(KLRecordingDuration, AFieldThatDoesNotBeginWithANumberCountsAsZero)
{
    // Reading ends at the first character that is no digit, so 12abc gives 12; a leading blank is
    // skipped.
    const struct
    {
        const char *text;
        qint64 value;
    } cases[] = { { "15", 15 }, { "-30", -30 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 }, { " 7", 7 } };
    for (const auto &each : cases)
        EXPECT_EQ(Duration::fieldValue(QString::fromLatin1(each.text)), each.value) << each.text;
}
