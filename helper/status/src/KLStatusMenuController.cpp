/*
 * Runs the status item: it builds the menus, keeps them current and carries out their items. When
 * a menu opens, hints close, keys and titles are refreshed, the duration line may start ticking
 * and the picture changes to its open form; closing undoes the last two. A chosen item arrives
 * through the actions declared in the constructor, which go to the main application while it is
 * linked and otherwise act here or are queued. Whether a recording is paused is read from the
 * pause item's visibility, which steers the animation, the duration line and the pause action
 * alike.
 */
#include "helper/status/KLStatusMenuController.h"

#include "KLStatusStrings.h"

#include "helper/link/KLMainAppLink.h"
#include "helper/status/KLStatusMenuDelegate.h"
#include "helper/status/StatusSpotlightController.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLImportablePath.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/KLMenuKeyEquivalents.h"
#include "shared/utilities/KLUtilities.h"
#include "shared/utilities/NSStringServices.h"

#include "platform/tray/DesktopNotifications.h"
#include "platform/tray/StatusNotifierHost.h"
#include "platform/tray/ui/StatusItem.h"
#include "platform/ui/ActionItem.h"
#include "platform/ui/MenuValidator.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QScreen>

namespace {

Q_LOGGING_CATEGORY(lcStatus, "pixmosa.helper.status")

using Call = KLPendingActionQueue::Call;
using Images = KLStatusItemImages;

// The first key is read from the user defaults. The next two are read from the main application's
// answer about key equivalents, and the last two go into the question whether an item is enabled.
const QString kCountDownTimerKey = QStringLiteral("CountDowntimer");
const QString kHotKeysValuesKey = QStringLiteral("HotKeysValues");
const QString kHiddenTagsKey = QStringLiteral("HiddenTags");
const QString kTagKey = QStringLiteral("Tag");
const QString kActionKey = QStringLiteral("Action");
constexpr std::chrono::seconds kHintTimeout { 6 };

QVariant tagOf(QObject *sender)
{
    // Without a sender the argument is an invalid QVariant rather than tag 0, but it still takes
    // its place in the argument list.
    return sender ? QVariant(platform::ActionItem::tag(sender)) : QVariant();
}

// The tags of the items in the menu, as the main application is asked about them.
QVariantList tagsOf(const QMenu *menu)
{
    QVariantList tags;
    const QList<QAction *> items = menu->actions();
    for (const QAction *item : items) {
        // Tag 0 counts as no tag, so such items are left out of the question.
        if (const qint64 tag = platform::ActionItem::tag(item))
            tags.append(tag);
    }
    return tags;
}

bool isRecordingNow()
{
    // The status is a set of bits: this tests the recording bit alone, whatever else is set.
    return (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Recording) != 0;
}

// Whether the desktop took the hint.
bool notify(const QString &summary, const QString &body)
{
    const auto shown = platform::DesktopNotifications::notify(
        KLAppInfo::appName(), summary, body, std::chrono::duration_cast<std::chrono::milliseconds>(kHintTimeout));
    // A refused notification is logged and reported to the caller, because the notice about a
    // missing panel may be remembered only once it was really shown.
    if (!shown)
        qCInfo(lcStatus).noquote() << "hint not shown:" << shown.error().localizedDescription();
    return bool(shown);
}

} // namespace

int KLStatusMenuController::spotlightExtraWidth(const QString &languageIdentifier)
{
    // The identifier is compared whole: "fr" and "ja" give 50, "de" gives 20 and anything else 0.
    if (languageIdentifier == QStringLiteral("fr") || languageIdentifier == QStringLiteral("ja"))
        return 50;
    if (languageIdentifier == QStringLiteral("de"))
        return 20;
    return 0;
}

