/*
 * Drives the top bar as a user would, with mouse clicks, menu choices and keys, and reads the
 * outcome from the fake helper's log, the recording layout handler, the stored defaults and the
 * look of the controls. The fixture registers the capture process service and builds the
 * controller on first use, so a test can prepare status, defaults and layout beforehand. Status,
 * services, defaults and the alert presenter are shared by the whole process, so what one test
 * leaves there can reach the next. Requests arrive at the helper through the event loop, so the
 * tests wait for them. The item and the view are also tested alone, without the fixture.
 */
#include "app/topbar/KLTopBarController.h"
#include "app/topbar/KLTopBarItem.h"
#include "app/topbar/KLTopBarView.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureSessionService.h"
#include "app/capture/KLRecordSessionService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLSendToService.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/values/KLValue.h"

#include "platform/ui/ActionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Responder.h"
#include "platform/ui/SystemColors.h"

#include "testsupport/AccessibleTree.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"

#include "CaptureTestSupport.h"
#include "TopBarTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Helper = KLHelperOperations;
using V = KLTopBarValidation;
using platform::ActionItem;

// The top bar with the real capture services over a real link to a helper
// that records what it is asked.
class TopBar : public ::testing::Test
{
protected:
    TopBar()
    {
        // A status left by an earlier test would change which controls are enabled here.
        KLAppStatus::appStatus().resetForTesting();
        KLAppServices::appServices().registerServiceObject(mProcess, kCaptureProcessService);
        mProcess->registerConnection();
    }
    ~TopBar() override
    {
        // The controller goes first, while the services and the status are still in place.
        mBar.reset();
        // The constructor registers only the first of these; the session keys are cleared as well,
        // so that no service registered under them during a test reaches the next one.
        for (const QString &key : { kCaptureProcessService, kCaptureSessionService, kRecordSessionService })
            KLAppServices::appServices().unregisterService(key);
        KLAppStatus::appStatus().resetForTesting();
        KLAlertPresenter::setSharedPresenter(nullptr);
    }

    // Builds the controller on the first call and returns the same one afterwards. Whatever the
    // controller should find when it is built must be set before that call, which may be hidden in
    // click() or placeBarOn().
    KLTopBarController &bar()
    {
        if (!mBar)
            mBar = std::make_unique<KLTopBarController>(&mHandler, mClock);
        return *mBar;
    }

    void click(const QString &identifier)
    {
        QWidget *control = bar().control(identifier);
        // The assertion leaves click() only: the test is marked as failed, but the lines after the
        // call still run.
        ASSERT_NE(control, nullptr) << qPrintable(identifier);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }

    // The ids of the captures the helper was asked for, in order.
    QList<qint64> captures(int atLeast) const
    {
        // The list is rebuilt on each pass of the wait. operations and arguments run in parallel,
        // so entry i of one belongs to entry i of the other. If the wait ends early the shorter
        // list is returned: captures(2).last() would then still give the first id, say -6, and the
        // caller's comparison with 6 fails.
        QList<qint64> ids;
        testsupport::processEventsUntil([&] {
            ids.clear();
            for (qsizetype i = 0; i < mHelper.root->operations.size(); ++i)
                if (mHelper.root->operations.at(i) == Helper::kStartCapture)
                    ids.append(mHelper.root->arguments.at(i).first().toLongLong());
            return ids.size() >= atLeast;
        });
        return ids;
    }

    // Reports the capture as cancelled and runs the events this queues, so that the next request
    // is not made while a capture still counts as running.
    void endCapture()
    {
        mProcess->results().captureDidCancelled();
        QCoreApplication::processEvents();
    }

