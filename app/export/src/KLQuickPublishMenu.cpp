/*
 * Builds the share menu as plain data from the account list and a State value; nothing is shown or
 * sent here. menuItems is the entry point: it filters accounts through isUsable, labels them with
 * accountTitle and hangs the rows from submenu under sites that want them. Each row carries a
 * kind, a tag and, where it concerns an account, the account id. A last pass over the finished
 * list switches rows off.
 */
#include "app/export/KLQuickPublishMenu.h"

#include "KLExportStrings.h"

#include "app/publishing/KLPublishUtility.h"

#include "shared/accounts/KLAccount.h"
#include "shared/appservices/KLAppStatus.h"

namespace {

constexpr qint64 kCancelTag = 1000000;
constexpr qint64 kAccountWithoutSubmenuTag = -2;
constexpr qint64 kNoLocationTag = -3;
constexpr qint64 kNoAccountsTag = -4;
constexpr qint64 kPreferencesTag = -19;

KLShareMenuItem item(KLShareMenuItem::Kind kind, const QString &titleKey, qint64 tag, const QString &accountId = QString())
{
    return { kind, exportString(titleKey), tag, accountId, true, {} };
}

KLShareMenuItem separator()
{
    return {};
}

} // namespace

QString KLQuickPublishMenu::accountTitle(const KLAccount &account)
{
    const QString name = account.accountName();
    return name.isEmpty() ? KLPublishUtility::defaultAccountNameForSite(account.siteId()) : name;
}

bool KLQuickPublishMenu::isUsable(const KLAccount &account, const State &state)
{
    if (!account.isValidated() || !state.reachable)
        return false;
    const int siteMedia = KLPublishUtility::mediaTypeSupprotedForSite(account.siteId());
    if (siteMedia == KLPublishUtility::kImagesAndVideos)
        return true;
    // A site limited to one media type fits only if each item in the selection has that type, so
    // one mismatch rules the account out. An empty mediaTypes list passes, because all_of is true
    // for no elements.
    return std::all_of(state.mediaTypes.cbegin(), state.mediaTypes.cend(), [siteMedia](qint32 media) { return media == siteMedia; });
}

QList<KLShareMenuItem> KLQuickPublishMenu::submenu(const KLAccount &account)
{
    QList<KLShareMenuItem> items;
    const QVariantList places = account.getCategories();
    for (qsizetype index = 0; index < places.size(); ++index) {
        const QString name = account.getCategoryNameAtIndex(index);
        // The tag is the position in getCategories(), not the row number, so skipped blank names
        // leave gaps: names "A", "", "B" give two rows with tags 0 and 2.
        if (!name.isEmpty())
            items.append({ KLShareMenuItem::kLocation, name, index, account.getAccountId(), true, {} });
    }
    // Reached both when the account has no categories and when all their names are blank. The
    // submenu then gets either a row for adding a location or a disabled placeholder.
    if (items.isEmpty()) {
        if (KLPublishUtility::shouldRedirectToPreferencesOnZeroLocationForSite(account.siteId())) {
            items.append(item(KLShareMenuItem::kAddLocation, QStringLiteral("ADD_DIRECTORY_PATH"), 0, account.getAccountId()));
        } else {
            KLShareMenuItem none = item(KLShareMenuItem::kNoLocation, QStringLiteral("INVALID_MENU_ITEM"), kNoLocationTag);
            none.enabled = false;
            items.append(none);
        }
    }
    if (KLPublishUtility::isCustomPublishSupportedForSite(account.siteId())) {
        items.append(separator());
        items.append(item(KLShareMenuItem::kCustomPublisher, QStringLiteral("CUSTOM_PUBLISHER_MENU_ITEM"), kAccountWithoutSubmenuTag,
                          account.getAccountId()));
    }
    return items;
}

QList<KLShareMenuItem> KLQuickPublishMenu::menuItems(const std::vector<std::shared_ptr<KLAccount>> &accounts, const State &state)
{
    const bool publishing = (state.appStatus & (KLAppStatus::Publishing | KLAppStatus::PublishingContinues)) != 0;
    // With menuType 0 a running publish replaces the whole menu by one cancel row. Other menu
    // types go on and list their accounts, but disabled through !publishing below.
    if (state.menuType == 0 && publishing)
        return { item(KLShareMenuItem::kCancel, state.exporting ? QStringLiteral("Cancel Export") : QStringLiteral("CANCEL_UPLOAD"), kCancelTag) };
    // A recording of an external device is under way: nothing can be shared.
    const bool sharingBlocked = (state.appStatus & KLAppStatus::ExternalDeviceRecording) != 0;
    QList<KLShareMenuItem> items;
    if (state.menuType != 0)
        items.append(separator());
    qsizetype added = 0;
    for (qsizetype index = 0; index < qsizetype(accounts.size()); ++index) {
        const KLAccount &account = *accounts[size_t(index)];
        if (!isUsable(account, state))
            continue;
        // The tag follows the position in accounts, not in the menu: if index 0 is skipped as
        // unusable, index 1 still gets -12.
        KLShareMenuItem entry { KLShareMenuItem::kAccount, accountTitle(account), -11 - index, account.getAccountId(), !publishing, {} };
        if (KLPublishUtility::shouldFetchSubMenusForSite(account.siteId()))
            entry.submenu = submenu(account);
        else
            entry.tag = kAccountWithoutSubmenuTag;
        items.append(entry);
        ++added;
    }
    // Accounts that aren't usable are left out, not greyed, so this row also appears when accounts
    // exist but none fits.
    if (added == 0 && state.menuType == 0) {
        KLShareMenuItem none = item(KLShareMenuItem::kNoAccounts, QStringLiteral("NO_CONFIGURED_ACCOUNTS"), kNoAccountsTag);
        none.enabled = false;
        items.append(none);
    }
    items.append(separator());
    items.append(item(KLShareMenuItem::kMail, QStringLiteral("Mail"), 0));
    items.append(separator());
    items.append(item(KLShareMenuItem::kPreferences, QStringLiteral("CONFIGURE_MENU_ITEM"), kPreferencesTag));
    // Must come after the last append to reach all top-level rows. It only ever disables, so rows
    // already off stay off, and submenu rows keep their own flag.
    for (KLShareMenuItem &entry : items) {
        // While the publish panel waits for the check of its site, not even the preferences.
        if ((sharingBlocked || state.fetchingPlaces) && entry.kind != KLShareMenuItem::kSeparator
            && (entry.kind != KLShareMenuItem::kPreferences || state.fetchingPlaces))
            entry.enabled = false;
    }
    return items;
}
