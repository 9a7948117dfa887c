/*
 * Moves a synthetic pointer over the hover buttons and checks the hover flag, the delegate's
 * events and the picture or title that results. Two rules for the hover area are covered:
 * KLAbstractHoverButton follows its current size, while KLHoverImageButton keeps the bounds it was
 * constructed with. Drawing tests build a new button for each state, put it in that state and
 * compare the rendered colour and alpha.
 */
#include "app/ui/KLHoverButton.h"
#include "app/ui/KLHoverImageButton.h"
#include "app/ui/KLImageHoverButton.h"
#include "app/ui/KLPopOverClose.h"
#include "app/ui/KLTextButton.h"

#include "ControlTesting.h"

#include "platform/graphics/FontNames.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using controltest::State;

namespace {

// One flat colour throughout, so a sample gives the same result wherever it falls in the picture.
platform::Image solid(const QColor &color, int side = 20)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return platform::Image(image);
}

// Implements both delegate interfaces, whose callbacks differ in name but report the same two
// things. They share one list, so either kind of button can be checked for the exact order of
// events.
struct Delegate : KLHoverButtonDelegate, KLHoverImageButtonDelegate
{
    void mouseDidEnter() override { events.append(QStringLiteral("enter")); }
    void mouseDidExit() override { events.append(QStringLiteral("exit")); }
    void didMouseEnter() override { events.append(QStringLiteral("enter")); }
    void didMouseExit() override { events.append(QStringLiteral("exit")); }
    QStringList events;
};

} // namespace

TEST(KLAbstractHoverButton, HoversOverItsWholeFrameAsItChangesAndTellsItsDelegate)
{
    KLAbstractHoverButton button(QRectF(0, 0, 60, 20));
    Delegate delegate;
    button.setDelegate(&delegate);
    button.show();
    button.resize(120, 20);
    // x = 100 is beyond the original width of 60, so the hover is noticed only if the tracked area
    // followed the resize.
    controltest::moveTo(button, { 100, 10 });
    EXPECT_TRUE(button.mouseHover());
    controltest::moveTo(button, { 100, 30 });
    EXPECT_FALSE(button.mouseHover());
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("enter"), QStringLiteral("exit") }));

    // Shown again, it starts out not hovered.
    controltest::moveTo(button, { 100, 10 });
    // The button is hidden while hovered and the pointer is never moved off it, so the flag has to
    // be cleared by hiding or showing.
    button.hide();
    button.show();
    EXPECT_FALSE(button.mouseHover());
}

TEST(KLAbstractHoverButton, SettingTheSameHoverRedrawsOnlyTheHoverButtonsTitle)
{
    KLAbstractHoverButton plain(QRectF(0, 0, 60, 20));
    QImage sink(60, 20, QImage::Format_ARGB32_Premultiplied);
    // Rendering uses up the redraw that a new button still has pending; otherwise needsDisplay()
    // would be true whatever setMouseHover did.
    plain.render(&sink);
    plain.setMouseHover(false);
    EXPECT_FALSE(plain.needsDisplay());

    KLHoverButton titled(QRectF(0, 0, 60, 20));
    // The spy starts after construction and counts only what the next call emits.
    QSignalSpy changes(&titled, &platform::Button::appearanceChanged);
    // The flag is false already, yet the titled button still announces a change, once.
    titled.setMouseHover(false);
    EXPECT_EQ(changes.size(), 1);
}

TEST(KLHoverButton, RendersItsTitleInTheHoverColourWhileHovered)
{
    const auto make = [] {
        auto button = std::make_unique<KLHoverButton>(QRectF(0, 0, 120, 30));
        button->setTitle(QStringLiteral("Library"));
        button->setFontColorWithTitleColor(QColor(20, 20, 20), QColor(30, 160, 240));
        return button;
    };
    for (const qreal scale : { 1.0, 2.0 }) {
        for (const auto &[state, expected] : { std::pair(State::Normal, QColor(20, 20, 20)),
                                               std::pair(State::Hovered, QColor(30, 160, 240)) }) {
            // A new button for each state keeps the hover of one case from leaking into the next.
            auto button = make();
            controltest::putIn(*button, state);
            const QColor drawn = controltest::ink(controltest::render(*button, scale));
            EXPECT_TRUE(controltest::near(QColor(drawn.red(), drawn.green(), drawn.blue()), expected, 30))
                << controltest::name(state) << " " << controltest::describe(drawn);
        }
    }
    // Without a font of its own: 16-point "Helvetica Neue" (the installed
    // face that stands for it) in 0x222222.
    KLHoverButton fresh;
    fresh.setTitle(QStringLiteral("Library"));
    // The value does not change, but the call makes the button rebuild its styled title, which is
    // read on the next line.
    fresh.setMouseHover(false);
    const platform::TextAttributes attributes = fresh.attributedTitle().attributesAt(0);
    // ASSERT, because the lines below dereference the optional font.
    ASSERT_TRUE(attributes.font.has_value());
    EXPECT_EQ(attributes.font->family(), platform::fontWithName(QStringLiteral("Helvetica Neue"), 16).family());
    EXPECT_EQ(attributes.font->pointSizeF(), 16);
    EXPECT_EQ(attributes.foregroundColor, fresh.normalColor());
}

