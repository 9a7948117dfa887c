/*
 * Builds and fills two windows that explain how to grant a missing permission: a scrolling one for
 * screen recording and a small one for camera and phone sessions. The owner sets the session type,
 * media type and trigger first, then calls showWindow, which picks the window, fills in its texts,
 * lays it out from the measured text heights and presents it. The close event of the presented
 * window is reported to the delegate. The settings button appears only where a panel exists that
 * the workspace can open.
 */
#include "shared/ui/KLPermissionUI.h"

#include "shared/ui/KLImageView.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLInterfaceStrings.h"
#include "shared/ui/KLSeperatorView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

Q_LOGGING_CATEGORY(lcPermissions, "pixmosa.shared.ui.permissions")

const QString kAlreadyGranted
    = QStringLiteral("If you have already granted these permissions and are still facing issues,");

constexpr qreal kPermissionWindowWidth = 560;
constexpr qreal kPermissionMargin = 24;
constexpr qreal kImageSide = 64;
// Text starts right of the image column: 24 + 64 + 20 = 108. That leaves 560 - 108 - 24 = 428 for
// the text width, so both windows share one text column.
constexpr qreal kTextLeft = kPermissionMargin + kImageSide + 20;
constexpr qreal kTextWidth = kPermissionWindowWidth - kTextLeft - kPermissionMargin;

// Content laid out from the top down.
class FlippedView final : public platform::View
{
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

// The English wording itself is what gets looked up, so rewording a literal changes the lookup
// too.
QString key(const char *text)
{
    return KLInterfaceStrings::localized(QString::fromUtf8(text));
}

// The phrase set in the 14-point bold system font wherever it occurs.
platform::AttributedString withBoldPhrase(const QString &text, const QFont &font, const QColor &color)
{
    platform::TextAttributes plain;
    plain.font = font;
    plain.foregroundColor = color;
    platform::AttributedString styled(text, plain);
    // indexOf gives -1 when the phrase is absent, as in the English guidance texts of
    // screenRecordingTexts, and the string then stays in the plain font throughout.
    const qsizetype at = text.indexOf(kAlreadyGranted);
    if (at >= 0) {
        QFont bold = QApplication::font();
        bold.setPointSizeF(14);
        bold.setBold(true);
        platform::TextAttributes strong;
        strong.font = bold;
        styled.addAttributes(strong, { at, kAlreadyGranted.size() });
    }
    return styled;
}

} // namespace

KLPermissionUI::KLPermissionUI()
{
    // The two buttons name different actions, but both names lead to the same method.
    declareAction(QStringLiteral("openSystemPreferences:"), [this](QObject *) { openSystemPreferences(); });
    declareAction(QStringLiteral("systemPerferenceAction:"), [this](QObject *) { openSystemPreferences(); });
    // Both builders have to run before the lines below, which use the buttons, label and separator
    // they create.
    buildSingleWindow();
    buildDoubleWindow();
    mSystemPreferences->setTarget(this);
    mSystemPreferences->setAction(QStringLiteral("openSystemPreferences:"));
    mSystemPreferencesButton->setTarget(this);
    mSystemPreferencesButton->setAction(QStringLiteral("systemPerferenceAction:"));
    // Both settings buttons, the "go to" label and the separator.
    const QString settingsTitle = key("System Preferences");
    mSystemPreferences->setTitle(settingsTitle);
    mSystemPreferencesButton->setTitle(settingsTitle);
    mGotoLabel->setStringValue(key("Or, Go to"));
    mSeperatorLine->setSeperatorColor(QColor(189, 189, 189));
}

// The windows have no parent, so nothing else deletes them. Each takes its labels, images and
// buttons along as child widgets.
KLPermissionUI::~KLPermissionUI()
{
    delete mSingleWindow;
    delete mDoubleWindow;
}