    // The bar alone on a window of the main window's colour.
    void placeBarOn(QWidget &window)
    {
        // The filled background gives the grabbed pictures a known colour, against which the tests
        // measure the titles. The layout makes the bar's view a child of the window, and without
        // margins the window's minimum width is that of the bar.
        window.setAutoFillBackground(true);
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, KLValue::appWindowColor());
        window.setPalette(colours);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar().topBarView());
    }
    // Triggers the item without opening the menu, so aboutToShow is not emitted: the item must
    // already be in the menu.
    void choose(QMenu *menu, qint64 tag)
    {
        for (QAction *item : menu->actions())
            if (!item->isSeparator() && ActionItem::tag(item) == tag) {
                // The loop ends right after the trigger, as the action may rebuild the menu and
                // the list being walked would then hold items that are gone.
                item->trigger();
                return;
            }
        FAIL() << "no item tagged " << tag;
    }

    std::shared_ptr<testsupport::AlertRecorder> mAlerts = testsupport::AlertRecorder::install();
    capturetest::FakeHelper mHelper;
    capturetest::QuietApplication mApplication;
    capturetest::RecordingDelegate mDelegate;
    capturetest::RecordingDocuments mDocuments;
    // Built from the three fakes above, which must therefore stay declared before it: members are
    // created in this order and destroyed in reverse.
    std::shared_ptr<KLCaptureAndRecordProcessHandler> mProcess
        = std::make_shared<KLCaptureAndRecordProcessHandler>(mApplication, mDelegate, mDocuments);
    testsupport::ManualClock mClock;
    topbartest::LayoutHandler mHandler;
    std::unique_ptr<KLTopBarController> mBar;
};

} // namespace

// Each step starts a capture in another way and compares the id that reaches the helper. The sign
// carries the delay: the full screen is asked for as -6 with it and as 6 without.
TEST_F(TopBar, TheCaptureButtonsAndMenusAskTheHelperForTheirCaptures)
{
    KLUserDefaults::setBool(true, KLTopBarController::kTimedCaptureKey);
    click(V::kFullScreen);
    ASSERT_EQ(captures(1), (QList<qint64> { -6 })) << "the delay is on";
    endCapture();

    // Choosing the item does two things: it starts a capture at once and clears the stored delay,
    // so the captures below have positive ids.
    choose(bar().fullScreenCapturePopUpMenu(), KLTopBarController::kNoDelayTag);
    ASSERT_EQ(captures(2).last(), 6);
    EXPECT_FALSE(KLUserDefaults::boolForKey(KLTopBarController::kTimedCaptureKey));
    endCapture();

    // This needs an empty shape setting, so it has to come before the freehand choice, which
    // stores one.
    click(V::kSelection);
    ASSERT_EQ(captures(3).last(), 1) << "with no shape stored, a rectangle";
    endCapture();

    // The choice starts the capture, stores shape 5 under two keys, and changes both pictures of
    // the Area button.
    choose(bar().selectionCaptureOptionsMenu(), KLTopBarController::kFreehandShape);
    ASSERT_EQ(captures(4).last(), 5);
    EXPECT_EQ(KLUserDefaults::stringForKey(KLTopBarController::kSelectionCaptureTypeKey), QStringLiteral("5"));
    EXPECT_EQ(KLUserDefaults::valueForKey(KLTopBarController::kPreviousSelectedShapeKey).toLongLong(), 5);
    // control() hands out a plain QWidget and static_cast checks nothing, so this holds only while
    // the Area control is a platform::Button.
    auto *area = static_cast<platform::Button *>(bar().control(V::kSelection));
    EXPECT_EQ(area->image().name(), QStringLiteral("FreehandNormal"));
    EXPECT_EQ(area->alternateImage().name(), QStringLiteral("FreehandPressed"));
    endCapture();

    click(V::kMenu);
    ASSERT_EQ(captures(5).last(), 7);
    endCapture();
    click(V::kObject);
    ASSERT_EQ(captures(6).last(), 3);
}