KLStatusMenuController::KLStatusMenuController(KLMainAppLink &link, KLStatusMenuDelegate &delegate)
    : mLink(link), mDelegate(delegate), mMenus(buildStatusMenus(this)), mImportChooser([] {
          // A cancelled dialog gives an empty list, which importItems turns down without a message
          // to the main application.
          return QFileDialog::getOpenFileNames(nullptr, formattedStatusString(QStringLiteral("ImportTitle"), { KLAppInfo::appName() }));
      })
{
    declareActions();
    for (QMenu *menu : { mMenus.statusMenu.get(), mMenus.recordStatusMenu.get(), mMenus.extDeviceRecordMenu.get() }) {
        // The menu is brought up to date before its items are validated.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuWillOpen(menu); });
        connect(menu, &QMenu::aboutToHide, this, [this, menu] { menuDidClose(menu); });
        // Attached after the connections above, since Qt calls slots in the order in which they
        // were connected.
        platform::MenuValidator::attach(menu);
    }
    mAnimationTimer.setInterval(kAnimationInterval);
    connect(&mAnimationTimer, &QTimer::timeout, this, [this] { updateImage(); });
    // The duration timer gets only its interval here; startDurationTimer connects it to the line
    // of the menu being opened.
    mDurationTimer.setInterval(kDurationInterval);
    setTitleForTimedFullScreenMenuItem();
    // By default the length of an external recording is asked of the main application, and a
    // failed call counts as 0 seconds. setDurationProvider replaces this function.
    mExternalDuration = [this] {
        const platform::Result<QVariant> seconds = mLink.call(KLOwnerOperations::kExternalDeviceRecordDuration);
        return seconds ? seconds->toLongLong() : qint64(0);
    };
}

// Defined here because the header only declares platform::StatusItem, and deleting it needs the
// full type. Members go in reverse order of declaration, so the status item is gone before the
// menus it points to.
KLStatusMenuController::~KLStatusMenuController() = default;

// --- The item ------------------------------------------------------------------------

void KLStatusMenuController::activateStatusMenu()
{
    if (mStatusItem)
        return;
    // Decided before the item is made, so that the titles are already plain when the panel first
    // reads the menu. applyKeyEquivalents uses the same answer later for as long as the item
    // lives.
    mMenusExported = platform::StatusNotifierHost::isRegistered();
    if (mMenusExported)
        dropHotKeyTexts();
    mStatusItem = platform::StatusItem::make();
    mStatusItem->setToolTip(KLAppInfo::appName());
    // showMenu may have chosen a menu while there was no item; that choice takes effect here.
    mStatusItem->setMenu(currentMenu());
    updateStatusBarImage(Images::Idle);
    // The error converts to true when there is one. The item is kept even then, so a later call
    // returns early until removeStatusMenu has dropped it.
    if (const platform::Error shown = mStatusItem->show())
        qCWarning(lcStatus).noquote() << "status item not shown:" << shown.localizedDescription();
    else
        qCInfo(lcStatus).noquote() << "status item shown:" << mStatusItem->name();
    if (!mStatusItem->hasHost())
        tellWhereTheCommandsAreWithoutPanel();
}

void KLStatusMenuController::removeStatusMenu()
{
    if (!mStatusItem)
        return;
    mStatusItem->hide();
    // The menus belong to mMenus and mShownMenu keeps its value, so activating again brings back
    // the same menu.
    mStatusItem.reset();
    qCInfo(lcStatus).noquote() << "status item removed";
}

QRect KLStatusMenuController::statusMenuRect() const
{
    return mStatusItem ? mStatusItem->geometry() : QRect();
}

void KLStatusMenuController::showMenu(ShownMenu menu)
{
    // Remembered also without an item, for activateStatusMenu to use.
    mShownMenu = menu;
    if (mStatusItem)
        mStatusItem->setMenu(currentMenu());
}

QMenu *KLStatusMenuController::currentMenu() const
{
    switch (mShownMenu) {
    case ShownMenu::Status:
        return mMenus.statusMenu.get();
    case ShownMenu::Recording:
        return mMenus.recordStatusMenu.get();
    case ShownMenu::ExternalDevice:
        return mMenus.extDeviceRecordMenu.get();
    }
    return nullptr;
}

// --- Pictures -------------------------------------------------------------------------

void KLStatusMenuController::updateStatusBarImage(Images::State state)
{
    // Kept so that setMenuButtonOn can draw the same state again with the other background when a
    // menu opens or closes.
    mImageState = state;
    mShownPicture = Images::pictureForState(state, mMenuOpen, Images::isDarkMode());
    if (mStatusItem)
        mStatusItem->setIcon(Images::icon(mShownPicture));
}

