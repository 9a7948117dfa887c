#include "GalleryWindow.h"

#include "platform/ui/ProgramStyle.h"
#include "platform/ui/SystemColors.h"

#include <testsupport/TextContrast.h>

#include <QApplication>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

struct Palette
{
    const char *name;
    QPalette (*make)();
};

void PrintTo(const Palette &palette, std::ostream *stream)
{
    *stream << palette.name;
}

// The programs' look for the test's life: their style and the palette.
class ProgramLook
{
public:
    explicit ProgramLook(const QPalette &palette)
        : mStyle(QApplication::style()->name()), mPalette(QApplication::palette())
    {
        QApplication::setStyle(new platform::ProgramStyle);
        QApplication::setPalette(palette);
    }
    ~ProgramLook()
    {
        QApplication::setStyle(mStyle);
        QApplication::setPalette(mPalette);
    }

private:
    QString mStyle;
    QPalette mPalette;
};

} // namespace

// Every text of the gallery's page reads at 4.5:1 or more against what it is
// drawn on, in each of the interface's palettes.
class GalleryContrast : public ::testing::TestWithParam<Palette>
{
};

TEST_P(GalleryContrast, EveryTextReadsAgainstItsGround)
{
    const ProgramLook look(GetParam().make());
    GalleryWindow window;
    std::unique_ptr<QWidget> page(window.takeWidget());
    page->show();
    QApplication::processEvents();

    const QList<testsupport::TextContrast> texts = testsupport::textContrasts(*page);
    // The page's labels, buttons and fields were found and measured.
    EXPECT_GT(texts.size(), 100);
    for (const testsupport::TextContrast &text : texts) {
        EXPECT_GE(text.ratio, 4.5) << text.what.toStdString() << ": " << text.ink.name().toStdString() << " on "
                                   << text.ground.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, GalleryContrast,
                         ::testing::Values(Palette { "light", &platform::SystemColors::lightPalette },
                                           Palette { "dark", &platform::SystemColors::darkPalette }),
                         [](const ::testing::TestParamInfo<Palette> &palette) { return std::string(palette.param.name); });

// The measure itself: a grey on a grey reads poorly, black on white best.
TEST(TextContrast, RatiosOfKnownPairs)
{
    EXPECT_NEAR(testsupport::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(testsupport::contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(testsupport::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_LT(testsupport::contrastRatio(QColor(80, 80, 80), QColor(44, 44, 46)), 2.0);
}