void KLPermissionUI::buildSingleWindow()
{
    mSingleWindow = new QWidget(nullptr, Qt::Window);
    mSingleWindow->resize(int(kPermissionWindowWidth), 460);
    mScrollView = new QScrollArea(mSingleWindow);
    mScrollView->setFrameShape(QFrame::NoFrame);
    mScrollView->setGeometry(mSingleWindow->rect());
    mCustomContentView = new FlippedView;
    // The scroll area takes ownership of the content view, which is made without a parent for that
    // reason.
    mScrollView->setWidget(mCustomContentView);
    // Numbers are used directly as indices. Labels 4 to 7 belong to this window, while 1 and 2 are
    // made in buildDoubleWindow; neither builder makes a label 3.
    for (int number : { 4, 5, 6, 7 })
        mPermissionLabels[number] = new platform::Label(mCustomContentView);
    for (int number : { 1, 2 })
        mHeaderLabels[number] = new platform::Label(mCustomContentView);
    for (int number : { 1, 3 })
        mPermissionImageViews[number] = new KLImageView({}, mCustomContentView);
    mGotoLabel = new platform::Label(mCustomContentView);
    mSystemPreferences = new platform::Button(mCustomContentView);
    mSeperatorLine = new KLSeperatorView({}, mCustomContentView);
    // Lets eventFilter see this window's close event, which is how the delegate learns of it.
    mSingleWindow->installEventFilter(this);
}

// Creates the widgets for device sessions. The sizes here are only a start, since
// layOutDoubleWindow fits the height to the text before the window is shown.
void KLPermissionUI::buildDoubleWindow()
{
    mDoubleWindow = new QWidget(nullptr, Qt::Window);
    mDoubleWindow->resize(int(kPermissionWindowWidth), 220);
    mDoubleContentView = new FlippedView(mDoubleWindow);
    mDoubleContentView->setGeometry(mDoubleWindow->rect());
    for (int number : { 1, 2 })
        mPermissionLabels[number] = new platform::Label(mDoubleContentView);
    // Image 2 is the only one in this window; 1 and 3 sit in the scrolling window.
    mPermissionImageViews[2] = new KLImageView({}, mDoubleContentView);
    mSystemPreferencesButton = new platform::Button(mDoubleContentView);
    mDoubleWindow->installEventFilter(this);
}

// The range check keeps the index inside the numbers in use. Anything outside 1 to 7, zero
// included, gives null, and callers must also expect null for a number no builder filled.
platform::Label *KLPermissionUI::permissionLabel(int number) const
{
    return number >= 1 && number <= 7 ? mPermissionLabels[number].data() : nullptr;
}

platform::Label *KLPermissionUI::headerLabel(int number) const
{
    return number >= 1 && number <= 2 ? mHeaderLabels[number].data() : nullptr;
}

KLImageView *KLPermissionUI::permissionImageView(int number) const
{
    return number >= 1 && number <= 3 ? mPermissionImageViews[number].data() : nullptr;
}

// Follows the session type, not the window on screen: every type but screen recording gets the
// small window's button, even one for which showWindow returns false.
platform::Button *KLPermissionUI::settingsButton() const
{
    return mSessionType == kScreenRecordingSession ? mSystemPreferences : mSystemPreferencesButton;
}