void KLStatusMenuController::startAnimating()
{
    // The timer draws nothing until its first tick after 500 ms, so whoever needs the right
    // picture at once sets it before, as restartRecordingAnimation does.
    mAnimationTimer.start();
}

void KLStatusMenuController::stopAnimating()
{
    // The last picture and the phase stay as they are; the caller sets the picture of the state
    // that follows.
    mAnimationTimer.stop();
}

void KLStatusMenuController::updateImage()
{
    // The phase flips between 0 and 1: from 0 the next step shows the glow, from 1 the plain
    // recording picture.
    mImageIndex = mImageIndex == 0 ? 1 : 0;
    updateStatusBarImage(mImageIndex == 1 ? Images::RecordingGlow : Images::Recording);
}

void KLStatusMenuController::restartRecordingAnimation()
{
    // A paused recording keeps its still picture.
    if (!KLAppStatus::appStatus().isRecording() || recordingState() == 1)
        return;
    // Draws the current phase without advancing it, so opening or closing the menu changes the
    // background but not the rhythm of the blinking. Starting a running timer begins its 500 ms
    // anew.
    updateStatusBarImage(mImageIndex == 0 ? Images::Recording : Images::RecordingGlow);
    startAnimating();
}

// --- Items ----------------------------------------------------------------------------

void KLStatusMenuController::hideUnUsedOptions(bool hide)
{
    // Works on visibility, while validateMenuItem decides whether an item that shows is enabled.
    for (const int tag : KLStatusMenus::mainApplicationTags()) {
        if (QAction *item = mMenus.statusItemWithTag(tag))
            item->setVisible(!hide);
    }
}

void KLStatusMenuController::setTitleForTimedFullScreenMenuItem()
{
    // The delay is read from the defaults each time, so a changed setting shows when the menu
    // opens next.
    mMenus.setTimedFullScreenDelay(KLUserDefaults::integerForKey(kCountDownTimerKey));
}

void KLStatusMenuController::applyKeyEquivalents(const QVariantMap &hotKeys, const QList<int> &hiddenTags)
{
    applyKeyCodeToStatusMenuFromHotKeys(*mMenus.statusMenu, hotKeys);
    applyKeCodeToRecordStatusMenuFromHotKeys(*mMenus.recordStatusMenu, hotKeys);
    // The tags named are hidden, but an item left out of the list is not shown again by this;
    // hideUnUsedOptions does that for the items that need the main application.
    for (const int tag : hiddenTags) {
        if (QAction *item = mMenus.statusItemWithTag(tag))
            item->setVisible(false);
    }
    // Has to come last, because setting the keys can write them into the titles again.
    if (mMenusExported)
        dropHotKeyTexts();
}

// A panel that reads the menus over DBusMenu shows an item's label as it
// stands, a tab included, and its key from the item's shortcut.
void KLStatusMenuController::dropHotKeyTexts()
{
    for (const QMenu *menu : { mMenus.statusMenu.get(), mMenus.recordStatusMenu.get(), mMenus.extDeviceRecordMenu.get() }) {
        const QList<QAction *> items = menu->actions();
        for (QAction *item : items) {
            const QString title = menuItemTitle(*item);
            if (title != item->text())
                item->setText(title);
        }
    }
}

void KLStatusMenuController::refreshKeyEquivalents(QMenu *menu)
{
    // The recording menu and the external-device menu share one operation; the tags sent with it
    // tell the main application which items are meant.
    const bool isStatusMenu = menu == mMenus.statusMenu.get();
    if (mLink.isMainAppLaunched()) {
        const QString operation = isStatusMenu ? KLOwnerOperations::kApplyKeyCodeToStatusMenu
                                               : KLOwnerOperations::kApplyKeyCodeToRecordStatusMenu;
        const platform::Result<QVariant> answer = mLink.call(operation, { QVariant(tagsOf(menu)) });
        // A failed call leaves the present keys in place: while the main application is linked,
        // this program's own table is not consulted.
        if (answer) {
            const QVariantMap keys = answer->toMap();
            QList<int> hidden;
            const QVariantList hiddenTags = keys.value(kHiddenTagsKey).toList();
            for (const QVariant &tag : hiddenTags)
                hidden.append(tag.toInt());
            applyKeyEquivalents(keys.value(kHotKeysValuesKey).toMap(), hidden);
        }
        return;
    }
    // Without a stored table the menu keeps the keys it has.
    if (const std::optional<KLHotKeyTable> table = KLHotKeyTable::stored())
        applyKeyEquivalents(table->records());
}

