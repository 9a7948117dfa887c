// The recording assistant over a sound server of the test's own (a null sink
// as the speakers, a tone as the microphone): its microphone list and
// meters, its keys, its automatic stop, its count-down on a clock of the
// test's own, and its look at two pixels per point.

#include "HeardPanelDelegate.h"

#include "helper/recording/KLRecordingAssistant.h"
#include "helper/recording/KLRecordingAssistantAnimationWindow.h"
#include "helper/recording/KLRecordingAssistantWIndow.h"
#include "helper/recording/KLRightPivotLevelIndicator.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/PrivateSoundServerTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// sendEvent() delivers the key straight to the widget and returns when it has been handled, so
// neither keyboard focus nor a turn of the event loop is needed. It does not take ownership, which
// is why the event can live on the stack.
void press(QWidget &widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The base class gets the sound modules to load: speakers, and a 440 Hz tone with the description
// "Microphone" that the tests look for. The delegate and the clock belong to the fixture and so
// outlive the assistants, which are local to the tests.
class KLRecordingAssistantTest : public PrivateSoundServerTest
{
protected:
    KLRecordingAssistantTest()
        : PrivateSoundServerTest({ QStringLiteral("module-null-sink sink_name=Speakers"),
                                   QStringLiteral("module-sine-source source_name=Microphone rate=44100 frequency=440 "
                                                  "source_properties=device.description=Microphone") })
    {
    }

    // The assistant gets the test's clock, so its time passes when a test advances it, and a fixed
    // rectangle in place of one asked from the desktop. The flag decides whether the recording
    // button is shown.
    std::unique_ptr<KLRecordingAssistant> make(bool showRecordingButton = false)
    {
        return std::make_unique<KLRecordingAssistant>(delegate, showRecordingButton,
                                                      KLRecordingAssistant::Environment { &clock, [] { return QRect(1180, 0, 24, 24); } });
    }

    HeardPanelDelegate delegate;
    testsupport::ManualClock clock;
};

} // namespace

TEST_F(KLRecordingAssistantTest, OffersTheMicrophonesAndMetersTheChosenOne)
{
    auto assistant = make();
    // The names are gathered first so that a failure can print the whole list.
    QStringList names;
    for (const KLRecordingAssistantValues::Microphone &microphone : assistant->microphones())
        names << microphone.name;
    EXPECT_TRUE(names.contains("Microphone")) << names.join(", ").toStdString();
    EXPECT_FALSE(names.join(" ").contains("Speakers")) << "a sink's monitor is no microphone";
    assistant->putupPanelAtPoint(QPointF(640, 400));
    assistant->outlets().mRecordAudioFromCheckBox->setChecked(true);
    // Ticking the box both switches audio on and settles on a device: the tone is the one
    // microphone loaded, so its name is entered without a choice in the popup.
    EXPECT_EQ(assistant->recordInfo().value("RecordAudio").toLongLong(), 1);
    EXPECT_EQ(assistant->recordInfo().value("SelectedAudioDeviceName").toString(), "Microphone");
    EXPECT_TRUE(assistant->outlets().mAudioPopUp->isEnabled());
    const KLRecordingAssistantOutlets &o = assistant->outlets();
    // Levels come in from the sound server through the event loop, so the test waits for them. A
    // reading above 0.05 on either indicator is enough.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        return o.mAudioLevelIndicator->doubleValue() > 0.05 || o.mAudioLevelLeftChannelIndicator->doubleValue() > 0.05;
    })) << "the meters move with the tone";
    o.mRecordAudioFromCheckBox->setChecked(false);
    // Read with no turn of the event loop in between, so switching off must itself set the meter
    // to 0 and not leave the last level standing.
    EXPECT_EQ(o.mAudioLevelIndicator->doubleValue(), 0);
    EXPECT_FALSE(o.mAudioPopUp->isEnabled());

    // A microphone plugged in while the assistant is up joins the list.
    ASSERT_TRUE(server.loadModule(QStringLiteral("module-sine-source source_name=Headset source_properties=device.description=Headset")));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return o.mAudioPopUp->findText("Headset") >= 0; }));
    // The popup and the assistant's own list must agree after the change, so no entry is left over
    // or doubled.
    EXPECT_EQ(o.mAudioPopUp->count(), int(assistant->microphones().size()));
}

// What Return reports depends on the recording button: "continue" without it, "start" with it.
// Escape cancels, and another key such as A is not reported at all.
TEST_F(KLRecordingAssistantTest, ReturnStartsWithTheButtonShownAndEscapeCancels)
{
    const struct
    {
        bool recordingButton;
        int key;
        QStringList heard;
    } cases[] = {
        { false, Qt::Key_Return, { "continue" } },
        { true, Qt::Key_Return, { "start" } },
        { false, Qt::Key_Escape, { "cancel" } },
        { false, Qt::Key_A, {} },
    };
    for (const auto &each : cases) {
        // The delegate is shared by the cases, so what it heard in the last one is cleared.
        delegate.heard.clear();
        auto assistant = make(each.recordingButton);
        // The same key is sent twice, before and after the panel is put up. The first must leave
        // no trace, or the exact comparison after the second would fail too.
        press(*assistant->outlets().mRecordingAssistant, each.key);
        EXPECT_EQ(delegate.heard, QStringList()) << "keys do nothing while it is hidden";
        assistant->putupPanelAtPoint(QPointF(640, 400));
        press(*assistant->outlets().mRecordingAssistant, each.key);
        EXPECT_EQ(delegate.heard, each.heard) << each.key;
    }
}

