/*
 * Checks the small parsers behind SVG reading: number lists, path data, hexadecimal, lengths with
 * units and colours. Each test runs a table of inputs through one static function, and most put
 * the input in a SCOPED_TRACE so that a failing row names itself. A colour has three outcomes that
 * must stay apart: a value, an empty optional for text that gives no colour, and a thrown SVGError
 * for a malformed rgb form.
 */
#include "SVGTestSupport.h"

#include "shared/svg/NSColorMoreExtensions.h"
#include "shared/svg/NSStringMoreExtensions.h"
#include "shared/svg/SVGError.h"
#include "shared/svg/UnitsToPixels.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NSStringMoreExtensions, SplitsNumberListsAtCommasAndWhiteSpaceRuns)
{
    // Empty items are dropped, so the two commas in "1,,2 ,3" do not yield a blank item between 1
    // and 2.
    EXPECT_EQ(NSStringMoreExtensions::componentsSeperatedByWhitespaceRunsOrComma(u"1,,2 ,3"),
              QStringList({ "1", "2", "3" }));
    EXPECT_EQ(NSStringMoreExtensions::componentsSeperatedByWhitespaceRunsOrComma(u"\n 10\t-2.5 , "),
              QStringList({ "10", "-2.5" }));
    EXPECT_TRUE(NSStringMoreExtensions::componentsSeperatedByWhitespaceRunsOrComma(u" , ").isEmpty());
}

TEST(NSStringMoreExtensions, SplitsPathDataIntoSingleCommandsAndExactNumbers)
{
    struct Case
    {
        const char16_t *data;
        QStringList elements;
    };
    // A sign or a second decimal point also ends a number: ".5.5-1e-2" splits into .5, .5 and
    // -1e-2, where the minus after the "e" belongs to the exponent.
    const Case cases[] = {
        { u"M10-5.5L3e2", { "M", "10", "-5.5", "L", "3e2" } },
        // A run of letters is one command each, so a move after a close stays.
        { u"M0 0L10 0zM10 10", { "M", "0", "0", "L", "10", "0", "z", "M", "10", "10" } },
        // Numbers keep every digit they were written with.
        { u"M12345678 0.123456789", { "M", "12345678", "0.123456789" } },
        { u"M.5.5-1e-2", { "M", ".5", ".5", "-1e-2" } },
        // An exponent needs digits; otherwise the letter is a command.
        { u"l1e", { "l", "1", "e" } },
        // Characters that are neither letters nor numbers are passed over.
        { u"M#1%2 - .", { "M", "1", "2" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.data).toStdString());
        EXPECT_EQ(NSStringMoreExtensions::componentsSeperatedAsSVGData(c.data), c.elements);
    }
}

TEST(NSStringMoreExtensions, ReadsHexadecimalLikeTheCLibrary)
{
    EXPECT_EQ(NSStringMoreExtensions::asLongFromHex(u"ff"), 255);
    // Leading space and the 0x prefix are passed over and reading stops at the "g", which leaves
    // 1A, or 26.
    EXPECT_EQ(NSStringMoreExtensions::asLongFromHex(u" 0x1Ag"), 26);
    EXPECT_EQ(NSStringMoreExtensions::asLongFromHex(u"-8"), -8);
    // Text with no digits gives 0, so a caller cannot tell it from a written zero.
    EXPECT_EQ(NSStringMoreExtensions::asLongFromHex(u"zz"), 0);
}

TEST(UnitsToPixels, ConvertsTheAbsoluteUnitsAt96PixelsPerInch)
{
    struct Case
    {
        const char16_t *length;
        double pixels;
    };
    // At 96 pixels to the inch, 10mm is 10 / 25.4 * 96 = 37.795276 and 12pt is 12 / 72 * 96 = 16.
    // Percent, px and em keep their bare number. The "e" of "3em" must not be taken for an
    // exponent, while " 1.5e1 in" is 15 inches.
    const Case cases[] = {
        { u"2in", 192.0 },
        { u"10mm", 37.795276 },
        { u"1cm", 37.795276 },
        { u"12pt", 16.0 },
        { u"1PC", 16.0 },
        { u"50%", 50.0 },
        { u"7px", 7.0 },
        { u"3em", 3.0 },
        { u" 1.5e1 in", 1440.0 },
        { u"-4", -4.0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.length).toStdString());
        EXPECT_NEAR(UnitsToPixels(c.length), c.pixels, 1e-6);
    }
    // NaN marks text without a number. It compares unequal even to itself, so it has to be tested
    // with isnan.
    EXPECT_TRUE(std::isnan(UnitsToPixels(u"wide")));
    EXPECT_TRUE(std::isnan(UnitsToPixels(u"")));
}

TEST(NSColorMoreExtensions, ReadsTheColourFormsOfArtwork)
{
    struct Case
    {
        const char16_t *text;
        std::optional<QColor> color;
    };
    // Short forms double each digit: "#f80" is ff, 88, 00, or 255, 136, 0. Colour names depend on
    // case, the rgb keyword does not, and rgb components outside 0 to 255 are clamped.
    const Case cases[] = {
        { u"#ff8000", QColor(255, 128, 0) },
        { u"#f80", QColor(255, 136, 0) },
        { u"#F80", QColor(255, 136, 0) },
        { u"#ff80", std::nullopt },
        { u"#aBcDeF", QColor(0xab, 0xcd, 0xef) },
        // A pair that is not two hex digits is read by its leading ones.
        { u"#1g2233", QColor(1, 0x22, 0x33) },
        { u"#-12233", QColor(0, 0x22, 0x33) },
        { u"#zz0000", QColor(0, 0, 0) },
        { u"red", QColor(255, 0, 0) },
        { u"  red\n", QColor(255, 0, 0) },
        { u"Red", std::nullopt },
        { u"blue", QColor(0, 0, 255) },
        { u"black", QColor(0, 0, 0) },
        { u"green", std::nullopt },
        { u"none", std::nullopt },
        { u"url(#g)", std::nullopt },
        { u"rgb(255,0,0)", QColor(255, 0, 0) },
        { u"RGB( 0 , 255 , 0 , 128 )", QColor(0, 255, 0, 128) },
        { u"rgb(300,-5,0)", QColor(255, 0, 0) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const std::optional<QColor> color = NSColorMoreExtensions::colorWithSVGString(c.text);
        // Stops the test when only one side holds a colour, so *c.color below is never read from
        // an empty optional.
        ASSERT_EQ(color.has_value(), c.color.has_value());
        if (color) {
            EXPECT_EQ(color->toRgb(), *c.color);
        }
    }
    EXPECT_NEAR(NSColorMoreExtensions::colorWithHTMLString(u"#ff8000")->greenF(), 128.0 / 255, 1e-4);
}

TEST(NSColorMoreExtensions, MalformedRgbIsAnError)
{
    // Unlike "none" or "green", which return an empty optional, text that starts as rgb but lacks
    // three or four whole numbers in closed parentheses throws.
    for (const char16_t *text : { u"rgb(100%,0%,0%)", u"rgb(0.5,0,0)", u"rgb(1,2,3,4,5)", u"rgb(1,)",
                                  u"rgb()", u"rgb 1,2,3", u"rgb(1,2,3" }) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        try {
            NSColorMoreExtensions::colorWithSVGString(text);
            // Reached only when nothing was thrown; the loop still goes on to the next text.
            ADD_FAILURE() << "no error";
        } catch (const SVGError &error) {
            EXPECT_EQ(error.message(), kSVGUnableToParseColor);
        }
    }
}
