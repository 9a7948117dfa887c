#include "helper/status/KLStatusMenus.h"

#include "KLStatusStrings.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/KLMenuKeyEquivalents.h"

#include "platform/foundation/StringFormat.h"

#include "platform/ui/ActionItem.h"

#include <QMenu>

namespace {

constexpr int kNoTag = 0;

// The tag as the item's tag and as its data, where the key equivalents of
// the hot keys look for it.
void setTag(QAction *item, int tag)
{
    platform::ActionItem::setTag(item, tag);
    item->setData(tag);
}

QAction *addItem(QMenu *menu, const QString &title, const QString &action, int tag, platform::Responder *target)
{
    QAction *item = menu->addAction(title);
    platform::ActionItem::setAction(item, action, target);
    if (tag != kNoTag)
        setTag(item, tag);
    return item;
}

void addSeparator(QMenu *menu, int tag)
{
    setTag(menu->addSeparator(), tag);
}

QString appTitle(const QString &key)
{
    return formattedStatusString(key, { KLAppInfo::appName() });
}

QAction *itemWithTag(const QMenu *menu, int tag)
{
    if (!menu)
        return nullptr;
    const QList<QAction *> items = menu->actions();
    for (QAction *item : items) {
        if (platform::ActionItem::tag(item) == tag)
            return item;
    }
    return nullptr;
}

void buildStatusMenu(KLStatusMenus &menus, platform::Responder *target)
{
    using Tags = KLStatusMenus;
    menus.statusMenu = std::make_unique<QMenu>();
    QMenu *menu = menus.statusMenu.get();
    menu->setToolTipsVisible(true);
    const QString capture = KLOwnerOperations::kCaptureImage;
    addItem(menu, appTitle(QStringLiteral("ShowApp")), KLOwnerOperations::kShowKelvano, Tags::kShowAppTag, target);
    menu->addSeparator();
    addItem(menu, localizedStatusString(QStringLiteral("Capture Selection")), capture, Tags::kSelectionTag, target);
    addItem(menu, localizedStatusString(QStringLiteral("Capture Window")), capture, Tags::kWindowTag, target);
    addItem(menu, localizedStatusString(QStringLiteral("Capture Fullscreen")), capture, Tags::kFullScreenTag, target);
    menus.timedFullScreenItem = addItem(menu, QString(), capture, Tags::kTimedFullScreenTag, target);
    addItem(menu, localizedStatusString(QStringLiteral("Capture Menu")), capture, Tags::kMenuCaptureTag, target);
    addItem(menu, localizedStatusString(QStringLiteral("Capture Floating Panels")), capture, Tags::kFloatingPanelsTag,
            target);
    menu->addSeparator();
    const QString record = KLOwnerOperations::kScreenRecord;
    addItem(menu, localizedStatusString(QStringLiteral("Record Fullscreen")), record, Tags::kFullScreenRecordingTag,
            target);
    addItem(menu, localizedStatusString(QStringLiteral("Record Selection")), record, Tags::kSelectionRecordingTag,
            target);
    menu->addSeparator();
    addItem(menu, appTitle(QStringLiteral("Open current URL in Kelvano")), KLOwnerOperations::kOpenActiveBrowserURL,
            Tags::kOpenBrowserURLTag, target);
    addItem(menu, localizedStatusString(QStringLiteral("Snap active browser URL")),
            KLOwnerOperations::kCaptureURLFromActiveBrowser, Tags::kSnapBrowserURLTag, target);
    addSeparator(menu, 51);
    addItem(menu, localizedStatusString(QStringLiteral("Import")), KLOwnerOperations::kImportItems, kNoTag, target);
    addItem(menu, localizedStatusString(QStringLiteral("Preferences")), KLOwnerOperations::kPreferences, kNoTag, target);
    menu->addSeparator();
    menus.updateItem = addItem(menu, localizedStatusString(QStringLiteral("Check for Updates")),
                               KLOwnerOperations::kManualUpdate, Tags::kUpdateTag, target);
    addSeparator(menu, 104);
    addItem(menu, appTitle(QStringLiteral("AboutApp")), KLOwnerOperations::kAboutKelvano, kNoTag, target);
    menu->addSeparator();
    menus.quitItem = addItem(menu, appTitle(QStringLiteral("QuitApp")), KLOwnerOperations::kQuitKelvano, kNoTag, target);
}

void buildRecordStatusMenu(KLStatusMenus &menus, platform::Responder *target)
{
    using Tags = KLStatusMenus;
    menus.recordStatusMenu = std::make_unique<QMenu>();
    QMenu *menu = menus.recordStatusMenu.get();
    menus.durationItem = menu->addAction(QString());
    menus.durationItem->setEnabled(false);
    menu->addSeparator();
    const QString pauseOrResume = KLOwnerOperations::kPauseOrResumeRecording;
    menus.pauseItem = addItem(menu, localizedStatusString(QStringLiteral("PAUSE RECORDING TITLE")), pauseOrResume,
                              Tags::kPauseTag, target);
    menus.resumeItem = addItem(menu, localizedStatusString(QStringLiteral("RESUME RECORDING TITLE")), pauseOrResume,
                               Tags::kResumeTag, target);
    menus.resumeItem->setVisible(false);
    addItem(menu, localizedStatusString(QStringLiteral("Stop Recording")), KLOwnerOperations::kStopRecording,
            Tags::kStopTag, target);
    addItem(menu, localizedStatusString(QStringLiteral("Cancel Recording")), KLOwnerOperations::kCancelRecording,
            kNoTag, target);
}

void buildExtDeviceRecordMenu(KLStatusMenus &menus, platform::Responder *target)
{
    menus.extDeviceRecordMenu = std::make_unique<QMenu>();
    QMenu *menu = menus.extDeviceRecordMenu.get();
    menus.extDeviceRecordDurationItem = menu->addAction(QString());
    menus.extDeviceRecordDurationItem->setEnabled(false);
    menu->addSeparator();
    addItem(menu, localizedStatusString(QStringLiteral("Save Recording")),
            QStringLiteral("saveExternalDeviceRecording:"), kNoTag, target);
    addItem(menu, localizedStatusString(QStringLiteral("Cancel Recording")),
            QStringLiteral("cancelExternalDeviceRecording:"), kNoTag, target);
}

} // namespace

const QList<int> &KLStatusMenus::mainApplicationTags()
{
    static const QList<int> tags { kOpenBrowserURLTag, kSnapBrowserURLTag, 50, 51, 55, 56, kUpdateTag, 104 };
    return tags;
}

QAction *KLStatusMenus::statusItemWithTag(int tag) const
{
    return itemWithTag(statusMenu.get(), tag);
}

void KLStatusMenus::setTimedFullScreenDelay(qint64 seconds) const
{
    setMenuItemTitle(*timedFullScreenItem,
                     platform::formatString(localizedStatusString(QStringLiteral("Capture Fullscreen with Delay (%d sec)")),
                                            { seconds }));
}

QAction *KLStatusMenus::recordItemWithTag(int tag) const
{
    return itemWithTag(recordStatusMenu.get(), tag);
}

KLStatusMenus buildStatusMenus(platform::Responder *target)
{
    KLStatusMenus menus;
    buildStatusMenu(menus, target);
    buildRecordStatusMenu(menus, target);
    buildExtDeviceRecordMenu(menus, target);
    return menus;
}
