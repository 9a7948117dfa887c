/*
 * Checks how four custom button cells draw, by rendering buttons off screen and reading colours
 * and opacity back from the images. Picture names are compared directly, and fixed points are
 * probed where the colour is known. Titles are measured by their ink, meaning the drawn pixels of
 * a region, or by comparing two renders that differ in one setting. Button factories take the
 * varying settings as arguments, so each render starts from a fresh button. The render tests for
 * titles run at scales 1 and 2, so positions given in points are multiplied by the scale before
 * they are used as pixels.
 */
#include "shared/ui/KLCustomCameraCheckBoxCell.h"
#include "shared/ui/KLCustomCheckBoxCell.h"
#include "shared/ui/KLCustomRadioButtonCell.h"
#include "shared/ui/KLCustomisedButtonCell.h"

#include "ControlTesting.h"

#include "platform/ui/Button.h"
#include "platform/ui/SystemColors.h"

#include <gtest/gtest.h>

using controltest::State;

namespace {

// The camera cell test starts from this button too and only swaps the cell, so a difference
// between the two renders comes from the cell alone.
std::unique_ptr<platform::Button> checkBox(int state)
{
    auto button = std::make_unique<platform::Button>();
    button->setButtonType(platform::Button::Type::Switch);
    button->setCell(std::make_unique<KLCustomCheckBoxCell>());
    button->setTitle(QStringLiteral("Keep"));
    button->resize(80, 20);
    button->setState(state);
    return button;
}

// The leftmost column with a visible pixel.
int firstInkColumn(const QImage &image)
{
    // Columns form the outer loop, so the first hit is the leftmost one whatever its height. The
    // threshold of 100 out of 255 passes over faint antialiased edges, which would otherwise shift
    // the result by a pixel. The answer is in device pixels, not points.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).alpha() > 100)
                return x;
    // A blank image gives -1. Two blank renders would then differ by 0, which is outside the shift
    // of 3 points that the radio button test asks for, so the test would fail rather than pass on
    // nothing.
    return -1;
}

} // namespace