TEST_F(TopBar, TheRecordMenuOffersTheScreenOrTheRunningRecordingsControls)
{
    QMenu *menu = bar().screenRecordOptionsMenu();
    // Emitting the signal by hand lets the menu prepare its items without a popup on the screen.
    Q_EMIT menu->aboutToShow();
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(ActionItem::tag(menu->actions().at(1)), 9);
    menu->actions().at(1)->trigger();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mHelper.root->operations.contains(Helper::kStartRecording); }));
    // indexOf finds the first start of a recording, and the same position in arguments holds what
    // came with it: the tag 9 of the item triggered.
    EXPECT_EQ(mHelper.root->arguments.at(mHelper.root->operations.indexOf(Helper::kStartRecording)).first().toLongLong(), 9);

    KLAppStatus::appStatus().setAppStatus(KLAppStatus::RecordingSession);
    // The items depend on the status at the moment of the signal, so it is emitted again after the
    // status changed.
    Q_EMIT menu->aboutToShow();
    QStringList actions;
    // Separators are not skipped here, so an extra entry of any kind would make the list longer
    // than the three expected.
    for (const QAction *item : menu->actions())
        actions.append(ActionItem::action(item));
    EXPECT_EQ(actions, (QStringList { QStringLiteral("stopRecording:"), QStringLiteral("pauseResumeRecording:"), QStringLiteral("cancelRecording:") }));
}

TEST_F(TopBar, ControlsFollowTheRules)
{
    mHandler.layout = KLMainLayout::kEditLayout;
    mHandler.mediaType = 0;
    topbartest::Zoom zoom;
    // Only zooming in is refused, which shows that the two zoom buttons are judged separately.
    zoom.zoomInEnabled = false;
    mHandler.zoom = &zoom;
    // Changing the handler's fields tells the bar nothing, so the validation is asked for; the
    // status changes further down bring their own.
    bar().validateToolbar();
    EXPECT_FALSE(bar().control(V::kZoomIn)->isEnabled());
    EXPECT_TRUE(bar().control(V::kZoomOut)->isEnabled());
    // The dark grey title is the visible sign of a disabled control; the Record title below is
    // checked for not having it.
    EXPECT_EQ(bar().title(V::kZoomIn)->palette().color(QPalette::WindowText), QColor(Qt::darkGray));
    click(V::kZoomOut);
    EXPECT_EQ(zoom.calls, QStringList { QStringLiteral("zoomOut") });

    // The share button follows its rule: it shares the document the editor shows.
    auto *publish = static_cast<KLTopBarItem *>(bar().control(V::kPublish));
    EXPECT_TRUE(publish->enabled());
    // Recording is offered whenever nothing is being prepared, also during a recording (its controls).
    EXPECT_TRUE(static_cast<KLTopBarItem *>(bar().control(V::kRecord))->enabled());
    EXPECT_NE(bar().title(V::kRecord)->palette().color(QPalette::WindowText), QColor(Qt::darkGray));
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::RecordingSession);
    EXPECT_TRUE(static_cast<KLTopBarItem *>(bar().control(V::kRecord))->enabled());

    KLAppStatus::appStatus().setAppStatus(KLAppStatus::PrepareRecording);
    EXPECT_FALSE(bar().control(V::kSelection)->isEnabled()) << "the status change validates the bar";
    auto *record = static_cast<KLTopBarItem *>(bar().control(V::kRecord));
    EXPECT_EQ(record->image().name(), QStringLiteral("RecordingInProgress"));
    // The test leaves the status at PrepareRecording, so it is the stop notification that brings
    // the normal picture back.
    platform::NotificationCenter::defaultCenter().post(KLRecordSessionService::kStopNotification);
    EXPECT_EQ(record->image().name(), QStringLiteral("Record_Normal"));
}

// The bar's state asks the helper and waits for its answer; a validation run
// meanwhile (the helper's alert answered, which enables the bar again) has
// the newer state, and the one that waited does not undo it.
TEST_F(TopBar, AValidationRunWhileAnEarlierOneWaitsForTheHelperHolds)
{
    bar().setEnableToolbar(true);
    // Runs inside the setEnableToolbar(false) below, after that call has asked the helper and
    // before it gets the answer.
    mHelper.root->beforeAnswer = [this](const QString &operation) {
        if (operation != Helper::kIsDeviceInstallationInProgress)
            return;
        mHelper.root->beforeAnswer = nullptr;
        bar().setEnableToolbar(true);
    };
    bar().setEnableToolbar(false);
    EXPECT_TRUE(mHelper.root->operations.contains(Helper::kIsDeviceInstallationInProgress));
    // The order of events is: disabling starts, enabling starts and ends, disabling ends. The
    // controls stay enabled because the call that started last counts, not the one that finished
    // last.
    EXPECT_TRUE(bar().control(V::kFullScreen)->isEnabled());
    EXPECT_TRUE(bar().control(V::kSelection)->isEnabled());
}

