#include "platform/foundation/MediumDateFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(MediumDateFormat, LeavesOutTheWeekdayAndAbbreviatesTheMonth)
{
    struct Case
    {
        const char *locale;
        const char *format;
    };
    const Case cases[] = {
        // The weekday first, set off by a comma.
        { "en_US", "MMM d, yyyy" },
        { "de_DE", "d. MMM yyyy" },
        // By a blank only.
        { "fr_FR", "d MMM yyyy" },
        // Quoted words stay.
        { "es_ES", "d 'de' MMM 'de' yyyy" },
        // The weekday last, right after the day's sign, which stays.
        { "ja_JP", "yyyy年M月d日" },
        { "ko_KR", "yyyy년 M월 d일" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::mediumDateFormat(QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.format))
            << c.locale << ": " << QLocale(QString::fromLatin1(c.locale)).dateFormat(QLocale::LongFormat).toStdString();
}

} // namespace