// The eight rows are the full set of combinations of the three flags. The checked flag picks the
// stem, then a suffix is added: _Inactive when disabled, otherwise _Pressed when highlighted,
// otherwise none.
TEST(KLCustomCheckBoxCell, ChoosesItsPictureByStateThenPressThenEnabledState)
{
    const struct
    {
        bool checked;
        bool highlighted;
        bool enabled;
        const char *name;
    } cases[] = {
        { false, false, true, "CheckBox01" },
        { true, false, true, "CheckBox01_Checked" },
        { false, true, true, "CheckBox01_Pressed" },
        { true, true, true, "CheckBox01_Checked_Pressed" },
        { false, false, false, "CheckBox01_Inactive" },
        { true, false, false, "CheckBox01_Checked_Inactive" },
        // Pressed while disabled: the disabled rule wins.
        { false, true, false, "CheckBox01_Inactive" },
        { true, true, false, "CheckBox01_Checked_Inactive" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLCustomCheckBoxCell::imageName(c.checked, c.highlighted, c.enabled), QString::fromLatin1(c.name));
}

TEST(KLCustomCheckBoxCell, DrawsThePicturesAtTheLeadingEdge)
{
    // The box is 14 points at x 2 … 16, centred in the height; its face at (9, 10).
    const QPointF face(9, 10);
    // Hovering leaves the face as it is and pressing darkens it. Disabled keeps the normal colour
    // at alpha 102, which is 40 percent of 255.
    controltest::expectPixels([] { return checkBox(platform::Button::kOffState); }, {
                                                                                        { State::Normal, face, QColor(0x2b, 0x2b, 0x2e) },
                                                                                        { State::Hovered, face, QColor(0x2b, 0x2b, 0x2e) },
                                                                                        { State::Pressed, face, QColor(0x1c, 0x1c, 0x1f) },
                                                                                        { State::Disabled, face, QColor(0x2b, 0x2b, 0x2e, 102) },
                                                                                    });
    // The probe moves off the centre of the face to (12, 14), which is still inside the box: 14
    // points centred in a height of 20 span y 3 to 17.
    controltest::expectPixels([] { return checkBox(platform::Button::kOnState); }, {
                                                                                       { State::Normal, { 12, 14 }, QColor(0x36, 0x76, 0xdb) },
                                                                                       { State::Pressed, { 12, 14 }, QColor(0x2a, 0x5d, 0xb0) },
                                                                                       { State::Disabled, { 12, 14 }, QColor(0x36, 0x76, 0xdb, 102) },
                                                                                   });
}

TEST(KLCustomRadioButtonCell, MovesTheTitleThreePointsRightAndGreysItWhenDisabled)
{
    // With custom false the button keeps the cell it was created with, which gives the baseline
    // the shift is measured from.
    const auto make = [](bool custom, bool enabled) {
        auto button = std::make_unique<platform::Button>();
        button->setBordered(false);
        button->setAlignment(platform::TextAlignment::Left);
        button->setTitle(QStringLiteral("Medium"));
        button->resize(90, 20);
        button->setEnabled(enabled);
        if (custom)
            button->setCell(std::make_unique<KLCustomRadioButtonCell>());
        return button;
    };
    for (const qreal scale : { 1.0, 2.0 }) {
        const int plain = firstInkColumn(controltest::render(*make(false, true), scale));
        const int moved = firstInkColumn(controltest::render(*make(true, true), scale));
        // The shift is 3 pixels at scale 1 and 6 at scale 2. One pixel of slack allows for glyph
        // edges that fall differently on the pixel grid.
        EXPECT_NEAR(moved - plain, 3 * scale, 1) << scale;
        const QImage disabled = controltest::render(*make(true, false), scale);
        const QColor ink = controltest::ink(disabled, disabled.rect());
        // The ink's alpha is left out of the comparison, so only the grey itself is tested and not
        // how solidly the glyphs cover their pixels.
        EXPECT_TRUE(controltest::near(QColor(ink.red(), ink.green(), ink.blue()), QColor(88, 88, 88), 12))
            << controltest::describe(ink);
    }
}

TEST(KLCustomisedButtonCell, DrawsItsTitleInTheControlTextColourFadedWhenDisabled)
{
    const auto make = [](bool enabled) {
        auto button = std::make_unique<platform::Button>();
        button->setBordered(false);
        button->setTitle(QStringLiteral("Portable Network Graphics"));
        // At 60 points the button is too narrow for this title, so each render also exercises the
        // cut at the tail.
        button->resize(60, 20);
        button->setEnabled(enabled);
        button->setCell(std::make_unique<KLCustomisedButtonCell>());
        return button;
    };
    const QColor text = platform::SystemColors::controlTextColor();
    for (const qreal scale : { 1.0, 2.0 }) {
        const QImage enabled = controltest::render(*make(true), scale);
        const QColor ink = controltest::ink(enabled, enabled.rect());
        EXPECT_TRUE(controltest::near(QColor(ink.red(), ink.green(), ink.blue()), text, 40)) << controltest::describe(ink);
        // The enabled ink must reach 230 and the disabled ink must stay at or below 215. The gap
        // between the limits means that a cell which ignores the enabled state cannot satisfy
        // both.
        EXPECT_GE(ink.alpha(), 230);
        const QImage disabled = controltest::render(*make(false), scale);
        EXPECT_LE(controltest::ink(disabled, disabled.rect()).alpha(), 215);
        // Cut short at the tail: nothing is drawn past the button's width.
        EXPECT_EQ(controltest::ink(enabled, QRect(enabled.width() - 1, 0, 1, enabled.height())).alpha(), 0);
    }
}

TEST(KLCustomCameraCheckBoxCell, DrawsItsTitleInGreyAtElevenPointsCutAtTheTailWhenDisabled)
{
    const auto make = [](bool camera, bool enabled, qreal pointSize, const QString &title) {
        auto button = checkBox(platform::Button::kOnState);
        if (camera)
            button->setCell(std::make_unique<KLCustomCameraCheckBoxCell>());
        // The font is changed on a copy, so it reaches the button only through setFont.
        QFont font = button->font();
        font.setPointSizeF(pointSize);
        button->setFont(font);
        button->setAlignment(platform::TextAlignment::Left);
        button->setTitle(title);
        button->setEnabled(enabled);
        return button;
    };
    const QString title = QStringLiteral("Record Camera");
    for (const qreal scale : { 1.0, 2.0 }) {
        // Enabled, it draws as the plain check box does, in the button's font.
        EXPECT_EQ(controltest::render(*make(true, true, 14, title), scale), controltest::render(*make(false, true, 14, title), scale))
            << scale;
        // Disabled, in grey at 11 points whatever the button's font, and
        // unlike the plain check box, which only dims its own title.
        const QImage disabled = controltest::render(*make(true, false, 14, title), scale);
        // The 14 and 8 point buttons must render identically, which shows that the disabled cell
        // takes nothing from the button's own font size.
        EXPECT_EQ(disabled, controltest::render(*make(true, false, 8, title), scale)) << scale;
        EXPECT_NE(disabled, controltest::render(*make(false, false, 14, title), scale)) << scale;
        // The area starts 20 points in, past the box that ends at x 16, so the blue of the checked
        // box cannot count as title ink. At scale 2 that is pixel 40.
        const QRect titleArea(int(20 * scale), 0, disabled.width() - int(20 * scale), disabled.height());
        const QColor ink = controltest::ink(disabled, titleArea);
        EXPECT_TRUE(controltest::near(QColor(ink.red(), ink.green(), ink.blue()), QColor(88, 88, 88), 12))
            << controltest::describe(ink);
        // A title too long for the button ends in an ellipsis short of its edge.
        const QImage cut = controltest::render(*make(true, false, 14, title.repeated(4)), scale);
        // Only the last pixel column is examined. Four copies of the title make 52 characters, far
        // more than 80 points can hold, so an uncut title would leave ink there.
        EXPECT_EQ(controltest::ink(cut, QRect(cut.width() - 1, 0, 1, cut.height())).alpha(), 0) << scale;
    }
}