TEST_F(TopBar, TheLayoutSwitchesAndTheInformationButtonGoThroughTheMainWindow)
{
    mHandler.layout = KLMainLayout::kEditLayout;
    mHandler.editEnabled = true;
    click(V::kOrganizer);
    click(V::kEdit);
    click(V::kInfo);
    // One list covers the order across all three clicks: the first two entries come from
    // Organizer, the next two from Edit and the last from Info. Each switch of layout is announced
    // by willSwitchLayout before it happens.
    EXPECT_EQ(mHandler.calls, (QStringList { QStringLiteral("willSwitchLayout"), QStringLiteral("changeLayout 1"), QStringLiteral("willSwitchLayout"), QStringLiteral("activateEditLayout"), QStringLiteral("showInfo 1") }));
    EXPECT_EQ(static_cast<platform::Button *>(bar().control(V::kInfo))->image().name(), QStringLiteral("Info_Active"));
}

namespace {

// An editor in the main window that brings its annotation forward.
class Editor : public QWidget, public platform::Responder
{
public:
    QStringList performed;
    bool canOrder = true;

    Editor()
    {
        setFocusPolicy(Qt::StrongFocus);
        // The actions are declared by name, and the bar is never given a pointer to this editor:
        // its buttons have to find whoever answers to the name.
        declareAction(QStringLiteral("frontLayer:"), [this](QObject *) { performed.append(QStringLiteral("front")); });
        declareAction(QStringLiteral("backLayer:"), [this](QObject *) { performed.append(QStringLiteral("back")); });
    }
    // Gives one answer for both actions, whichever item is asked about.
    bool validateMenuItem(QAction &) override { return canOrder; }
};

} // namespace

TEST_F(TopBar, BringForwardAndSendBackwardTravelTheMainWindowsResponderChain)
{
    auto *editor = new Editor;
    // The window takes ownership of the editor, so the test does not delete it.
    mHandler.window->setCentralWidget(editor);
    mHandler.window->show();
    editor->setFocus();
    // Validated after the editor has the focus, so that the buttons are judged with it in the
    // chain.
    bar().validateToolbar();
    ASSERT_TRUE(bar().control(V::kFront)->isEnabled());
    click(V::kFront);
    click(V::kBack);
    EXPECT_EQ(editor->performed, (QStringList { QStringLiteral("front"), QStringLiteral("back") }));
    // The editor still declares both actions; only its answer to the validation changes, so that
    // answer is what disables the button.
    editor->canOrder = false;
    bar().validateToolbar();
    EXPECT_FALSE(bar().control(V::kBack)->isEnabled());
}

TEST_F(TopBar, PublishingShowsTheProgressBarUntilItsStatusClears)
{
    QProgressBar *progress = bar().publishProgressIndicator();
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::PublishingContinues);
    // The bar is not on the screen in this test, so isVisible() would be false throughout;
    // isVisibleTo() asks whether the indicator would show if the bar did.
    EXPECT_TRUE(progress->isVisibleTo(bar().topBarView()));
    EXPECT_EQ(progress->value(), 10);
    EXPECT_EQ(bar().title(V::kPublish)->text(), QStringLiteral("Export"));
    EXPECT_EQ(bar().control(V::kPublish)->accessibleName(), QStringLiteral("Export"));
    EXPECT_EQ(static_cast<KLTopBarItem *>(bar().control(V::kPublish))->image().name(), QStringLiteral("Share_Upload"));
    // The value jumps to 100 at once, while hiding takes a pass of the event loop. The title is
    // therefore read only after the wait.
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::PublishingContinues);
    EXPECT_EQ(progress->value(), 100);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !progress->isVisibleTo(bar().topBarView()); }));
    EXPECT_EQ(bar().title(V::kPublish)->text(), QStringLiteral("Share"));
    EXPECT_EQ(bar().control(V::kPublish)->accessibleName(), QStringLiteral("Share"));
}

