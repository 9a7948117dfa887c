#include "shared/ui/KLTimePickerText.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The fields read and written in a locale whose decimal separator is given.
class KLTimePickerTextTest : public ::testing::Test
{
protected:
    void TearDown() override { QLocale::setDefault(mSaved); }
    void useLocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }

private:
    QLocale mSaved;
};

using Fields = KLTimePickerText::Fields;

} // namespace

TEST_F(KLTimePickerTextTest, FormatsTimesIntoTheThreeFields)
{
    useLocale(QLocale::English);
    const struct
    {
        double seconds;
        Fields fields;
    } cases[] = {
        { 0, { "00", "00", "00.0" } },
        { 5.25, { "00", "00", "05.3" } }, // under one hour the hour field shows 00
        { 75.5, { "00", "01", "15.5" } },
        { 3599.96, { "01", "00", "00.0" } }, // tenths round before the split
        { 4500, { "01", "15", "00.0" } },
        { 360000 + 61.5, { "100", "01", "01.5" } },
        { -3, { "00", "00", "00.0" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLTimePickerText::fieldsForTime(c.seconds), c.fields) << c.seconds;
}

TEST_F(KLTimePickerTextTest, ReadsTheTimeTheFieldsStandFor)
{
    useLocale(QLocale::English);
    const struct
    {
        Fields fields;
        double seconds;
    } cases[] = {
        { { "00", "75", "00.0" }, 4500 }, // minutes above 59 still count
        { { "01", "02", "03.5" }, 3723.5 },
        { { "", "", "" }, 0 },
        { { "2x", "1.9", "0.1" }, 7260 + double(0.1f) }, // whole hours and minutes, seconds at single precision
        { { "abc", "05", "7" }, 307 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(KLTimePickerText::timeForFields(c.fields), c.seconds) << c.fields.minute.toStdString();
}

TEST_F(KLTimePickerTextTest, SecondsFollowTheLocalesDecimalSeparator)
{
    useLocale(QLocale::German);
    EXPECT_EQ(KLTimePickerText::fieldsForTime(75.5), (Fields { "00", "01", "15,5" }));
    EXPECT_DOUBLE_EQ(KLTimePickerText::timeForFields({ "00", "00", "12,5" }), 12.5);
    // A point is no separator there: the seconds end at it.
    EXPECT_DOUBLE_EQ(KLTimePickerText::timeForFields({ "00", "00", "12.5" }), 12.0);
}

TEST_F(KLTimePickerTextTest, ArrowKeysStepTheWholeNumberWithinThreeDigits)
{
    useLocale(QLocale::English);
    const struct
    {
        QString text;
        int direction;
        bool isSeconds;
        std::optional<QString> stepped;
    } cases[] = {
        { "05", 1, false, "06" },
        { "59", 1, false, "60" }, // a step does not normalise
        { "998", 1, false, "999" },
        { "999", 1, false, std::nullopt }, // the top stays
        { "00", -1, false, std::nullopt }, // so does the bottom
        { "01", -1, false, "00" },
        { "12.5", 1, true, "13.0" }, // seconds step their whole number
        { "12.5", -1, true, "11.0" },
        { "", 1, false, "01" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLTimePickerText::steppedText(c.text, c.direction, c.isSeconds), c.stepped)
            << c.text.toStdString() << " " << c.direction;
}

TEST_F(KLTimePickerTextTest, OnlyFieldsAboveFiftyNineAreNormalised)
{
    EXPECT_FALSE(KLTimePickerText::needsNormalising(QStringLiteral("59")));
    EXPECT_FALSE(KLTimePickerText::needsNormalising(QStringLiteral("59.9")));
    EXPECT_TRUE(KLTimePickerText::needsNormalising(QStringLiteral("60")));
    EXPECT_TRUE(KLTimePickerText::needsNormalising(QStringLiteral("75")));
}
