/*
 * Drives the assistant's row of desktop options through its own controls and checks what follows
 * in three places: the stored settings, the widgets shown, and the calls the delegate hears. The
 * delegate passes those calls on to real covers, so a test can also see whether they were built or
 * recoloured. Settings live in the shared user defaults, so a test stores those it depends on
 * before it makes the row, which takes its first state from them.
 */
#include "HeardPanelDelegate.h"

#include "helper/recording/KLDesktopCovers.h"
#include "helper/recording/KLDesktopHideSettings.h"
#include "helper/recording/KLDesktopOverlayPreview.h"
#include "helper/recording/KLDesktopOverlayView.h"
#include "helper/recording/KLRecordingAssistantBuilder.h"
#include "helper/recording/KLRecordingAssistantDesktopOptions.h"
#include "helper/recording/KLRecordingAssistantWIndow.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/UserDefaults.h"

#include "testsupport/EventLoopWait.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Settings = KLDesktopHideSettings;
using Options = KLRecordingAssistantDesktopOptions;

// The record controller as the row tells it, with covers of its own.
class DesktopDelegate : public HeardPanelDelegate
{
public:
    void prepareDesktopHideSettings() override
    {
        // Noted before it is passed on, so the list keeps the order in which the row made its
        // calls.
        heard << "prepare";
        covers.prepareDesktopHideSettings();
    }
    void changeDesktopHideSettings() override
    {
        heard << "change";
        covers.changeDesktopHideSettings();
    }

    // Held here rather than by the row, so a test can look at the covers or put them up without a
    // call being heard.
    KLDesktopCovers covers;
};

class KLRecordingAssistantDesktopOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered values answer for keys with nothing stored, which is what a test gets after
        // it removes a key.
        KLUserDefaults::standardUserDefaults().registerDefaults(Settings::registeredDefaults());
        // A layout constructed with a widget installs itself there and is owned by it, so the
        // pointer needn't be kept.
        new QVBoxLayout(&page);
    }

    // Settings a test wants in the first state have to be stored before this call, because the row
    // is prepared here.
    std::unique_ptr<Options> make()
    {
        auto options = std::make_unique<Options>(&page, delegate);
        page.layout()->addWidget(options->outlets().section);
        options->prepareDesktopHideUI();
        page.show();
        // Drops whatever preparing the row caused, so that the list holds only the calls made by
        // the test's own steps.
        delegate.heard.clear();
        return options;
    }

    int pageHeight()
    {
        // Showing or hiding a widget only posts a layout request. Delivering the requests now, for
        // all receivers, makes the size hint count the views that are visible at this moment.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return page.sizeHint().height();
    }

    QWidget page;
    DesktopDelegate delegate;
};

} // namespace

TEST_F(KLRecordingAssistantDesktopOptionsTest, SwitchedOnWithAnImageItTellsTheControllerToBuildThenToDrawAndOffItHidesTheChoice)
{
    KLUserDefaults::setInteger(Settings::ChosenImage, Settings::kDrawingMatrixKey);
    auto options = make();
    const Options::Outlets &o = options->outlets();
    ASSERT_TRUE(o.hideDeskTopCheckButton->isEnabled()) << o.hideDeskTopCheckButton->toolTip().toStdString();
    // isHidden asks for the widget's own flag, whatever its parents do, so these checks don't
    // depend on the window being on the screen.
    EXPECT_TRUE(o.desktopPreviewContainerView->isHidden());
    // The button ids are the stored drawing modes: 1 is the chosen image and 2 the plain colour.
    EXPECT_FALSE(o.desktopDrawingMatrix->button(1)->isEnabled());

    o.hideDeskTopCheckButton->setChecked(true);
    EXPECT_TRUE(Settings::shouldHideDesktop());
    // The order matters: the first call builds the covers, the second has them draw the current
    // choice.
    EXPECT_EQ(delegate.heard, (QStringList { "prepare", "change" }));
    EXPECT_FALSE(o.desktopPreviewContainerView->isHidden());
    EXPECT_FALSE(o.pictureDesktopView->isHidden());
    EXPECT_TRUE(o.desktopDrawingMatrix->button(1)->isChecked());
    EXPECT_FALSE(delegate.covers.desktopWindowArray().empty()) << "the covers are up while the assistant is";

    o.hideDeskTopCheckButton->setChecked(false);
    EXPECT_TRUE(o.desktopPreviewContainerView->isHidden());
    EXPECT_TRUE(o.verticalSeparator->isHidden());
    EXPECT_FALSE(o.desktopDrawingMatrix->button(1)->isEnabled());
    EXPECT_FALSE(o.pictureDesktopView->isHidden()) << "the option view stays as it was";
    EXPECT_TRUE(delegate.covers.desktopWindowArray().empty());
}