// The controls show pictures; a screen reader names each by its title.
TEST_F(TopBar, EachControlIsNamedByItsTitle)
{
    for (const QString &identifier : V::identifiers()) {
        const QLabel *title = bar().title(identifier);
        if (title && !title->text().isEmpty()) {
            EXPECT_EQ(bar().control(identifier)->accessibleName(), title->text()) << qPrintable(identifier);
        }
    }
    // The loop skips controls without a title text, so this fixed case keeps the test from passing
    // when there are none to compare.
    EXPECT_EQ(bar().control(V::kPublish)->accessibleName(), QStringLiteral("Share"));
}

// The titles read on the bar's dark background, enabled or not, on a light
// desktop too, and still after the window was hidden for a capture.
TEST_F(TopBar, EveryTitleReadsOnTheBarAfterTheWindowHidesAndShowsAgain)
{
    // The palette belongs to the whole application and is put back at the end. The checks in
    // between are EXPECTs, which carry on after a failure, so the restoring line is reached.
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(platform::SystemColors::lightPalette());
    KLUserDefaults::setObject(KLTopBarView::kShowText, KLTopBarView::kTitleSettingKey);
    QWidget window;
    placeBarOn(window);
    window.resize(1400, 70);
    window.show();
    mHandler.selection = true;
    bar().validateToolbar();

    // Events are processed while the window is hidden and again after it is shown, so that the
    // picture is taken once both changes have taken effect.
    window.hide();
    QCoreApplication::processEvents();
    window.show();
    bar().validateToolbar();
    QCoreApplication::processEvents();
    const QImage picture = window.grab().toImage();

    const int background = KLValue::appWindowColor().lightness();
    int enabledTitles = 0;
    int disabledTitles = 0;
    for (const QString &identifier : V::identifiers()) {
        const QLabel *title = bar().title(identifier);
        if (!title || !title->isVisibleTo(&window) || title->text().isEmpty())
            continue;
        (bar().control(identifier)->isEnabled() ? enabledTitles : disabledTitles) += 1;
        // The title's place in the window is used directly as its place in the picture, one pixel
        // for each unit.
        const QRect area(title->mapTo(&window, QPoint(0, 0)), title->size());
        int readable = 0;
        // bottom() and right() of a QRect lie inside it, hence <=: a title at 40 with height 16
        // covers rows 40 to 55. A pixel counts when its lightness, from 0 to 255, is more than 60
        // away from the background's; with a background of 40 that means 101 and above.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                readable += qAbs(QColor(picture.pixel(x, y)).lightness() - background) > 60;
        EXPECT_GE(readable, 10) << qPrintable(identifier);
    }
    // Both kinds must have been seen, or the loop could pass after looking at enabled titles only,
    // or at none.
    EXPECT_GT(enabledTitles, 0);
    EXPECT_GT(disabledTitles, 0);
    QApplication::setPalette(desktop);
}