// Maps a media type to an image name, a sentence on why access is needed and a sentence on how to
// give it. The texts come back untranslated, and setupUIForScreenRecording looks each up as one
// whole string.
KLPermissionUI::ScreenTexts KLPermissionUI::screenRecordingTexts(qint32 mediaType)
{
    const QString sound = QStringLiteral(
        "To allow access, choose the device as the input in the sound settings and make sure it is not muted.");
    const QString video = QStringLiteral(
        "To allow access, add your user to the video group (sudo usermod -aG video $USER), then log out and log in "
        "again.");
    const QString soundAndVideo = QStringLiteral(
        "To allow access, choose the input in the sound settings, and add your user to the video group (sudo "
        "usermod -aG video $USER), then log out and log in again.");
    const QString screen = QStringLiteral(
        "To allow access, choose the screen or window to share and press Share when the desktop asks.");
    const QString screenAndSound = QStringLiteral(
        "To allow access, press Share when the desktop asks for the screen, and choose the input in the sound "
        "settings.");
    const QString screenAndVideo = QStringLiteral(
        "To allow access, press Share when the desktop asks for the screen, and add your user to the video group "
        "(sudo usermod -aG video $USER), then log out and log in again.");
    // Shared by the six screen cases, 8 to 12 and 15. It is joined into the sentence before the
    // lookup, so a change here alters the lookup text of all six.
    const QString portal = QStringLiteral(
        "on Wayland the desktop asks you through its portal which screen to share, on X11 the screen can always be "
        "recorded");
    switch (mediaType) {
    case 1:
        return { QStringLiteral("image_microphone"),
                 QStringLiteral("In order for Pixmosa to record from selected audio input device, it reads the device "
                                "through the sound server (PipeWire or PulseAudio): "),
                 sound };
    case 2:
        return { QStringLiteral("image_microphone"),
                 QStringLiteral("In order for Pixmosa to record your computer audio, it records the sound output "
                                "through the sound server (PipeWire or PulseAudio): "),
                 QStringLiteral("To allow access, make sure the sound server runs and the output is not muted in the "
                                "sound settings.") };
    case 3:
        return { QStringLiteral("image_microphone"),
                 QStringLiteral("In order for Pixmosa to record from selected audio input device and computer audio, "
                                "it uses the sound server (PipeWire or PulseAudio): "),
                 sound };
    case 4:
        return { QStringLiteral("image_camera"),
                 QStringLiteral("In order for Pixmosa to record from your camera, your user needs access to the "
                                "camera's video device, which belongs to the video group: "),
                 video };
    case 5:
        return { QStringLiteral("image_camera_microphone"),
                 QStringLiteral("In order for Pixmosa to record from selected audio input device and camera, it needs "
                                "the sound server and access to the camera's video device: "),
                 soundAndVideo };
    case 6:
        return { QStringLiteral("image_camera_microphone"),
                 QStringLiteral("In order for Pixmosa to record from your computer audio and camera, it needs the "
                                "sound server and access to the camera's video device: "),
                 soundAndVideo };
    case 7:
        return { QStringLiteral("image_camera_microphone"),
                 QStringLiteral("In order for Pixmosa to record from selected audio input device, computer audio and "
                                "camera, it needs the sound server and access to the camera's video device: "),
                 soundAndVideo };
    case 8:
        return { QStringLiteral("image_screen_recording"),
                 QStringLiteral("In order for Pixmosa to record your screen, ") + portal + QStringLiteral(": "),
                 screen };
    case 9:
        return { QStringLiteral("image_screen_recording_mic"),
                 QStringLiteral("In order for Pixmosa to record your screen and audio from the selected microphone, ")
                     + portal + QStringLiteral(": "),
                 screenAndSound };
    case 10:
        return { QStringLiteral("image_screen_recording_mic"),
                 QStringLiteral("In order for Pixmosa to record your screen and your computer audio, ") + portal
                     + QStringLiteral(": "),
                 screenAndSound };
    case 11:
        return { QStringLiteral("image_screen_recording_mic"),
                 QStringLiteral("In order for Pixmosa to record your screen, audio from the selected microphone and "
                                "computer audio, ")
                     + portal + QStringLiteral(": "),
                 screenAndSound };
    case 12:
        return { QStringLiteral("Image_screen_recording_camera"),
                 QStringLiteral("In order for Pixmosa to record your screen and camera, ") + portal
                     + QStringLiteral(": "),
                 screenAndVideo };
    case 15:
        return { QStringLiteral("image_camera_mic_screen_recording"),
                 QStringLiteral("In order for Pixmosa to record your screen, computer audio and camera, ") + portal
                     + QStringLiteral(": "),
                 screenAndVideo };
    // Any value without its own case, such as 0, gets the screenshot wording.
    default:
        return { QStringLiteral("image_screen_recording"),
                 QStringLiteral("In order for Pixmosa to capture your screen, on Wayland the desktop asks you through "
                                "its portal, on X11 the screen can always be captured: "),
                 QStringLiteral("To allow access, allow the screenshot when the desktop asks.") };
    }
}

// The order within each case matters: texts go in first because layout measures them, and layout
// comes before present because centring needs the final size. False means the session type has no
// window, and nothing has been shown or changed.
bool KLPermissionUI::showWindow()
{
    switch (mSessionType) {
    case kScreenRecordingSession:
        // Cleared on each showing, because setup only ever sets it. Otherwise a showing with media
        // type 8 followed by one with type 1 would keep the extra advice visible.
        mShowsAlreadyProvidedInfo = false;
        setupUIForScreenRecording();
        layOutSingleWindow();
        present(mSingleWindow);
        return true;
    case kCameraRecordingSession:
    case kPhoneScreenRecordingSession:
        setupUIForDeviceSession();
        layOutDoubleWindow();
        present(mDoubleWindow);
        return true;
    default:
        return false;
    }
}

