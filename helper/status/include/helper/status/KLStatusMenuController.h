#pragma once

#include "helper/status/KLStatusItemImages.h"
#include "helper/status/KLStatusMenus.h"
#include "helper/status/ScreenRecordSpotlightController.h"
#include "helper/status/StatusSpotlightController.h"

#include "platform/ui/Responder.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class KLMainAppLink;
class KLStatusMenuDelegate;
class QMenu;

namespace platform {
class StatusItem;
}

// The helper's status item in the desktop's panel (platform::StatusItem) and its
// menus: which menu it shows (the status menu, the recording menu, the
// external-device menu), its picture by state with the 0.5 s animation of a
// recording, which items show and which are enabled, the items' key
// equivalents, and what each item does: with the main application connected
// the choice goes to it, otherwise the helper acts or queues the call and
// starts the main application. Files come in through "Import…", since a
// panel icon takes no drops. Hints point at the item when the panel tells
// where it is, and are desktop notifications where it does not. Main thread only.
class KLStatusMenuController : public QObject, public platform::Responder
{
public:
    static constexpr std::chrono::milliseconds kAnimationInterval { 500 };
    static constexpr std::chrono::seconds kDurationInterval { 1 };
    // The language's extra width of the status hint.
    static int spotlightExtraWidth(const QString &languageIdentifier);

    KLStatusMenuController(KLMainAppLink &link, KLStatusMenuDelegate &delegate);
    ~KLStatusMenuController() override;

    const KLStatusMenus &menus() const { return mMenus; }

    // --- The item ------------------------------------------------------------------
    void activateStatusMenu();
    void removeStatusMenu();
    // Whether the linked main application wants the item shown; yes when it does not answer.
    bool isRequiredByMainApplication() const;
    platform::StatusItem *statusItem() const { return mStatusItem.get(); }
    // The item's place on the screen; empty when the panel does not tell.
    QRect statusMenuRect() const;

    enum class ShownMenu { Status,
                           Recording,
                           ExternalDevice };
    void showMenu(ShownMenu menu);
    ShownMenu shownMenu() const { return mShownMenu; }
    QMenu *currentMenu() const;

    // --- Pictures -------------------------------------------------------------------
    void updateStatusBarImage(KLStatusItemImages::State state);
    KLStatusItemImages::State imageState() const { return mImageState; }
    const KLStatusItemImages::Picture &shownPicture() const { return mShownPicture; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return mAnimationTimer.isActive(); }
    int imageIndex() const { return mImageIndex; }
    void setImageIndex(int index) { mImageIndex = index; }
    // One step of the animation.
    void updateImage();

    // --- Items ----------------------------------------------------------------------
    void hideUnUsedOptions(bool hide);
    void setTitleForTimedFullScreenMenuItem();
    // Key equivalents from a hot-key table ("HotKeysValues"), hiding the tags
    // named. An item shows its key after a tab in its title where this program
    // draws the menu; where the panel draws it from DBusMenu, the title is
    // plain and the key is the item's shortcut alone.
    void applyKeyEquivalents(const QVariantMap &hotKeys, const QList<int> &hiddenTags = {});
    // From the main application when it is connected, else from this program's table.
    void refreshKeyEquivalents(QMenu *menu);
    bool validateMenuItem(QAction &item) override;
    // Whether this build does what the item asks: the user's browser page
    // cannot be read, and a recording needs the screen recorder. An item
    // that is not is off, in the menu and from its hot key.
    bool isItemAvailable(const QAction &item) const;
    void menuWillOpen(QMenu *menu);
    void menuDidClose(QMenu *menu);
    bool isMenuOpen() const { return mMenuOpen; }

    // --- The recording's lines --------------------------------------------------------
    void showRecordingPaused(bool paused);
    // 1 while the recording is paused (the pause item hidden), else 0.
    int recordingState() const;
    void setRecordingStartDate(const QDateTime &date) { mRecordingStartDate = date; }
    const QDateTime &recordingStartDate() const { return mRecordingStartDate; }
    void setDurationProvider(std::function<qint64()> seconds) { mExternalDuration = std::move(seconds); }
    void updateRecordingDuration();
    void updateExternalDeviceRecordingDuration();
    static QString durationTitle(const QString &caption, qint64 seconds);

    // --- Hints -------------------------------------------------------------------------
    // The hint at the status item, clear of the windows given.
    void spotlightStatusMenuIcon(const StatusSpotlightController::KeepClear &keepClear = {});
    // Tells that the activity ("Screen capture", "Recording") is not permitted.
    void screenRecordCancelMenuIconWithMode(const QString &mode);
    // Where the desktop shows no status item, says once (ever, for this user)
    // that the menu's commands are in the main window; the defaults remember
    // it under this key once the desktop has shown the notice.
    inline static const QString kNoPanelNoticeShownKey = QStringLiteral("StatusItemNoPanelNoticeShown");
    void tellWhereTheCommandsAreWithoutPanel();
    void closeHints();
    StatusSpotlightController *statusSpotlight() const { return mStatusSpotlight.get(); }
    ScreenRecordSpotlightController *screenRecordSpotlight() const { return mScreenRecordSpotlight.get(); }
    // Where the screen-permission hint hangs: under the status item's middle,
    // else near the top-right corner of the primary screen.
    static QPoint hintPoint(const QRect &statusItem, const QRect &primaryScreen);

    // --- Files ------------------------------------------------------------------------
    // Whether one of the paths may be imported: it exists, a folder only as a
    // document bundle, and its extension is a supported image, movie or
    // document one.
    static bool shouldAcceptDrag(const QStringList &paths);
    // The paths that may be imported, in order.
    static QStringList importablePaths(const QStringList &paths);
    // Hands them to the main application, or queues them and starts it;
    // whether there was one to hand.
    bool importItems(const QStringList &paths);
    // Asks for the files ("Import…"); tests replace the question.
    void setImportChooser(std::function<QStringList()> chooser) { mImportChooser = std::move(chooser); }

    // Whether the Option key (Alt) alone is held.
    static bool isOptionkeyPressed();

private:
    void declareActions();
    void forwardOrQueue(const QString &operation, QObject *sender, bool queueWithTag);
    void captureImage(QObject *sender);
    void screenRecord(QObject *sender);
    void startDurationTimer(QMenu *menu);
    void setMenuButtonOn(bool on);
    void restartRecordingAnimation();
    void dropHotKeyTexts();

    KLMainAppLink &mLink;
    KLStatusMenuDelegate &mDelegate;
    KLStatusMenus mMenus;
    std::unique_ptr<platform::StatusItem> mStatusItem;
    ShownMenu mShownMenu = ShownMenu::Status;
    KLStatusItemImages::State mImageState = KLStatusItemImages::Idle;
    KLStatusItemImages::Picture mShownPicture;
    bool mMenuOpen = false;
    // The panel reads the menus over DBusMenu.
    bool mMenusExported = false;
    int mImageIndex = 0;
    QTimer mAnimationTimer;
    QTimer mDurationTimer;
    QDateTime mRecordingStartDate;
    std::function<qint64()> mExternalDuration;
    std::unique_ptr<StatusSpotlightController> mStatusSpotlight;
    std::unique_ptr<ScreenRecordSpotlightController> mScreenRecordSpotlight;
    std::function<QStringList()> mImportChooser;
};
