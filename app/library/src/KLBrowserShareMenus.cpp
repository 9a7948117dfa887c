/*
 * Appends the send-to, share and save entries for a fixed list of documents to a context menu. The
 * object is a child of the menu and lives as long as it does; the actions its constructor declares
 * by name are the ones that the entries built in addItems() refer to. The services behind them are
 * looked up at the moment of use, and a command whose service is not registered does nothing.
 */
#include "app/library/KLBrowserShareMenus.h"

#include "KLLibraryStrings.h"

#include "app/menus/KLMenuServices.h"
#include "app/menus/KLShareMenu.h"

#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLSendToService.h"
#include "shared/appservices/KLShareService.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/ui/ActionItem.h"

#include <QFileInfo>
#include <QMenu>

namespace {

// The send-to menu's initiator: the library browser.
constexpr qint64 kLibraryInitiator = 2;
// The share menu's type of context menus.
constexpr int kContextShareMenu = 2;
constexpr quint64 kExportPreferencesPane = 4;
const QString kSendToAction = QStringLiteral("sendToOtherApplication:");
const QString kMailAction = QStringLiteral("mail:");

} // namespace

KLBrowserShareMenus::KLBrowserShareMenus(QMenu &menu, const QStringList &documentKeys)
    : QObject(&menu), mMenu(menu), mDocumentKeys(documentKeys)
{
    declareAction(kSendToAction, [this](QObject *sender) {
        // The tag of the chosen entry is the index of the application, so without a sender there
        // is nothing to send to.
        if (const auto commands = KLSendToService::registered(); commands && sender)
            commands->sendToApplicationAtIndex(mDocumentKeys, platform::ActionItem::tag(sender));
    });
    declareAction(QStringLiteral("openPreferenceExport:"), [](QObject *) {
        if (const auto preferences = KLPreferenceSession::registered())
            preferences->startSessionOnPane(kExportPreferencesPane);
    });
    declareAction(kMailAction, [this](QObject *) {
        if (const auto commands = KLSendToService::registered())
            commands->sendToMail(mDocumentKeys);
    });
}

void KLBrowserShareMenus::addItems(bool sendTo, bool saveToLocation)
{
    const auto commands = KLSendToService::registered();
    // A sending under way blocks a second one, and an empty list of documents leaves nothing to
    // send.
    const bool canSend = commands && !commands->isSending() && !mDocumentKeys.isEmpty();
    const QList<qint32> mediaTypes = KLMenuServices::mediaTypesOfDocuments(mDocumentKeys);
    mMenu.addSeparator();
    if (sendTo) {
        QMenu *sendToMenu = mMenu.addMenu(libraryText("Menu_SendTo"));
        sendToMenu->setObjectName(QStringLiteral("sendTo"));
        // Qt menus show no tool tips of their entries unless told to.
        sendToMenu->setToolTipsVisible(true);
        KLMenuServices::getSendToMenuInMenu(*sendToMenu, this, kSendToAction, kLibraryInitiator,
                                            KLMenuServices::sendToMediaType(mediaTypes));
        // The submenu's own action is switched, which greys out the whole submenu in the parent
        // menu.
        sendToMenu->menuAction()->setEnabled(canSend);
    }
    QMenu *share = mMenu.addMenu(libraryText("Menu_Share"));
    share->setObjectName(QStringLiteral("share"));
    KLMenuServices::addMailItem(*share, this, kLibraryInitiator, !mDocumentKeys.isEmpty());
    // The closure holds a copy of the keys and so does not depend on this object.
    KLShareMenu::appendItems(*share, kContextShareMenu, [keys = mDocumentKeys] { return keys; });
    // One way of sharing is enough: mail or a registered share service.
    share->menuAction()->setEnabled(canSend && (KLMenuServices::canSendMail(true) || KLShareService::registered()));
    if (saveToLocation) {
        QAction *save = mMenu.addAction(saveToLocationTitle());
        save->setObjectName(QStringLiteral("saveToLocation"));
        save->setEnabled(canSend);
        QObject::connect(save, &QAction::triggered, this, [this] {
            // The service is asked for again at the click, since the one found while the menu was
            // built may have gone by then.
            if (const auto sending = KLSendToService::registered())
                sending->sendToDesktop(mDocumentKeys);
        });
    }
}

QString KLBrowserShareMenus::saveToLocationTitle()
{
    // The last part of the path names the folder: "/home/Pictures" gives "Pictures", while a path
    // ending in a slash gives an empty name.
    const QString folder = QFileInfo(KLUserDefaults::stringForKey(QStringLiteral("SendToLocation"))).fileName();
    return libraryText("Save to Location").arg(folder);
}