bool KLStatusMenuController::isRequiredByMainApplication() const
{
    return mLink.call(KLOwnerOperations::kStatusMenuRequired).valueOr(true).toBool();
}

bool KLStatusMenuController::isItemAvailable(const QAction &item) const
{
    const QString action = platform::ActionItem::action(&item);
    // These two items are off whether or not the main application is linked.
    if (action == KLOwnerOperations::kOpenActiveBrowserURL || action == KLOwnerOperations::kCaptureURLFromActiveBrowser)
        return false;
    return action != KLOwnerOperations::kScreenRecord || mDelegate.canRecordScreen();
}

bool KLStatusMenuController::validateMenuItem(QAction &item)
{
    // The checks that need no call come first, so the main application is asked only about items
    // that nothing here has already turned off.
    if (!isItemAvailable(item))
        return false;
    const QString action = platform::ActionItem::action(&item);
    if (action == KLOwnerOperations::kScreenRecord && mDelegate.isDeviceInstallationInProgress())
        return false;
    if (!mDelegate.appEnabled() || KLAppStatus::appStatus().modalStatus())
        return false;
    if (mLink.isMainAppLaunched()) {
        const platform::Result<QVariant> answer = mLink.call(KLOwnerOperations::kValidateMenuItem,
                                                             { QVariantMap { { kTagKey, platform::ActionItem::tag(&item) }, { kActionKey, action } } });
        // An answer settles it. When the call fails, the rule for working alone applies: an item
        // is enabled unless a recording is being prepared.
        if (answer)
            return answer->toBool();
    }
    return !KLAppStatus::appStatus().isPrepareForRecording();
}

void KLStatusMenuController::menuWillOpen(QMenu *menu)
{
    closeHints();
    // While a modal state lasts, keys and titles stay as they are; validateMenuItem turns the
    // items off then anyway.
    if (!KLAppStatus::appStatus().modalStatus()) {
        refreshKeyEquivalents(menu);
        if (menu == mMenus.statusMenu.get())
            setTitleForTimedFullScreenMenuItem();
    }
    // While the recording is paused the duration line keeps its last text, so no timer runs for
    // it.
    if (menu == mMenus.recordStatusMenu.get() && recordingState() != 1)
        startDurationTimer(menu);
    if (menu == mMenus.extDeviceRecordMenu.get())
        startDurationTimer(menu);
    setMenuButtonOn(true);
}

void KLStatusMenuController::menuDidClose(QMenu *menu)
{
    Q_UNUSED(menu);
    mDurationTimer.stop();
    // Drops the line's connection too, so that the next menu starts with a timer that updates
    // nothing else.
    disconnect(&mDurationTimer, &QTimer::timeout, nullptr, nullptr);
    setMenuButtonOn(false);
}

void KLStatusMenuController::setMenuButtonOn(bool on)
{
    // Set before the picture is drawn, since updateStatusBarImage reads it to choose between the
    // open and the closed form.
    mMenuOpen = on;
    // A running recording is redrawn in its current phase; any other state is redrawn from
    // mImageState.
    if (KLAppStatus::appStatus().isRecording() && recordingState() != 1)
        restartRecordingAnimation();
    else
        updateStatusBarImage(mImageState);
}

// --- The recording's lines -------------------------------------------------------------

void KLStatusMenuController::showRecordingPaused(bool paused)
{
    setMenuItemTitle(*mMenus.pauseItem, localizedStatusString(QStringLiteral("PAUSE RECORDING TITLE")));
    setMenuItemTitle(*mMenus.resumeItem, localizedStatusString(QStringLiteral("RESUME RECORDING TITLE")));
    // These two lines are the switch itself: recordingState reads the pause item's visibility, and
    // no other field holds the paused state. Exactly one of the two items shows afterwards.
    mMenus.pauseItem->setVisible(!paused);
    mMenus.resumeItem->setVisible(paused);
}