void KLPermissionUI::present(QWidget *window)
{
    // Recorded before the window shows, so that eventFilter can match its close event.
    mObservedWindow = window;
    // Falls back to the primary screen; with no screen at all the position is left alone.
    if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        // Centres within the area left free by panels. On an available area of 1920 by 1040 at the
        // origin, a frame of 560 by 460 lands at (680, 290).
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Fills the scrolling window for the current media type. It places nothing itself: the heights
// depend on these texts, so layOutSingleWindow has to follow.
void KLPermissionUI::setupUIForScreenRecording()
{
    const ScreenTexts texts = screenRecordingTexts(mMediaType);
    mPermissionImageViews[1]->setImage(KLInterfaceImages::imageNamed(texts.imageName));
    mPermissionImageViews[3]->setImage(KLInterfaceImages::imageNamed(QStringLiteral("quit_pixmosa")));
    // The reason and the instruction are looked up separately and then joined into one label on
    // two lines.
    const QString guidance = KLInterfaceStrings::localized(texts.firstLine) + QLatin1Char('\n')
        + KLInterfaceStrings::localized(texts.secondLine);
    const QFont font = QApplication::font();
    // From 8 upwards the advice for people who have already granted access is added in label 7.
    // Lower values, which deal with sound and camera, show only the guidance, as a plain string.
    if (mMediaType >= 8) {
        showAlreadyPermissionProvidedInfo();
        // An attributed string brings its own font and colour, so the label's text colour is
        // passed in to be kept.
        mPermissionLabels[4]->setAttributedStringValue(withBoldPhrase(guidance, font, mPermissionLabels[4]->textColor()));
        const QString lines = KLInterfaceStrings::localized(kAlreadyGranted) + QLatin1Char('\n')
            + key("- Make sure that xdg-desktop-portal and the portal of your desktop are installed.") + QLatin1Char('\n')
            + key("- You do not have multiple copies of Pixmosa installed in your system.") + QLatin1Char('\n')
            + key("- In an X11 session no permission is needed: log in with X11 where your desktop offers it.")
            + QLatin1Char('\n') + key("- Visit our FAQ section.");
        mPermissionLabels[7]->setAttributedStringValue(withBoldPhrase(lines, font, mPermissionLabels[7]->textColor()));
    } else {
        mPermissionLabels[4]->setStringValue(guidance);
    }
    mHeaderLabels[1]->setStringValue(key("1. To give Pixmosa permission:"));
    mHeaderLabels[2]->setStringValue(key("2. Quit and start Pixmosa again:"));
    // Label 6 is filled before label 5 here, but the layout places 5 above 6.
    mPermissionLabels[6]->setStringValue(
        key("If you changed your groups, log out and log in again so that the change applies, then start Pixmosa "
            "again."));
    mPermissionLabels[5]->setStringValue(
        key("After quitting Pixmosa, if its icon is still in the panel's status area, click it and choose Quit "
            "Pixmosa."));
    for (platform::Label *header : { mHeaderLabels[1].data(), mHeaderLabels[2].data() }) {
        // Starting from the header's own font changes the weight and keeps family and size. It has
        // to happen before layout, since bold text may need more height.
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
    }
}

// Only raises the flag. The text of label 7 is set by the caller, and layOutSingleWindow reads the
// flag to show or hide that label.
void KLPermissionUI::showAlreadyPermissionProvidedInfo()
{
    mShowsAlreadyProvidedInfo = true;
}

// Fills the small window from three values: the media type picks the image and the subject, the
// session type picks phone or camera wording, and the trigger picks the tone. layOutDoubleWindow
// must run afterwards to fit the window to the texts.
void KLPermissionUI::setupUIForDeviceSession()
{
    // Media types other than 3 and 4 all get the combined camera and microphone image, just as
    // they get the combined wording below.
    const char *imageName = mMediaType == 3 ? "image_microphone"
        : mMediaType == 4                   ? "image_camera"
                                            : "image_camera_microphone";
    mPermissionImageViews[2]->setImage(KLInterfaceImages::imageNamed(QString::fromLatin1(imageName)));
    // Only triggers 0 and 1 have wording. With another value the image is already updated, while
    // both labels keep the text they had.
    if (mPermissionTrigger != 0 && mPermissionTrigger != 1)
        return;
    const bool phone = mSessionType == kPhoneScreenRecordingSession;
    // Trigger 1 gives the wording that opens with what Pixmosa requires; trigger 0 speaks only of
    // the access not given and what will not work.
    const bool asks = mPermissionTrigger == 1;
    // One of twelve texts is chosen: three media groups, each split by trigger and then by phone
    // or camera. Media type 4 in a phone session with trigger 0, for example, gives the sentence
    // about having no access to the iOS device.
    QString first;
    if (mMediaType == 3) {
        first = asks ? (phone ? QStringLiteral("Pixmosa requires permission to record audio from selected audio input "
                                               "device. As you have not given Pixmosa the access, you will not be able "
                                               "to record audio from the selected audio input device during your iOS "
                                               "screen recording.")
                              : QStringLiteral("Pixmosa requires permission to record audio from selected audio input "
                                               "device. As you have not given Pixmosa the access, you will not be able "
                                               "to record audio from the selected audio input device during your camera "
                                               "recording."))
                     : (phone ? QStringLiteral("As you have not given Pixmosa the access to the selected audio device, "
                                               "you will not be able to record audio from it during your iOS screen "
                                               "recording.")
                              : QStringLiteral("As you have not given Pixmosa the access to the selected audio device, "
                                               "you will not be able to record audio from it during your camera "
                                               "recording."));
    } else if (mMediaType == 4) {
        first = asks ? (phone ? QStringLiteral("Pixmosa requires permission to record iOS screen. As you have not given "
                                               "Pixmosa the access, you will not be able to record iOS screen.")
                              : QStringLiteral("Pixmosa requires permission to record using Camera. As you have not "
                                               "given Pixmosa the access, you will not be able to record using the "
                                               "camera."))
                     : (phone ? QStringLiteral("As you have not given Pixmosa the access to iOS device, you will not be "
                                               "able to record iOS screen.")
                              : QStringLiteral("As you have not given Pixmosa the access to camera, you\u2019ll not be "
                                               "able to record video using the camera."));
    } else {
        first = asks ? (phone ? QStringLiteral("Pixmosa requires permission to record audio from selected audio device/ "
                                               "record iOS screen. Allow access in order to perform any of these "
                                               "actions.")
                              : QStringLiteral("Pixmosa requires permission to record audio from selected audio device "
                                               "/record video. Allow access in order to perform any of these actions."))
                     : (phone ? QStringLiteral("As you have not given Pixmosa the permission to access your camera / "
                                               "microphone, you will not be able to record audio or iOS screen.")
                              : QStringLiteral("As you have not given Pixmosa the permission to access your camera / "
                                               "microphone, you will not be able to record audio or video."));
    }
    // The instruction depends on the media type alone, so it reads the same for phone and camera
    // sessions and for both triggers.
    const char *second = mMediaType == 3
        ? "To allow access, choose the device as the input in the sound settings and make sure it is not muted."
        : mMediaType == 4 ? "To allow access, add your user to the video group (sudo usermod -aG video $USER), then log "
                            "out and log in again."
                          : "To perform any of these actions, allow access: choose the input in the sound settings, and "
                            "add your user to the video group (sudo usermod -aG video $USER), then log out and log in "
                            "again.";
    mPermissionLabels[1]->setStringValue(KLInterfaceStrings::localized(first));
    mPermissionLabels[2]->setStringValue(key(second));
}

// Only media types 1 to 3, which concern sound alone, have a panel. The rest give nullopt, even 5
// to 7, where sound is combined with the camera, and so show no settings button.
std::optional<platform::SettingsPanel> KLPermissionUI::settingsPanel() const
{
    if (mMediaType >= 1 && mMediaType <= 3)
        return platform::SettingsPanel::Sound;
    return std::nullopt;
}

// Works out the panel again at each click, from the media type set at that moment. Without a panel
// the click does nothing, and a failure to open one is only logged.
void KLPermissionUI::openSystemPreferences()
{
    const std::optional<platform::SettingsPanel> panel = settingsPanel();
    if (!panel)
        return;
    if (const platform::Error error = platform::Workspace::shared().openSettings(*panel))
        qCWarning(lcPermissions).noquote() << error.localizedDescription();
}

namespace {

// Places a label at the top of what is left, as high as its text needs;
// answers the next free y.
qreal stack(platform::Label *label, qreal x, qreal y, qreal width)
{
    // The width has to be in place before the height is measured, because it decides where lines
    // wrap. The height of 10 is provisional.
    label->setFrame(QRectF(x, y, width, 10));
    // Rounded up so that the last line is not cut: at y = 24 a fitting height of 16.4 becomes 17,
    // and the next free y is 41.
    const qreal height = std::ceil(label->fittingHeight());
    label->setFrame(QRectF(x, y, width, height));
    label->show();
    return y + height;
}

// The settings button shows only where there is a panel to open.
qreal placeSettingsButton(platform::Button *button, platform::Label *gotoLabel, bool shown, qreal y)
{
    button->setVisible(shown);
    if (gotoLabel)
        gotoLabel->setVisible(shown);
    // A hidden button takes no height, so what follows moves up; the caller still adds its gap.
    if (!shown)
        return y;
    button->sizeToFit();
    qreal x = kTextLeft;
    if (gotoLabel) {
        // With a height of 18 beside a 28-high button, an offset of 5 centres the label
        // vertically. The button then starts at 108 + 84 = 192 instead of 108.
        gotoLabel->setFrame(QRectF(x, y + 5, 80, 18));
        x += 84;
    }
    button->setFrame(QRectF(x, y, button->intrinsicContentSize().width(), 28));
    return y + 28;
}

} // namespace

// Places everything from the top down, with y as the next free position that each step hands to
// the next. Moving a line therefore moves the widget. Only the content view grows with the text;
// the window keeps its size and scrolls.
void KLPermissionUI::layOutSingleWindow()
{
    // The panel is tested first, so the optional is dereferenced only when it holds a value.
    const bool hasSettings = settingsPanel() && platform::Workspace::shared().canOpenSettings(*settingsPanel());
    mPermissionImageViews[1]->setFrame(QRectF(kPermissionMargin, kPermissionMargin, kImageSide, kImageSide));
    qreal y = stack(mHeaderLabels[1], kTextLeft, kPermissionMargin, kTextWidth) + 8;
    y = stack(mPermissionLabels[4], kTextLeft, y, kTextWidth) + 10;
    y = placeSettingsButton(mSystemPreferences, mGotoLabel, hasSettings, y) + 12;
    // Visibility is set both ways, because the label may still be showing from an earlier session.
    mPermissionLabels[7]->setVisible(mShowsAlreadyProvidedInfo);
    if (mShowsAlreadyProvidedInfo)
        y = stack(mPermissionLabels[7], kTextLeft, y, kTextWidth) + 12;
    // Short text can end above the bottom of the image beside it. The floor of 24 + 64 + 12 = 100
    // keeps the separator below the image.
    y = std::max(y, kPermissionMargin + kImageSide + 12);
    mSeperatorLine->setFrame(QRectF(kPermissionMargin, y + 4, kPermissionWindowWidth - 2 * kPermissionMargin, 1));
    // The separator takes y + 4 to y + 5, so the second section starts 15 below it.
    y += 20;
    mPermissionImageViews[3]->setFrame(QRectF(kPermissionMargin, y, kImageSide, kImageSide));
    y = stack(mHeaderLabels[2], kTextLeft, y, kTextWidth) + 8;
    y = stack(mPermissionLabels[5], kTextLeft, y, kTextWidth) + 8;
    y = stack(mPermissionLabels[6], kTextLeft, y, kTextWidth) + kPermissionMargin;
    // The content is 544 wide, and the text column ends at 108 + 428 = 536, so it still fits. The
    // height is rounded up to whole pixels to keep the bottom margin.
    mCustomContentView->resize(int(kPermissionWindowWidth - 16), int(std::ceil(y)));
    // Shown from the top.
    mScrollView->verticalScrollBar()->setValue(0);
}

// Stacks the two texts and the optional button, then makes the window as high as the result, where
// the other window would scroll. There is no "go to" label here, hence the null argument.
void KLPermissionUI::layOutDoubleWindow()
{
    const bool hasSettings = settingsPanel() && platform::Workspace::shared().canOpenSettings(*settingsPanel());
    mPermissionImageViews[2]->setFrame(QRectF(kPermissionMargin, kPermissionMargin, kImageSide, kImageSide));
    qreal y = stack(mPermissionLabels[1], kTextLeft, kPermissionMargin, kTextWidth) + 10;
    y = stack(mPermissionLabels[2], kTextLeft, y, kTextWidth) + 12;
    y = placeSettingsButton(mSystemPreferencesButton, nullptr, hasSettings, y) + kPermissionMargin;
    // The window is at least 24 + 64 + 24 = 112 high, so the image keeps its margin below even
    // beside short text.
    y = std::max(y, kPermissionMargin + kImageSide + kPermissionMargin);
    mDoubleWindow->resize(int(kPermissionWindowWidth), int(std::ceil(y)));
    // No layout manager ties the content view to the window, so it has to be resized by hand after
    // the window.
    mDoubleContentView->setGeometry(mDoubleWindow->rect());
}

// Reports the close while the window is still handling it, then lets the event go on so that the
// window really closes. The delegate must not delete this object from within the call, since the
// lines after it still use it.
bool KLPermissionUI::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == mObservedWindow) {
        // Cleared before the delegate is told, so a further close event from the same window is
        // not reported again.
        mObservedWindow = nullptr;
        if (mDelegate)
            mDelegate->windowDidClose();
    }
    return QObject::eventFilter(watched, event);
}