TEST_F(KLRecordingAssistantDesktopOptionsTest, ThePageGrowsByTheDifferenceOfTheOptionViewsAndTheFillButtonShowsForCentreAndFit)
{
    KLUserDefaults::setBool(true, Settings::kShouldHideDesktopKey);
    KLUserDefaults::setInteger(Settings::PlainColour, Settings::kDrawingMatrixKey);
    auto options = make();
    const Options::Outlets &o = options->outlets();
    const int colourPage = pageHeight();
    const int colourView = o.colorDesktopView->height();
    o.desktopDrawingMatrix->button(1)->click();
    EXPECT_EQ(Settings::drawingMatrix(), Settings::ChosenImage);
    // The whole growth of the page must come from swapping the two option views; a spacing or
    // another row that changed with them would break the equality.
    EXPECT_EQ(pageHeight() - colourPage, o.pictureDesktopView->sizeHint().height() - colourView);
    EXPECT_GT(o.pictureDesktopView->sizeHint().height(), colourView);
    EXPECT_NE(pageHeight(), colourPage);
    o.desktopDrawingMatrix->button(2)->click();
    EXPECT_EQ(pageHeight(), colourPage);

    o.desktopDrawingMatrix->button(1)->click();
    for (int option = 1; option <= 5; ++option) {
        // The item is looked up by its data, since an option's number needn't be its position in
        // the list.
        o.scalingTypePopupButton->setCurrentIndex(o.scalingTypePopupButton->findData(option));
        // Qt emits activated only when a user picks an item, not for setCurrentIndex, so the test
        // emits it to make the row take the choice.
        Q_EMIT o.scalingTypePopupButton->activated(o.scalingTypePopupButton->currentIndex());
        // These two scalings, centre and fit, can leave space around the image, so only they offer
        // a colour to fill it with.
        const bool around = option == 2 || option == 3;
        EXPECT_EQ(Settings::imageScaling(), option);
        EXPECT_EQ(o.customImagecolorPicker->isHidden(), !around) << option;
        // The margin of 23 changes sides with the button: 23 left and 0 right when it shows, 0 and
        // 23 when it is hidden. The sum stays the same, so the popup keeps its width allowance.
        EXPECT_EQ(o.scalingRow->contentsMargins().left(), around ? 23 : 0) << option;
        EXPECT_EQ(o.scalingRow->contentsMargins().right(), around ? 0 : 23) << option;
        EXPECT_EQ(o.pictureDeskTopPreview->imagescalingOption(), option);
    }
}

TEST_F(KLRecordingAssistantDesktopOptionsTest, TheImageChooserStoresTheChosenImageAndCancelledPutsBackTheStoredMark)
{
    KLUserDefaults::setBool(true, Settings::kShouldHideDesktopKey);
    KLUserDefaults::setInteger(Settings::PlainColour, Settings::kDrawingMatrixKey);
    KLUserDefaults::removeObjectForKey(Settings::kImagePathKey);
    auto options = make();
    const Options::Outlets &o = options->outlets();

    options->chooseImage();
    ASSERT_NE(options->imageChooser(), nullptr);
    EXPECT_EQ(options->imageChooser()->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(options->imageChooser()->nameFilters().constFirst().contains("*.jpeg"));
    // The image button is marked as soon as the chooser opens, while the stored mode is still the
    // plain colour.
    EXPECT_TRUE(o.desktopDrawingMatrix->button(1)->isChecked());
    options->imageChooser()->reject();
    // The row lets go of the chooser once it closes, so the pointer has to be fetched again after
    // each opening.
    EXPECT_EQ(options->imageChooser(), nullptr);
    EXPECT_EQ(Settings::drawingMatrix(), Settings::PlainColour);
    EXPECT_TRUE(o.desktopDrawingMatrix->button(2)->isChecked()) << "the mark is the stored choice's again";

    QTemporaryDir folder;
    const QString path = folder.filePath("beach.png");
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path));
    options->chooseImage();
    ASSERT_NE(options->imageChooser(), nullptr);
    options->imageChooser()->selectFile(path);
    // QFileDialog makes accept protected while QDialog has it public, hence the cast; the call is
    // virtual and still runs the file dialog's own version.
    static_cast<QDialog *>(options->imageChooser())->accept();
    EXPECT_EQ(Settings::drawingMatrix(), Settings::ChosenImage);
    EXPECT_EQ(Settings::imagePath(), path);
    EXPECT_EQ(o.pictureDeskTopPreview->imagePath(), path);
    EXPECT_FALSE(o.pictureDesktopView->isHidden());
    EXPECT_TRUE(delegate.heard.contains("change"));
}

