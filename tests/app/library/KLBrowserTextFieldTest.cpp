/*
 * Checks how the field for editing a name sizes itself: it grows with its text up to three times
 * the resting height and keeps its bottom edge in place.
 */
#include "app/library/KLBrowserTextField.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(KLBrowserTextField, GrowsUpToThreeTimesItsRestingHeight)
{
    struct Case
    {
        int text;
        int resting;
        int height;
    };
    // At a resting height of 20, text of 12 still gets 20, text of 45 gets 45, and text of 100 is
    // held at 60.
    const Case cases[] = { { 12, 20, 20 }, { 20, 20, 20 }, { 45, 20, 45 }, { 60, 20, 60 }, { 100, 20, 60 } };
    for (const Case &c : cases)
        EXPECT_EQ(KLBrowserTextField::grownHeight(c.text, c.resting), c.height) << c.text;
}

TEST(KLBrowserTextField, AWrappingNameGrowsTheFieldUpwards)
{
    QWidget parent;
    parent.resize(300, 300);
    auto *field = new KLBrowserTextField(&parent);
    const QRect resting(10, 200, 120, 20);
    field->setRestingFrame(resting);
    field->setPlainText(QStringLiteral("Harbour"));
    EXPECT_EQ(field->geometry(), resting);

    field->setPlainText(QStringLiteral("The harbour at dawn with the fishing boats coming home from the sea"));
    EXPECT_GT(field->height(), resting.height());
    EXPECT_EQ(field->height(), 3 * resting.height()); // five lines would need more
    // The bottom edge stays put, so the extra height goes upwards.
    EXPECT_EQ(field->geometry().bottom(), resting.bottom());

    // A line break may be typed or pasted, but name() turns it into a space, so the result is a
    // single line.
    field->setPlainText(QStringLiteral("Two\nlines"));
    EXPECT_EQ(field->name(), QStringLiteral("Two lines"));
}

} // namespace
