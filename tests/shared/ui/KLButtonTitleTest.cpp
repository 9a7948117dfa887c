/*
 * Checks that setting a title also replaces the button's text colour and font, with the
 * application's default font when none is passed.
 */
#include "shared/ui/KLButtonTitle.h"

#include <QPushButton>
#include <gtest/gtest.h>

TEST(KLButtonTitle, ButtonTitlesTakeTheirColourAndFont)
{
    QPushButton button;
    // A clearly different font set beforehand, so that the return to the default one can be
    // noticed.
    QFont large = button.font();
    large.setPointSizeF(30);
    button.setFont(large);

    KLButtonTitle::setButtonTitleFor(button, QStringLiteral("Share"), QColor(Qt::red));
    EXPECT_EQ(button.text(), QStringLiteral("Share"));
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_EQ(button.font(), QFont()); // not the button's own font

    QFont bold = QFont();
    bold.setBold(true);
    KLButtonTitle::setButtonTitleFor(button, QStringLiteral("Export"), bold, QColor(Qt::blue));
    EXPECT_EQ(button.text(), QStringLiteral("Export"));
    EXPECT_TRUE(button.font().bold());
    EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::blue));
}