TEST_F(KLRecordingAssistantDesktopOptionsTest, AColourIsStoredForTheChosenModeAndTheCoversFollow)
{
    KLUserDefaults::setBool(true, Settings::kShouldHideDesktopKey);
    KLUserDefaults::setInteger(Settings::DesktopPicture, Settings::kDrawingMatrixKey);
    KLUserDefaults::removeObjectForKey(Settings::kFillingColorKey);
    auto options = make();
    const Options::Outlets &o = options->outlets();

    // With the wallpaper chosen a colour is stored nowhere, only passed on.
    options->colorUpdate(QColor(200, 10, 10));
    EXPECT_EQ(Settings::fillingColor(), QColor(Qt::white));
    EXPECT_EQ(Settings::imageFillColor(), QColor(Qt::black));
    EXPECT_EQ(delegate.heard, (QStringList { "change" }));

    // The checks on the covers further down need them up. Calling the covers directly leaves the
    // list of heard calls alone.
    delegate.covers.prepareDesktopHideSettings();
    o.desktopDrawingMatrix->button(2)->click();
    o.customcolorPicker->click();
    QColorDialog *panel = Options::colorPanel();
    EXPECT_TRUE(panel->isVisible());
    // The panel is never accepted: a change of its current colour is enough to store the colour,
    // update the preview and recolour the covers.
    panel->setCurrentColor(QColor(51, 102, 255));
    EXPECT_EQ(Settings::fillingColor(), QColor(51, 102, 255));
    EXPECT_EQ(o.colorDeskTopPreview->fillColor(), QColor(51, 102, 255));
    // Has to stop the test here, because front() on an empty array is undefined.
    ASSERT_FALSE(delegate.covers.desktopWindowArray().empty());
    EXPECT_EQ(delegate.covers.desktopWindowArray().front()->fillColor(), QColor(51, 102, 255));

    // Another option view closes the panel.
    o.desktopDrawingMatrix->button(0)->click();
    EXPECT_FALSE(panel->isVisible());
    delegate.covers.removeWindowOverDesktop();
}

TEST_F(KLRecordingAssistantDesktopOptionsTest, TheRowInTheAssistantsPageShowsTheChosenImageInItsPreview)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("stripes.png");
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(QColor(0xe0c040));
    ASSERT_TRUE(picture.save(path));
    KLUserDefaults::setBool(true, Settings::kShouldHideDesktopKey);
    KLUserDefaults::setInteger(Settings::ChosenImage, Settings::kDrawingMatrixKey);
    KLUserDefaults::setObject(path, Settings::kImagePathKey);
    KLUserDefaults::setInteger(3, Settings::kImageScalingKey);
    Settings::setColor(QColor(0x801010), Settings::kImageFillColorKey);

    const KLRecordingAssistantOutlets outlets = KLRecordingAssistantBuilder::build();
    // Takes ownership of the built window, and with it the child widgets. It is declared before
    // the options, so the options are destroyed first.
    std::unique_ptr<QWidget> window(outlets.mRecordingAssistant);
    Options options(outlets.pageViewOne, delegate);
    // layout() returns a plain QLayout, which can't insert at a position, hence the cast.
    static_cast<QVBoxLayout *>(outlets.pageViewOne->layout())->insertWidget(2, options.outlets().section);
    options.prepareDesktopHideUI();
    window->resize(KLRecordingAssistantBuilder::kWidth, 900);
    window->show();
    // Without this the row might not have its final place yet, and the points taken from the
    // preview below would miss it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Twice the pixels at a device pixel ratio of 2: painting still uses the window's own
    // coordinates, but each unit covers 2 × 2 pixels.
    QImage shot(window->size() * 2, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(2);
    shot.fill(Qt::transparent);
    window->render(&shot, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    shot.save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-desktop-row-2x.png"));

    const KLDesktopOverlayPreview *preview = options.outlets().pictureDeskTopPreview;
    // mapTo gives window coordinates while QImage::pixel counts real pixels, so the points are
    // doubled to match the picture.
    const QPoint centre = preview->mapTo(window.get(), preview->rect().center()) * 2;
    // The one display is 2880 × 900: the fitted image leaves bands left and right.
    const QPoint band = preview->mapTo(window.get(), QPoint(preview->width() / 10, preview->height() / 2)) * 2;
    // QColor ignores the alpha byte of a QRgb, so these colours can be written without one and
    // still compare equal.
    EXPECT_EQ(QColor(shot.pixel(centre)), QColor(0xe0c040));
    // Fitted by height, the 1000 × 500 image takes 1800 of the display's 2880 columns and leaves
    // 540 on each side, or 18.75 % of the width. The probe at a tenth of the preview's width is
    // well inside the left band.
    EXPECT_EQ(QColor(shot.pixel(band)), QColor(0x801010)) << "a band of the fill colour beside the fitted image";
    EXPECT_FALSE(options.outlets().customImagecolorPicker->isHidden());
}