// At the bar's narrowest the titles keep apart, however long their texts:
// a title that does not fit its slot is cut short. Minimising, full screen
// and closing are left to the window manager's frame.
TEST_F(TopBar, AtItsNarrowestTheTitlesNeverRunTogether)
{
    // Stored before placeBarOn() builds the controller, so that the titles are shown from the
    // start.
    KLUserDefaults::setObject(KLTopBarView::kShowText, KLTopBarView::kTitleSettingKey);
    QWidget window;
    placeBarOn(window);
    // Texts as long as a translation may make them.
    bar().title(V::kFront)->setText(QStringLiteral("Bring Forward"));
    bar().title(V::kBack)->setText(QStringLiteral("Send Backward"));
    // The minimum is read after the long texts are set, so the width is the narrowest the window
    // allows with them.
    window.resize(window.minimumSizeHint().width(), 70);
    window.show();
    bar().validateToolbar();
    QCoreApplication::processEvents();
    const QImage picture = window.grab().toImage();

    // The columns of the bar's title row that hold ink.
    const int background = KLValue::appWindowColor().lightness();
    // One title stands for the row: its top and height are used for the columns of all the others.
    const QLabel *anyTitle = bar().title(V::kOrganizer);
    const int top = anyTitle->mapTo(&window, QPoint(0, 0)).y();
    QList<bool> inked(picture.width(), false);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = top; y < top + anyTitle->height(); ++y)
            inked[x] = inked[x] || qAbs(QColor(picture.pixel(x, y)).lightness() - background) > 60;
    for (const QString &identifier : V::identifiers()) {
        const QLabel *title = bar().title(identifier);
        if (!title || !title->isVisibleTo(&window) || title->text().isEmpty())
            continue;
        const int left = title->mapTo(&window, QPoint(0, 0)).x();
        // Both edge columns of a title must be blank: one at 100 with width 50 may have no ink in
        // columns 100 and 149. A text that fills its slot to the edge, or a neighbour's that
        // reaches into it, would leave ink there.
        EXPECT_FALSE(inked.value(left) || inked.value(left + title->width() - 1))
            << qPrintable(identifier) << " runs into its neighbour";
    }
    for (const QString &identifier : { QStringLiteral("_Minimize_"), QStringLiteral("_EnterFullScreen_"), QStringLiteral("_Close_") })
        EXPECT_EQ(bar().control(identifier), nullptr) << qPrintable(identifier);
}

TEST(KLTopBarItem, AClickOpensTheMenuShowingThePressedPictureOrHalfOpacity)
{
    // The item is given the address of this menu; being declared first, the menu is destroyed
    // after the item.
    QMenu menu;
    menu.addAction(QStringLiteral("Record Area"));
    KLTopBarItem item;
    item.resize(32, 30);
    item.setMenu(&menu);
    const platform::Image normal(QImage(8, 8, QImage::Format_ARGB32), QStringLiteral("normal"));
    item.setImage(normal);

    item.setEnabled(false);
    QTest::mouseClick(&item, Qt::LeftButton);
    EXPECT_FALSE(item.isMenuOpen()) << "a disabled item ignores clicks";
    EXPECT_EQ(item.shownAlpha(), KLTopBarItem::kDisabledAlpha) << "and looks disabled";

    item.setEnabled(true);
    QTest::mouseClick(&item, Qt::LeftButton);
    // The click has returned with the menu still open, so opening it must not wait for it to
    // close.
    EXPECT_TRUE(item.isMenuOpen());
    EXPECT_EQ(item.shownAlpha(), KLTopBarItem::kOpenAlpha) << "no pressed picture: half opacity";
    const platform::Image later(QImage(8, 8, QImage::Format_ARGB32), QStringLiteral("later"));
    // Both pictures change while the menu is open: the pressed one shows at once, and the new
    // normal one is kept until the menu closes, instead of the one that was shown at the click.
    item.setImage(later);
    item.setAlternateImage(platform::Image(QImage(8, 8, QImage::Format_ARGB32), QStringLiteral("pressed")));
    EXPECT_EQ(item.shownImage().name(), QStringLiteral("pressed"));
    // The menu is closed directly and not through the item, which has to notice it by itself.
    menu.close();
    EXPECT_FALSE(item.isMenuOpen());
    EXPECT_EQ(item.shownImage().name(), QStringLiteral("later"));
    EXPECT_EQ(item.shownAlpha(), 1.0);
}

