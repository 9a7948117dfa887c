// The edit layout as the program assembles it: the main window with the
// image editor and the palette the process installs, on an image document
// of a real library, photographed on an X server of the test's own.
#include "LibraryTestSupport.h"
#include "MainWindowOnX11.h"

#include "app/imageeditor/KLImageMediaEditor.h"
#include "app/mainwindow/KLEditModeController.h"
#include "app/mainwindow/KLMainWindowAreas.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/shell/KLMainProcess.h"
#include "app/tutorial/KLAppTutorialController.h"
#include "app/tutorial/KLTutorialFlags.h"
#include "app/tutorial/KLTutorialStarter.h"

#include "shared/annotations/KLPropertiesManager.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Compares channel by channel with a tolerance of 6 and leaves alpha out. For an expected red of
// 100, 94 to 106 match and 107 does not.
bool near(QRgb seen, const QColor &expected)
{
    const QColor colour(seen);
    return std::abs(colour.red() - expected.red()) <= 6 && std::abs(colour.green() - expected.green()) <= 6
        && std::abs(colour.blue() - expected.blue()) <= 6;
}

// The region is cut to the photograph first, so pixel() is not asked for a point outside it; a
// region wholly outside gives an empty rectangle, no turn of the loop and a count of 0.
int pixelsNear(const QImage &shot, const QRect &region, const QColor &expected)
{
    int count = 0;
    const QRect inside = region & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += near(shot.pixel(x, y), expected) ? 1 : 0;
    return count;
}

// Samples every second pixel both ways, about a quarter of the region, so the result is a lower
// bound: a colour found only on skipped pixels is not counted. The mask drops alpha, so equal
// colours of different opacity count once.
int coloursIn(const QImage &shot, const QRect &region)
{
    QSet<QRgb> colours;
    const QRect inside = region & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2)
            colours.insert(shot.pixel(x, y) & 0xffffff);
    return int(colours.size());
}

// The window has to be an ancestor of the view, as mapTo() requires. Regions of views with
// different parents become comparable this way, and they fit a photograph taken from the window's
// top left corner.
QRect regionInWindow(QWidget *view, QWidget *window)
{
    return QRect(view->mapTo(window, QPoint(0, 0)), view->size());
}

class EditLayoutOnX11 : public ::testing::Test
{
protected:
    // Runs before any controller exists. With the tours marked as seen, opening the editor starts
    // none over the layout; the test of the tour takes its own flag away again.
    void SetUp() override
    {
        KLMainProcess::installEditorParts();
        mainwindowtests::markEditorToursSeen();
    }

    void TearDown() override { mainwindowtests::releaseMainWindow(controller); }

    void settleLayouts() { mainwindowtests::settleLayouts(*controller); }

    // The main window, 1200 × 800 on the screen, with the capture as the active document.
    QMainWindow *showWindowFor(const std::shared_ptr<KLImageDocument> &capture)
    {
        // The controller goes into the fixture, not to the caller, so that TearDown can release it
        // even when a test stops at a failed assertion.
        controller = KLMainWindowController::make();
        QMainWindow *window = controller->mainWindow();
        window->resize(1200, 800);
        controller->showWindow();
        // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        KLDocumentActiveAction::setActiveDocument(capture);
        return window;
    }

    // Declared before the controller and therefore destroyed after it.
    librarytests::TestLibrary library;
    std::shared_ptr<KLMainWindowController> controller;
    TestDesktop desktop { qgetenv("DISPLAY") };
};

