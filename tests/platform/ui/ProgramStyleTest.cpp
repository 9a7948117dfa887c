#include "platform/ui/ProgramStyle.h"
#include "platform/ui/SystemColors.h"

#include <testsupport/TextContrast.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct DarkGround
{
    const char *name;
    QColor window;
    QColor text;
};

void PrintTo(const DarkGround &ground, std::ostream *stream)
{
    *stream << ground.name;
}

// The style for the test's life.
class StyleInUse
{
public:
    StyleInUse() : mEarlier(QApplication::style()->name()) { QApplication::setStyle(new platform::ProgramStyle); }
    ~StyleInUse() { QApplication::setStyle(mEarlier); }

private:
    QString mEarlier;
};

// A panel of the ground's colours holding one unchecked check box.
struct Panel
{
    explicit Panel(const DarkGround &ground)
    {
        QPalette colours = QApplication::palette();
        colours.setColor(QPalette::Window, ground.window);
        colours.setColor(QPalette::WindowText, ground.text);
        panel.setPalette(colours);
        panel.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(12, 12, 12, 12);
        box = new QCheckBox(QStringLiteral("Shadow"), &panel);
        layout->addWidget(box);
        panel.resize(160, 50);
        panel.show();
        QApplication::processEvents();
    }
    // The box's rectangle in the panel.
    QRect indicator() const
    {
        QStyleOptionButton option;
        option.initFrom(box);
        return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).translated(box->pos());
    }

    QWidget panel;
    QCheckBox *box = nullptr;
};

class UncheckedBoxOnDarkGround : public ::testing::TestWithParam<DarkGround>
{
};

} // namespace

// The outline of an unchecked box stands out from the panel around it as a
// control's edge must (3:1), on each of the dark grounds the programs show
// check boxes on; the box's inside stays the palette's field colour.
TEST_P(UncheckedBoxOnDarkGround, TheBoxOutlineReadsAgainstThePanel)
{
    const StyleInUse style;
    Panel panel(GetParam());
    const QImage picture = panel.panel.grab().toImage();
    const QRect box = panel.indicator();
    ASSERT_FALSE(box.isEmpty());
    const QColor ground = picture.pixelColor(2, 2);
    EXPECT_EQ(ground.rgb(), GetParam().window.rgb());
    const QList<QPoint> edge = { { box.left(), box.center().y() }, { box.right(), box.center().y() }, { box.center().x(), box.top() }, { box.center().x(), box.bottom() } };
    for (const QPoint &point : edge) {
        const QColor outline = picture.pixelColor(point);
        EXPECT_GE(testsupport::contrastRatio(outline, ground), 3.0)
            << "at " << point.x() << "," << point.y() << ": " << outline.name().toStdString() << " on "
            << ground.name().toStdString();
    }
    EXPECT_EQ(picture.pixelColor(box.center()).rgb(), QApplication::palette().color(QPalette::Base).rgb());
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, UncheckedBoxOnDarkGround,
    ::testing::Values(
        // The windows of the programs.
        DarkGround { "window", platform::SystemColors::darkPalette().color(QPalette::Window),
                     platform::SystemColors::darkPalette().color(QPalette::WindowText) },
        // The editor's inspector panels.
        DarkGround { "inspector", QColor(37, 37, 37), QColor(0xd8, 0xd8, 0xd8) },
        // The preferences panes, whose text is a translucent white.
        DarkGround { "preferences", QColor(37, 37, 37), QColor::fromRgbF(1, 1, 1, 0.6) }),
    [](const ::testing::TestParamInfo<DarkGround> &ground) { return std::string(ground.param.name); });