// The start is pinned to the millisecond on the manual clock. With a count of 3 nothing has
// started after 3749 ms and the recording starts at 3750; with 0 or -1 there is no window, but the
// start still comes 100 ms later and not at once.
TEST_F(KLRecordingAssistantTest, TheCountDownShrinksIntoTheTrayThenStarts)
{
    const struct
    {
        int count;
        int startsAfterMs;
        bool window;
    } cases[] = { { 3, 3750, true }, { 0, 100, false }, { -1, 100, false } };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.count);
        delegate.heard.clear();
        // Stored before the assistant is made and its count-down is run, so that this case's count
        // is the one in force.
        KLUserDefaults::setInteger(each.count, KLRecordingAssistant::kCountDownKey);
        auto assistant = make();
        assistant->putupPanelAtPoint(QPointF(640, 400));
        assistant->removePanel();
        assistant->runCountDown();
        // The delegate is told before any time has passed; "started" follows when the clock gets
        // there.
        EXPECT_EQ(delegate.heard, QStringList { "will start" });
        EXPECT_EQ(assistant->animationWindow() != nullptr, each.window);
        // Stopping one millisecond short catches an early start, and the single millisecond after
        // it catches a late one.
        clock.advance(std::chrono::milliseconds(each.startsAfterMs - 1));
        EXPECT_EQ(delegate.heard, QStringList { "will start" }) << "started early";
        clock.advance(std::chrono::milliseconds(1));
        EXPECT_EQ(delegate.heard, (QStringList { "will start", "started" }));
        EXPECT_FALSE(delegate.info.contains("captureSession"));
    }
}

// The count-down names the stop hot key the user set, and its window is wide
// enough for the line.
TEST_F(KLRecordingAssistantTest, TheCountDownTellsHowToStopTheRecording)
{
    KLHotKeyTable hotKeys;
    hotKeys.setRecord(KLHotKeyActions::kStopVideoRecording, KLHotKeyRecord::withCombination(QStringLiteral("Ctrl+Alt+Shift+F12"), 111, 0));
    // The hot keys must be in the defaults before the count-down runs, since its message is
    // expected to name the combination set here.
    KLUserDefaults::setObject(hotKeys.toVariant(), KLHotKeyTable::kHotKeysValuesKey);
    auto assistant = make();
    assistant->putupPanelAtPoint(QPointF(640, 400));
    assistant->removePanel();
    assistant->runCountDown();
    KLRecordingAssistantAnimationWindow *countDown = assistant->animationWindow();
    ASSERT_NE(countDown, nullptr);
    EXPECT_EQ(countDown->message(), QStringLiteral("Press Ctrl+Alt+Shift+F12 to stop recording"));
    QFont font = countDown->font();
    // Measures the line apart from the window's own reckoning, with the window's font at the size
    // used for the message.
    font.setPixelSize(KLRecordingAssistantAnimationWindow::kMessageFontSize);
    const int textWidth = QFontMetrics(font).horizontalAdvance(countDown->message());
    // Makes sure that the case means something: if the line fitted the usual width, the check of
    // the width below would not show that the window grows for its text.
    ASSERT_GT(textWidth, KLCountDownWindow::kSize.width()) << "a line wider than the figures' window";
    EXPECT_EQ(countDown->width(), textWidth + KLRecordingAssistantAnimationWindow::kMessageMargin);
    // 640 is the x at which the panel was put up. One point of tolerance is needed because the
    // centre of a QRect is rounded to whole numbers, so an even width cannot be centred exactly.
    EXPECT_LE(std::abs(countDown->geometry().center().x() - 640), 1) << "still centred where the assistant was";
}