TEST(KLImageHoverButton, FadesWhileHoveredAndMoreWhilePressed)
{
    const auto make = [] {
        auto button = std::make_unique<KLImageHoverButton>(QRectF(0, 0, 20, 20));
        button->setBordered(false);
        button->setImage(solid(QColor(0, 0, 255)));
        return button;
    };
    // The fading shows in the alpha alone: 230 is about 0.9 of 255 and 191 about 0.75, while the
    // blue stays the same.
    controltest::expectPixels(make, {
                                        { State::Normal, { 10, 10 }, QColor(0, 0, 255, 255), 4 },
                                        { State::Hovered, { 10, 10 }, QColor(0, 0, 255, 230), 4 },
                                        { State::Pressed, { 10, 10 }, QColor(0, 0, 255, 191), 4 },
                                    });
}

TEST(KLTextButton, ShowsItsAlternateTitleWhileHoveredAndFadesWhenDisabled)
{
    const auto make = [] {
        auto button = std::make_unique<KLTextButton>(QRectF(0, 0, 120, 40));
        platform::TextAttributes normal;
        normal.foregroundColor = QColor(230, 230, 230);
        normal.font = QFont(QStringLiteral("DejaVu Sans"), 16);
        // The hover style copies the normal one, font included, so colour alone tells the two
        // titles apart.
        platform::TextAttributes hover = normal;
        hover.foregroundColor = QColor(53, 158, 184);
        button->setAttributedTitle(platform::AttributedString(QStringLiteral("Continue"), normal));
        button->setAttributedAlternateTitle(platform::AttributedString(QStringLiteral("Continue"), hover));
        return button;
    };
    for (const qreal scale : { 1.0, 2.0 }) {
        // Hovered and pressed both show the alternate title at full strength. Disabled goes back
        // to the normal title at 0.3 of 255, about 77, so colour and alpha are compared
        // separately.
        const struct
        {
            State state;
            QColor colour;
            int alpha;
        } cases[] = {
            { State::Normal, QColor(230, 230, 230), 255 },
            { State::Hovered, QColor(53, 158, 184), 255 },
            { State::Pressed, QColor(53, 158, 184), 255 },
            { State::Disabled, QColor(230, 230, 230), 77 },
        };
        for (const auto &c : cases) {
            auto button = make();
            controltest::putIn(*button, c.state);
            const QColor drawn = controltest::ink(controltest::render(*button, scale));
            EXPECT_TRUE(controltest::near(QColor(drawn.red(), drawn.green(), drawn.blue()), c.colour, 20))
                << controltest::name(c.state) << " " << controltest::describe(drawn);
            EXPECT_NEAR(drawn.alpha(), c.alpha, 12) << controltest::name(c.state);
        }
    }
}

TEST(KLHoverImageButton, SwapsImagesOnlyInsideTheBoundsItWasMadeWith)
{
    KLHoverImageButton button(QRectF(0, 0, 20, 20));
    const platform::Image normal = solid(Qt::gray);
    const platform::Image hover = solid(Qt::blue);
    // A third picture, different from both the normal and the hover one, shows whether any swap
    // has happened yet.
    const platform::Image made = solid(Qt::red);
    button.setImage(made);
    button.setNormalImage(normal);
    button.setHoverImage(hover);
    Delegate delegate;
    button.setDelegate(&delegate);
    button.resize(60, 20);
    // (40, 10) is inside the resized button but outside the original 20 × 20 bounds, so the first
    // picture stays.
    controltest::moveTo(button, { 40, 10 });
    EXPECT_TRUE(button.image() == made);
    controltest::moveTo(button, { 10, 10 });
    EXPECT_TRUE(button.image() == hover);
    // Leaving sets the normal picture and does not bring back the one shown before the pointer
    // came.
    controltest::moveTo(button, { 10, 30 });
    EXPECT_TRUE(button.image() == normal);
    // One pair of events only: the earlier move to (40, 10) told the delegate nothing.
    EXPECT_EQ(delegate.events, (QStringList { QStringLiteral("enter"), QStringLiteral("exit") }));
}

TEST(KLPopOverClose, ShowsItsNormalHoverAndPressedPictures)
{
    // Away from the cross, on the disc.
    const QPointF disc(8, 2);
    // Hovering lightens the disc and pressing darkens it below its normal grey, so the three
    // pictures cannot be mistaken for one another.
    controltest::expectPixels([] { return std::make_unique<KLPopOverClose>(QRectF(0, 0, 16, 16)); }, {
                                                                                                         { State::Normal, disc, QColor(0x6b, 0x6f, 0x76) },
                                                                                                         { State::Hovered, disc, QColor(0x8f, 0x94, 0x9c) },
                                                                                                         { State::Pressed, disc, QColor(0x4a, 0x4d, 0x52) },
                                                                                                     });
}
