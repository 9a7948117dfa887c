#include "app/ui/KLTokenFieldView.h"

#include "ControlTesting.h"

#include <gtest/gtest.h>

// The list's words become tokens side by side in the rounded dark field; the
// field's corners stay clear.
TEST(KLTokenFieldView, DrawsEachWordAsATokenInARoundedField)
{
    KLTokenFieldView field;
    field.resize(220, 24);
    field.setText(QStringLiteral(" sea,, boats ,harbour"));
    EXPECT_EQ(field.tokens(), (QStringList { QStringLiteral("sea"), QStringLiteral("boats"), QStringLiteral("harbour") }));

    const QImage image = controltest::render(field, 1.0);
    const QList<QRect> tokens = field.tokenRects();
    ASSERT_EQ(tokens.size(), 3);
    for (qsizetype i = 1; i < tokens.size(); ++i)
        EXPECT_GT(tokens[i].left(), tokens[i - 1].right()) << i;
    // Each token's left end, beside its word, and the field between tokens.
    for (const QRect &token : tokens)
        EXPECT_TRUE(controltest::near(controltest::pixelAt(image, QPointF(token.left() + 2, token.center().y())),
                                      KLTokenFieldView::tokenColor(), 12));
    EXPECT_TRUE(controltest::near(controltest::pixelAt(image, QPointF(tokens[0].right() + 2, 12)),
                                  KLTokenFieldView::fieldColor(), 4));
    EXPECT_EQ(controltest::pixelAt(image, { 0, 0 }).alpha(), 0);
    EXPECT_TRUE(controltest::near(controltest::pixelAt(image, { 200, 12 }), KLTokenFieldView::fieldColor(), 4));
}

TEST(KLTokenFieldView, AnEmptyListHasNoTokens)
{
    KLTokenFieldView field;
    field.resize(220, 24);
    field.setText(QStringLiteral(" , "));
    EXPECT_TRUE(field.tokens().isEmpty());
    EXPECT_TRUE(field.tokenRects().isEmpty());
}

// Tokens that do not fit the width go on in rows from the top; the height
// they need grows by rows and stops at the height offered.
TEST(KLTokenFieldView, TokensWrapIntoRowsThatSetTheNeededHeight)
{
    KLTokenFieldView field;
    field.resize(120, 80);
    field.setText(QStringLiteral("sea"));
    const int oneRow = field.cellHeightForBounds(QSize(120, 1000));
    EXPECT_GT(oneRow, 0);

    field.setText(QStringLiteral("harbour, lighthouse, boats, sea, pier, gulls"));
    const QList<QRect> tokens = field.tokenRects();
    ASSERT_EQ(tokens.size(), 6);
    EXPECT_GT(tokens.last().top(), tokens.first().bottom());
    for (const QRect &token : tokens)
        EXPECT_LE(token.right(), 120) << token.left();
    const int rows = field.cellHeightForBounds(QSize(120, 1000));
    EXPECT_GT(rows, 2 * oneRow - 8);
    EXPECT_EQ(field.cellHeightForBounds(QSize(120, 30)), 30);
    EXPECT_EQ(field.cellHeightForBounds(QSize(1000, 1000)), oneRow);
    EXPECT_GT(field.estimatedLineWidth(), 6 * 39 + 7);
}
