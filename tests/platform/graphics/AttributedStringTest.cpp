/*
 * Edits short attributed strings and checks the runs that remain. A run pairs a range, given as
 * start and length, with one set of attributes; runs follow each other in text order, and
 * neighbours with equal attributes become one. Setting attributes replaces what a range had,
 * adding merges into it, and both clamp the range to the text.
 */
#include "platform/graphics/AttributedString.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::TextAttributes;
using platform::TextRange;

namespace {

// Sets a different field from underlined(), so merging the two keeps both and replacing one by the
// other is visible.
TextAttributes red()
{
    TextAttributes attributes;
    attributes.foregroundColor = QColor(Qt::red);
    return attributes;
}

TextAttributes underlined()
{
    TextAttributes attributes;
    attributes.underlineStyle = 1;
    return attributes;
}

} // namespace

TEST(AttributedString, SettingAttributesInsideARunSplitsItInThree)
{
    AttributedString text(QStringLiteral("abcdefgh"), underlined());
    // Start 2, length 3 covers "cde", leaving "ab" and "fgh" underlined. The middle run is red
    // without the underline.
    text.setAttributes(red(), { 2, 3 });

    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[0], (AttributedString::Run { { 0, 2 }, underlined() }));
    EXPECT_EQ(text.runs()[1], (AttributedString::Run { { 2, 3 }, red() }));
    EXPECT_EQ(text.runs()[2], (AttributedString::Run { { 5, 3 }, underlined() }));

    // Receives the range of the whole run around the index, not just the one character asked for.
    TextRange effective;
    EXPECT_EQ(text.attributesAt(3, &effective), red());
    EXPECT_EQ(effective, (TextRange { 2, 3 }));
}

TEST(AttributedString, AddingAttributesKeepsTheOthersAndMergesEqualNeighbours)
{
    AttributedString text(QStringLiteral("abcdef"), underlined());
    text.addAttributes(red(), { 0, 3 });
    EXPECT_EQ(text.attributesAt(0), underlined().merged(red()));
    EXPECT_EQ(text.attributesAt(4), underlined());

    // The second half now has the same attributes as the first, so the boundary at 3 must
    // disappear.
    text.addAttributes(red(), { 3, 3 });
    ASSERT_EQ(text.runs().size(), 1u) << "equal neighbours become one run";
    EXPECT_EQ(text.runs()[0].range, text.wholeRange());
}

TEST(AttributedString, RangesAreClampedToTheString)
{
    AttributedString text(QStringLiteral("abc"));
    // Clamped to { 2, 1 }. The next two ranges lie wholly before and wholly after the text and
    // change nothing, so two runs remain.
    text.setAttributes(red(), { 2, 100 });
    text.setAttributes(underlined(), { -5, 1 });
    text.addAttributes(red(), { 10, 2 });

    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[1], (AttributedString::Run { { 2, 1 }, red() }));

    TextRange effective;
    // Index 3 equals the length of the text: no attributes there, and an empty range at the end.
    EXPECT_TRUE(text.attributesAt(3, &effective).isEmpty());
    EXPECT_EQ(effective, (TextRange { 3, 0 }));
}

TEST(AttributedString, AppendAndSubstringKeepRunsInPlace)
{
    AttributedString text(QStringLiteral("ab"), red());
    // Equal attributes at the seam extend the last run to { 0, 4 }; the underlined "ef" then
    // starts a new one.
    text.append(AttributedString(QStringLiteral("cd"), red()));
    text.append(AttributedString(QStringLiteral("ef"), underlined()));
    EXPECT_EQ(text.string(), QStringLiteral("abcdef"));
    ASSERT_EQ(text.runs().size(), 2u);
    EXPECT_EQ(text.runs()[0].range, (TextRange { 0, 4 }));

    // "de" crosses the run boundary at 4, so the copy has two runs, with positions counted from
    // its own start.
    const AttributedString middle = text.attributedSubstring({ 3, 2 });
    EXPECT_EQ(middle.string(), QStringLiteral("de"));
    ASSERT_EQ(middle.runs().size(), 2u);
    EXPECT_EQ(middle.runs()[0], (AttributedString::Run { { 0, 1 }, red() }));
    EXPECT_EQ(middle.runs()[1], (AttributedString::Run { { 1, 1 }, underlined() }));
}

TEST(AttributedString, EmptyStringHasNoRuns)
{
    AttributedString text(QString(), red());
    EXPECT_TRUE(text.runs().empty());
    // Adding attributes to an empty string must not leave a zero-length run behind.
    text.addAttributes(underlined());
    EXPECT_TRUE(text.runs().empty());
}