TEST_F(EditLayoutOnX11, TheEditLayoutShowsTheDocumentsPictureInTheImageEditorBesideThePalette)
{
    const std::shared_ptr<KLImageDocument> capture = library.addCapture(QStringLiteral("Edited"));
    QMainWindow *window = showWindowFor(capture);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    KLEditModeController *edit = controller->editModeController();
    // The editor is fetched anew at each attempt: the cast gives null until the image editor is in
    // place, and the editor counts as ready only once it has a session and holds this very
    // capture.
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        auto *editor = dynamic_cast<KLImageMediaEditor *>(edit->mediaEditorUIController());
        return editor && editor->viewController().session() && editor->viewController().document() == capture;
    }));
    settleLayouts();
    auto *editor = dynamic_cast<KLImageMediaEditor *>(edit->mediaEditorUIController());
    QWidget *palette = edit->palletteView();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    // The palette asks the edit session for the selection.
    EXPECT_NE(edit->annotationSelectionContainer(), nullptr);

    // The picture (48 by 32, never shown above 100 %) in the editor's area, not under the palette.
    const QColor pictureColour = librarytests::testPicture().pixelColor(40, 20);
    // Measured after the layouts have settled, because the two rectangles are used for all the
    // pixel counts below.
    const QRect editorRegion = regionInWindow(editor->editorContainerView(), window);
    const QRect paletteRegion = regionInWindow(palette, window);
    EXPECT_FALSE(editorRegion.intersects(paletteRegion));
    QImage shot;
    const bool pictureShown = testsupport::processEventsUntil([&] {
        // Each attempt photographs the window again, so after the wait the shot is the last one
        // taken, whether or not the picture was found in it.
        shot = desktop.screen(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        // At 100 % the picture covers 48 * 32 = 1536 pixels, so more than 768 of them have to show
        // the sampled colour. Stray pixels of a like colour are not enough.
        return pixelsNear(shot, editorRegion, pictureColour) > 48 * 32 / 2;
    });
    ASSERT_FALSE(shot.isNull());
    // Saved before the result is checked, so a failed run leaves its photograph too.
    shot.save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/edit-layout.png")));
    EXPECT_TRUE(pictureShown) << "the picture is not in the editor";
    EXPECT_EQ(pixelsNear(shot, paletteRegion, pictureColour), 0);
    // The palette draws its tools: more than a plain background.
    EXPECT_GT(paletteRegion.width(), 40);
    EXPECT_GE(coloursIn(shot, paletteRegion), 3) << "the palette is blank";

    // A larger window (maximised, full screen): the editor fills the larger working area.
    KLMainWindowAreas &areas = *controller->areas();
    // The first size is larger than the 1200 by 800 the window started with and the second is
    // smaller, so the editor has to follow the area both when it grows and when it shrinks.
    for (const QSize size : { QSize(1260, 960), QSize(1100, 700) }) {
        window->resize(size);
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return window->size() == size; }));
        settleLayouts();
        EXPECT_EQ(regionInWindow(editor->editorContainerView(), window), regionInWindow(areas.contentView(), window))
            << size.width() << " x " << size.height();
    }
}

// Follows the flag through a whole round: cleared, set by the first opening, respected by the
// second, and passed over when the tour is asked for directly.
TEST_F(EditLayoutOnX11, TheFirstImageOpenedGivesTheEditorsTourOnceAndTheHelpMenuGivesItAgain)
{
    // SetUp marked this tour as seen; without the flag the next opening of an image counts as the
    // first.
    KLUserDefaults::removeObjectForKey(KLTutorialFlags::key(KLTutorialFlags::ImageEdit));
    const std::shared_ptr<KLImageDocument> capture = library.addCapture(QStringLiteral("Toured"));
    QMainWindow *window = showWindowFor(capture);
    // Taken before the tour starts, to compare with the limit after it has ended.
    const QSize largest = window->maximumSize();
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});

    // Asks for the running tour at every call instead of keeping a pointer, since the tour is gone
    // after Escape and the result is then null.
    const auto tour = [] { return KLTutorialStarter::runningTutorial(); };
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return tour() && tour()->run().isRunning(); }));
    settleLayouts();
    EXPECT_EQ(tour()->run().activeStep(), 7) << "the palette's step first";
    // The flag is set while the tour still runs, so it does not depend on the user reaching the
    // last step.
    EXPECT_TRUE(KLTutorialFlags::isSet(KLTutorialFlags::ImageEdit));
    tour()->showActiveStepAgain(); // over the settled layout
    const QRect palette = controller->editModeController()->editOptionsUIController()->layoutFrame();
    ASSERT_FALSE(palette.isEmpty());
    // The overlay holds one path for the active step, and its bounds, rounded to whole pixels,
    // have to be the palette's frame.
    ASSERT_EQ(tour()->overlay()->arrayOfBezierPaths().size(), 1);
    EXPECT_EQ(tour()->overlay()->arrayOfBezierPaths().first().boundingRect().toRect(), palette);
    desktop.screen(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()))
        .save(testsupport::buildPath(QStringLiteral("tests/app/shell/x11/edit-layout-tour.png")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !tour(); }));
    EXPECT_EQ(window->maximumSize(), largest) << "the window may take other sizes again";

    // Opened again, the editor gives no tour; the Help menu's item does.
    controller->changeLayout(KLMainLayout::kOrganizerLayout, {}, {});
    settleLayouts();
    KLDocumentActiveAction::setActiveDocument(capture);
    controller->changeLayout(KLMainLayout::kEditLayout, {}, {});
    settleLayouts();
    // Without this wait the next check could pass merely because a scheduled tour had not started
    // yet.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !controller->editModeController()->isTutorialScheduled(); }));
    EXPECT_FALSE(tour());
    ASSERT_EQ(controller->activeDocumentMediaType(), 0);
    KLTutorialStarter::invokeTutorial();
    ASSERT_TRUE(tour());
    EXPECT_EQ(tour()->run().startStep(), 7);
    EXPECT_EQ(tour()->run().endStep(), 10);
    // Moves one step on, from 7 to 8, within the range of 7 to 10.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(tour()->run().activeStep(), 8);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !tour(); }));
}

} // namespace