// A recording that cannot start (the refusal is up): no count-down is drawn
// over the refusal, and nothing starts by itself.
TEST_F(KLRecordingAssistantTest, ARefusedStartRunsNoCountDown)
{
    // The delegate is still told "will start" and gives its refusal then, which is why that entry
    // is expected below although nothing starts.
    delegate.mayStart = false;
    auto assistant = make();
    assistant->putupPanelAtPoint(QPointF(640, 400));
    assistant->removePanel();
    assistant->runCountDown();
    EXPECT_EQ(assistant->animationWindow(), nullptr);
    // Ten seconds are well past the 3750 ms that a count of 3 takes, and cost no real time on the
    // manual clock.
    clock.advance(std::chrono::milliseconds(10'000));
    EXPECT_EQ(delegate.heard, QStringList { "will start" });
}

TEST_F(KLRecordingAssistantTest, EscapeDuringTheCountDownCancelsAndNothingStarts)
{
    auto assistant = make();
    assistant->putupPanelAtPoint(QPointF(640, 400));
    assistant->removePanel();
    assistant->runCountDown();
    ASSERT_NE(assistant->animationWindow(), nullptr);
    // The key goes to the count-down's window, not to the assistant's, which has been removed by
    // now.
    press(*assistant->animationWindow(), Qt::Key_Escape);
    // The cancel may reach the delegate through the event loop, so it is awaited before the clock
    // moves on.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return delegate.heard.contains("cancel"); }));
    // Passes the moment at which the recording would have started, to show that the cancel also
    // ended the wait for it.
    clock.advance(std::chrono::milliseconds(10'000));
    EXPECT_EQ(delegate.heard, (QStringList { "will start", "cancel" }));
}

TEST_F(KLRecordingAssistantTest, TheAutomaticStopIsNormalisedAndNeverStored)
{
    auto assistant = make();
    assistant->putupPanelAtPoint(QPointF(640, 400));
    const KLRecordingAssistantOutlets &o = assistant->outlets();
    // Ticking the box shows the fields but sets no duration yet: while all of them are 0, the key
    // stays out of recordInfo instead of standing there as 0.
    o.mRecordDurationCheckBox->setChecked(true);
    EXPECT_TRUE(o.mRecordDurationContainerView->isVisibleTo(o.mRecordingAssistant));
    EXPECT_FALSE(assistant->recordInfo().contains("RecordingDuration")) << "all fields 0: no automatic stop";
    o.mSecondsField->setText("75");
    // setText() does not emit textEdited(), which Qt keeps for typing by the user, so the signal
    // is sent by hand. The 75 seconds are then spread over the fields as 0 h, 1 min and 15 s,
    // while recordInfo keeps the total of 75.
    Q_EMIT o.mSecondsField->textEdited("75");
    EXPECT_EQ((QStringList { o.mHourField->text(), o.mMinutesField->text(), o.mSecondsField->text() }), (QStringList { "0", "1", "15" }));
    EXPECT_EQ(assistant->recordInfo().value("RecordingDuration").toDouble(), 75.0);
    assistant->removePanel();
    // load() gives the values kept for later assistants. The duration must be absent there even
    // though this assistant still had it when its panel was removed.
    EXPECT_FALSE(KLRecordingAssistantValues::load().contains("RecordingDuration"));
    o.mRecordDurationCheckBox->setChecked(false);
    EXPECT_FALSE(assistant->recordInfo().contains("RecordingDuration"));
}

// Draws the assistant under a light and a dark application palette and checks pixels of the
// result, so a colour taken from the palette by mistake would show.
TEST_F(KLRecordingAssistantTest, KeepsItsDarkLookInEitherPaletteAtScaleTwo)
{
    QDir().mkpath(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS));
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette original = QApplication::palette();
    for (const bool dark : { false, true }) {
        // Each round starts from the original, so the dark palette is not built on the light one.
        QPalette palette = original;
        palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
        palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
        QApplication::setPalette(palette);
        auto assistant = make();
        assistant->outlets().mRecordAudioFromCheckBox->setChecked(true);
        assistant->putupPanelAtPoint(QPointF(640, 400));
        // Ticked so that the duration fields are part of the saved picture as well.
        assistant->outlets().mRecordDurationCheckBox->setChecked(true);
        QWidget &window = *assistant->outlets().mRecordingAssistant;
        // Twice the size in pixels together with a device pixel ratio of 2 gives two pixels per
        // point, whatever the scale of the display the test runs on.
        QImage shot(window.size() * 2, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(2);
        shot.fill(Qt::transparent);
        window.render(&shot, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        shot.save(QStringLiteral(PIXMOSA_RECORDING_SCREENSHOTS "/assistant-%1-2x.png").arg(dark ? "dark" : "light"));
        // pixel() counts in device pixels, as do the image's width and height, so this is the
        // middle of the window.
        const QRgb ground = shot.pixel(shot.width() / 2, shot.height() / 2);
        // qGray() runs from 0 to 255. The light palette's window colour would give 240 and fail;
        // the limit of 80 leaves room for shades of dark.
        EXPECT_LT(qGray(ground), 80) << "the assistant stays dark in the " << (dark ? "dark" : "light") << " palette";
        // The start button in the brand's blue.
        const QPushButton *start = assistant->outlets().mStartRecordingButton;
        // A spot 4 points in from the button's left edge, halfway down. It is mapped to the window
        // in points and then doubled, because pixel() takes no account of the ratio: point (10,
        // 20) is pixel (20, 40).
        const QPoint centre = start->mapTo(&window, QPoint(4, start->height() / 2)) * 2;
        EXPECT_EQ(QColor(shot.pixel(centre)).name(), "#29c1fc");
    }
    QApplication::setPalette(original);
}