TEST(KLTopBarView, TheContextualMenuHidesOrShowsTheTitlesAndRemembers)
{
    topbartest::LayoutHandler handler;
    QWidget titles;
    KLTopBarView view(&titles, &handler);
    view.applyTitleSetting();
    EXPECT_TRUE(handler.calls.isEmpty()) << "nothing stored: the titles stay as they are";
    ASSERT_NE(view.themenu(), nullptr);
    Q_EMIT view.themenu()->aboutToShow();
    EXPECT_FALSE(view.themenu()->actions().at(0)->isChecked());
    EXPECT_FALSE(view.themenu()->actions().at(1)->isChecked());

    // The first item hides the titles: it stores the choice, takes the titles' height to 0 and
    // tells the handler.
    view.themenu()->actions().at(0)->trigger();
    EXPECT_EQ(KLUserDefaults::stringForKey(KLTopBarView::kTitleSettingKey), QStringLiteral("HideText"));
    EXPECT_EQ(titles.height(), 0);
    EXPECT_EQ(handler.calls, QStringList { QStringLiteral("hideTitles 1") });

    QWidget titlesAgain;
    KLTopBarView loaded(&titlesAgain, &handler);
    loaded.applyTitleSetting();
    // The number in the log tells the two ways apart: 1 when the user chooses from the menu, 0
    // when a new view applies the stored choice.
    EXPECT_EQ(handler.calls.last(), QStringLiteral("hideTitles 0"));
    Q_EMIT loaded.themenu()->aboutToShow();
    EXPECT_TRUE(loaded.themenu()->actions().at(0)->isChecked());
}

// A program of the Send To menu gets the documents of the layout: the
// library's selection or the picture edited.
TEST_F(TopBar, SendToHandsTheLayoutsDocumentsToTheChosenProgram)
{
    class RecordingSendTo : public KLSendToService
    {
    public:
        void sendToApplicationAtIndex(const QStringList &keys, qsizetype index) override
        {
            // Notes the index and the keys in one text, so a single comparison covers both.
            calls << QStringLiteral("%1 %2").arg(index).arg(keys.join(u','));
        }
        void sendToMail(const QStringList &) override {}
        void sendToDesktop(const QStringList &) override {}
        bool isSending() const override { return false; }
        QStringList calls;
    };
    const auto commands = std::make_shared<RecordingSendTo>();
    KLAppServices::appServices().registerServiceObject(commands, kSendToCommandService);
    mHandler.sendToKeys = { QStringLiteral("First"), QStringLiteral("Second") };
    QAction item;
    // A bare action aimed at the controller stands for an item of the Send To menu; its tag 2 has
    // to arrive as the index.
    ActionItem::setAction(&item, QStringLiteral("sendToApp:"), &bar());
    ActionItem::setTag(&item, 2);
    item.trigger();
    // The fixture's destructor does not clear this key, so the test does, and before the check.
    KLAppServices::appServices().unregisterService(kSendToCommandService);
    EXPECT_EQ(commands->calls, QStringList { QStringLiteral("2 First,Second") });
}

TEST_F(TopBar, EveryControlTakesTheFocusByTabAndTellsAScreenReaderWhatItIs)
{
    QWidget *view = bar().topBarView();
    // Wide enough for the controls to have room.
    view->resize(1400, view->sizeHint().height());
    view->show();
    view->activateWindow();
    // A widget has the keyboard focus only in the active window, so the hasFocus() checks below
    // depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    EXPECT_EQ(testsupport::untoldControls(*view), QStringList());

    // The menu items are menu buttons; Space opens the menu of the focused one.
    for (const QString &identifier : { V::kRecord, V::kWebCapture, V::kPublish, V::kSendTo }) {
        SCOPED_TRACE(qPrintable(identifier));
        auto *item = static_cast<KLTopBarItem *>(bar().control(identifier));
        if (!item->isVisible() || !item->enabled())
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
        EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
        EXPECT_EQ(accessible->text(QAccessible::Name), bar().title(identifier)->text());
        item->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(item->hasFocus());
        QTest::keyClick(item, Qt::Key_Space);
        EXPECT_TRUE(item->isMenuOpen());
        // The item counts as open at once, but the menu itself appears only after events have run.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return item->menu()->isVisible(); }));
        item->menu()->hide();
        EXPECT_FALSE(item->isMenuOpen());
    }
    // The arrows beside Screen and Area say in words what they open.
    for (const QString &identifier : { V::kFullScreen, V::kSelection }) {
        // The arrows are not among the bar's identifiers used here; they are found by object name,
        // the control's identifier followed by "Arrow".
        QWidget *arrow = view->findChild<QWidget *>(identifier + QStringLiteral("Arrow"));
        ASSERT_NE(arrow, nullptr);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name).isEmpty());
    }
}