int KLStatusMenuController::recordingState() const
{
    return mMenus.pauseItem->isVisible() ? 0 : 1;
}

QString KLStatusMenuController::durationTitle(const QString &caption, qint64 seconds)
{
    // Below an hour the minutes have two digits, above it the hours come first without padding:
    // 125 gives 02:05, 3599 gives 59:59, 3600 gives 1:00:00 and 3725 gives 1:02:05.
    if (seconds > 3599) {
        return caption
            + QStringLiteral("%1:%2:%3")
                  .arg(seconds / 3600)
                  .arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'))
                  .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return caption
        + QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void KLStatusMenuController::updateRecordingDuration()
{
    // Without a start date the line reads 00:00. secsTo compares moments, so the start date may be
    // in any time zone.
    const qint64 seconds = mRecordingStartDate.isValid() ? mRecordingStartDate.secsTo(QDateTime::currentDateTimeUtc()) : 0;
    mMenus.durationItem->setText(durationTitle(localizedStatusString(QStringLiteral("Recorded_Duration")), seconds));
}

void KLStatusMenuController::updateExternalDeviceRecordingDuration()
{
    // The provider is called on every tick, which by default means one call to the main
    // application per second.
    mMenus.extDeviceRecordDurationItem->setText(NSStringServices::timeFormatFromInterval(double(mExternalDuration())));
}

void KLStatusMenuController::startDurationTimer(QMenu *menu)
{
    const bool external = menu == mMenus.extDeviceRecordMenu.get();
    const auto update = [this, external] {
        if (external)
            updateExternalDeviceRecordingDuration();
        else
            updateRecordingDuration();
    };
    // Fills the line at once, since the first tick comes a second later and the menu would show an
    // old time until then.
    update();
    // Removes what an earlier opening connected; otherwise a tick would update the line once for
    // each time the menu was opened, or the wrong menu's line.
    disconnect(&mDurationTimer, &QTimer::timeout, nullptr, nullptr);
    connect(&mDurationTimer, &QTimer::timeout, this, update);
    mDurationTimer.start();
}

// --- Hints -----------------------------------------------------------------------------

void KLStatusMenuController::spotlightStatusMenuIcon(const StatusSpotlightController::KeepClear &keepClear)
{
    const QRect item = statusMenuRect();
    // The panel does not tell where the item is, or there is no item: the hint has nothing to
    // point at and becomes a notification. The windows to keep clear do not matter then.
    if (item.isEmpty()) {
        notify(localizedStatusString(QStringLiteral("Start_Capturing")),
               formattedStatusString(QStringLiteral("Start_Capturing_Body"), { KLAppInfo::appName() }));
        return;
    }
    // A controller shows its window once, so each request gets a new one; the old one's window
    // closes as it is replaced.
    mStatusSpotlight = std::make_unique<StatusSpotlightController>();
    // Widened before it is shown, because the window is placed by its final size.
    mStatusSpotlight->widenBy(spotlightExtraWidth(PreferredLanguageIdentifier().value_or(QString())));
    mStatusSpotlight->showSpotlightAtPoint(QPoint(item.left(), item.center().y()), keepClear);
}

void KLStatusMenuController::screenRecordCancelMenuIconWithMode(const QString &mode)
{
    // A new hint replaces the one shown, which closes at once.
    mScreenRecordSpotlight = std::make_unique<ScreenRecordSpotlightController>();
    mScreenRecordSpotlight->showScreenRecordCancelAtPoint(hintPoint(statusMenuRect(), QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect()), mode);
}

QPoint KLStatusMenuController::hintPoint(const QRect &statusItem, const QRect &primaryScreen)
{
    // QRect's right() and bottom() name the last pixel inside, hence the + 1: an item 24 pixels
    // high at y 0 has bottom() 23 and gives y 24. Without an item, a screen 1920 wide at x 0 gives
    // 1920 - 380 / 2 = 1730.
    if (!statusItem.isEmpty())
        return QPoint(statusItem.center().x(), statusItem.bottom() + 1);
    // Where status items sit on most desktops: the top-right corner, clear of the edge.
    return QPoint(primaryScreen.right() + 1 - ScreenRecordSpotlightController::kWidth / 2, primaryScreen.top());
}

void KLStatusMenuController::tellWhereTheCommandsAreWithoutPanel()
{
    if (KLUserDefaults::boolForKey(kNoPanelNoticeShownKey))
        return;
    qCInfo(lcStatus).noquote() << "the desktop shows no status item: its commands are in the main window";
    const QString appName = KLAppInfo::appName();
    // Remembered only when the desktop took the notification; after a failure the next activation
    // without a host tries again.
    if (notify(formattedStatusString(QStringLiteral("NoPanel_Title"), { appName }),
               formattedStatusString(QStringLiteral("NoPanel_Body"), { appName, appName })))
        KLUserDefaults::setBool(true, kNoPanelNoticeShownKey);
}

void KLStatusMenuController::closeHints()
{
    // The controllers stay after closing, so the accessors still return them until the next hint
    // takes their place.
    if (mStatusSpotlight)
        mStatusSpotlight->close();
    if (mScreenRecordSpotlight)
        mScreenRecordSpotlight->close();
}

// --- Files -----------------------------------------------------------------------------

bool KLStatusMenuController::shouldAcceptDrag(const QStringList &paths)
{
    return !importablePaths(paths).isEmpty();
}

QStringList KLStatusMenuController::importablePaths(const QStringList &paths)
{
    QStringList importable;
    for (const QString &path : paths) {
        if (isImportablePath(path))
            importable.append(QFileInfo(path).absoluteFilePath());
    }
    return importable;
}

bool KLStatusMenuController::importItems(const QStringList &paths)
{
    const QStringList importable = importablePaths(paths);
    if (importable.isEmpty())
        return false;
    // A linked main application gets the files directly; otherwise they wait in the queue while it
    // starts.
    if (mLink.isMainAppLaunched()) {
        mLink.tell(KLOwnerOperations::kImportItems, { importable });
        return true;
    }
    const platform::Error queued = mLink.queueAndLaunch(Call::ImportItems, { importable });
    if (!queued.isNull())
        qCWarning(lcStatus).noquote() << "the files to import were not queued:" << queued.localizedDescription();
    // True means that there was something to import, even when queueing it failed; the failure is
    // only logged.
    return true;
}

bool KLStatusMenuController::isOptionkeyPressed()
{
    // Asks for the keys held now, not those of the last event delivered. The mask leaves out other
    // flags such as the keypad's: Alt with a keypad key counts, Alt with Shift does not.
    return (QGuiApplication::queryKeyboardModifiers()
            & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        == Qt::AltModifier;
}

// --- Actions ---------------------------------------------------------------------------

void KLStatusMenuController::declareActions()
{
    using Ops = KLOwnerOperations;
    // The names here are those the menu items carry as their actions. A capture is started here
    // even while the main application is linked, unlike a recording, which is then handed over.
    declareAction(Ops::kCaptureImage, [this](QObject *sender) { captureImage(sender); });
    declareAction(Ops::kScreenRecord, [this](QObject *sender) { screenRecord(sender); });
    declareAction(Ops::kOpenActiveBrowserURL,
                  [this](QObject *) { forwardOrQueue(KLOwnerOperations::kOpenActiveBrowserURL, nullptr, false); });
    // Linked, the tag goes along; queued, the call is stored without arguments. The three
    // operations below keep their tag in the queue as well.
    declareAction(Ops::kCaptureURLFromActiveBrowser,
                  [this](QObject *sender) { forwardOrQueue(KLOwnerOperations::kCaptureURLFromActiveBrowser, sender, false); });
    for (const QString &operation : { Ops::kPreferences, Ops::kManualUpdate, Ops::kAboutKelvano }) {
        declareAction(operation, [this, operation](QObject *sender) { forwardOrQueue(operation, sender, true); });
    }
    // Nothing is queued when the main application is away: it is just started.
    declareAction(Ops::kShowKelvano, [this](QObject *sender) {
        if (mLink.isMainAppLaunched())
            mLink.tell(KLOwnerOperations::kShowKelvano, { tagOf(sender) });
        else
            mLink.launchParentProcess();
    });
    declareAction(Ops::kImportItems, [this](QObject *) { importItems(mImportChooser()); });
    declareAction(Ops::kQuitKelvano, [this](QObject *) { mDelegate.quitHelper(); });
    declareAction(Ops::kStopRecording, [this](QObject *sender) {
        if (mLink.isMainAppLaunched())
            mLink.tell(KLOwnerOperations::kStopRecording, { tagOf(sender) });
        else
            mDelegate.stopAndSaveRecording();
    });
    declareAction(Ops::kPauseOrResumeRecording, [this](QObject *sender) {
        // Nothing happens without a recording, since the item's visibility alone would still
        // report a state and lead to a pause or resume.
        if (!isRecordingNow())
            return;
        if (mLink.isMainAppLaunched())
            mLink.tell(KLOwnerOperations::kPauseOrResumeRecording, { tagOf(sender) });
        else if (recordingState() == 1)
            mDelegate.resumeRecording();
        else
            mDelegate.pauseRecording();
    });
    declareAction(Ops::kCancelRecording, [this](QObject *sender) {
        if (!mLink.isMainAppLaunched()) {
            mDelegate.cancelRecording();
            return;
        }
        // Sent before the cancel, as a separate message without arguments.
        mLink.tell(KLOwnerOperations::kUpdatePreferenceUI);
        mLink.tell(KLOwnerOperations::kCancelRecording, { tagOf(sender) });
    });
    // These two have no way of acting here, because the main application makes the external-device
    // recording.
    declareAction(QStringLiteral("saveExternalDeviceRecording:"),
                  [this](QObject *) { mLink.tell(KLOwnerOperations::kSaveExternalDeviceRecording); });
    declareAction(QStringLiteral("cancelExternalDeviceRecording:"),
                  [this](QObject *) { mLink.tell(KLOwnerOperations::kCancelExternalDeviceRecording); });
}

void KLStatusMenuController::captureImage(QObject *sender)
{
    const qint64 tag = platform::ActionItem::tag(sender);
    // A call without a sender means the previous selection mode; with one, the tag has to be a
    // known capture id, or nothing starts.
    const std::optional<KLCaptureKind> kind = sender ? captureKindFromId(tag) : KLCaptureKind::PreviousSelectionMode;
    if (!kind) {
        qCWarning(lcStatus).noquote() << "the menu item" << tag << "names no capture";
        return;
    }
    // Read once, so that both uses below agree even if the key is released in between.
    const bool optionKey = isOptionkeyPressed();
    if (!mLink.isMainAppLaunched())
        mDelegate.rememberActiveApplication(optionKey);
    mDelegate.startCapture(*kind, optionKey);
}

void KLStatusMenuController::screenRecord(QObject *sender)
{
    if (mLink.isMainAppLaunched()) {
        // The state of the Option key travels in its own message and goes first, so that it is
        // known when the recording is asked for.
        mLink.tell(KLOwnerOperations::kSetOptionKeyIsPressed, { isOptionkeyPressed() });
        mLink.tell(KLOwnerOperations::kScreenRecord, { tagOf(sender) });
        return;
    }
    const qint64 tag = platform::ActionItem::tag(sender);
    // On its own the helper needs a known record id; any other tag is logged and starts nothing.
    if (const std::optional<KLRecordKind> kind = recordKindFromId(tag))
        mDelegate.startRecordingIntoLibrary(*kind);
    else
        qCWarning(lcStatus).noquote() << "the menu item" << tag << "names no recording";
}

void KLStatusMenuController::forwardOrQueue(const QString &operation, QObject *sender, bool queueWithTag)
{
    if (mLink.isMainAppLaunched()) {
        mLink.tell(operation, { tagOf(sender) });
        return;
    }
    // Only operations that the queue has a call for can wait; any other is dropped here, and the
    // main application is not started for it.
    const std::optional<Call> call = KLPendingActionQueue::callForSelector(operation);
    if (!call)
        return;
    const QVariantList arguments = queueWithTag ? QVariantList { platform::ActionItem::tag(sender) } : QVariantList {};
    const platform::Error queued = mLink.queueAndLaunch(*call, arguments);
    if (!queued.isNull())
        qCWarning(lcStatus).noquote() << operation << "was not queued:" << queued.localizedDescription();
}
