// The share menu's items for the accounts, the documents and the program's state.
#include "app/export/KLQuickPublishMenu.h"

#include "shared/accounts/KLPluginSiteAccount.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"

#include <gtest/gtest.h>

namespace {

// The name serves as both id and display name. The extra entries go in last, so one with the same
// key replaces the value set here.
std::shared_ptr<KLAccount> account(const QString &site, const QString &name, bool validated, const QVariantMap &extra = {})
{
    auto made = std::make_shared<KLPluginSiteAccount>();
    QVariantMap info = { { kPublishSiteIdKey, site }, { kAccountIdKey, name }, { kAccountName, name }, { QStringLiteral("isValid"), validated } };
    info.insert(extra);
    made->initializeAccountInfo(info);
    return made;
}

// "title" for items, "title{…}" for submenus, "-" for separators; "!" marks a disabled item.
QString outline(const QList<KLShareMenuItem> &items)
{
    QStringList parts;
    for (const KLShareMenuItem &item : items) {
        // A separator is written as "-" whatever its title holds.
        QString part = item.kind == KLShareMenuItem::kSeparator ? QStringLiteral("-") : item.title;
        // The mark goes on before the submenu is appended, so it stands in front of the title: a
        // disabled Server reads "!Server{Add a Folder…}". It speaks for that item alone; entries
        // inside the braces carry their own marks.
        if (!item.enabled)
            part.prepend(u'!');
        // An empty submenu leaves no braces, so it reads the same as a plain item.
        if (!item.submenu.isEmpty())
            part += u'{' + outline(item.submenu) + u'}';
        parts.append(part);
    }
    return parts.join(u' ');
}

TEST(KLQuickPublishMenu, ListsTheUsableAccountsWithTheirPlacesThenMailAndThePreferences)
{
    const QVariantMap notebooks = { { kNotebookList, QVariantList { QVariantMap { { kNotebookName, QStringLiteral("Captures") } }, QVariantMap { { kNotebookName, QStringLiteral("Work") } } } } };
    // The expected texts follow this order. Unchecked is the one account that isn't validated, and
    // it appears in no case, not even as a disabled item.
    const std::vector<std::shared_ptr<KLAccount>> accounts = {
        account(kEverNoteSiteid, QStringLiteral("Notes"), true, notebooks),
        account(kFTPSiteId, QStringLiteral("Server"), true),
        account(kDropboxSiteID, QStringLiteral("Unchecked"), false),
        account(kYouTubeSiteId, QStringLiteral("Videos"), true),
        account(kTumblrSiteId, QStringLiteral("Blog"), true),
    };
    struct Case
    {
        const char *name;
        // The rows fill this by position, so reordering the fields of State would change their
        // meaning. Rows that stop after the fifth value leave the last one, set just for the
        // publish panel's check, at its default.
        KLQuickPublishMenu::State state;
        QString expected;
    };
    // This ending fits only the rows where both items are enabled. The last two rows spell it out,
    // because there Mail is disabled, and in the final one the preferences too.
    const QString mailAndPreferences = QStringLiteral("- Mail - Sharing Preferences…");
    // A running upload or export replaces the whole menu with a single cancel item. The export row
    // differs from the upload row in two values, the PublishingContinues flag and the third field.
    // A recording device and a panel check keep the accounts listed but disabled, and the marks
    // fall on the top items while "Captures" and "Work" inside stay unmarked.
    const QList<Case> cases = {
        { "pictures in the top bar's menu", { 0, 0, false, true, { 0, 0 } }, QStringLiteral("Notes{Captures Work - Publish With Details…} Server{Add a Folder…} Blog{!No Places Yet - Publish With Details…} ") + mailAndPreferences },
        { "a movie: the video site too", { 0, 0, false, true, { 1 } }, QStringLiteral("Notes{Captures Work - Publish With Details…} Server{Add a Folder…} Videos Blog{!No Places Yet - Publish With Details…} ") + mailAndPreferences },
        { "the application menu starts with a separator", { 1, 0, false, false, { 0 } }, QStringLiteral("- ") + mailAndPreferences },
        { "offline: no network account", { 0, 0, false, false, { 0 } }, QStringLiteral("!No Accounts Set Up ") + mailAndPreferences },
        { "an upload runs: only Cancel", { 0, KLAppStatus::Publishing, false, true, { 0 } }, QStringLiteral("Cancel Upload") },
        { "an export for it runs", { 0, KLAppStatus::Publishing | KLAppStatus::PublishingContinues, true, true, { 0 } }, QStringLiteral("Cancel Export") },
        { "an external device records", { 2, KLAppStatus::ExternalDeviceRecording, false, true, { 0 } }, QStringLiteral("- !Notes{Captures Work - Publish With Details…} !Server{Add a Folder…} !Blog{!No Places Yet - Publish With Details…} - !Mail - Sharing Preferences…") },
        { "the publish panel checks its site", { 0, 0, false, true, { 0 }, true }, QStringLiteral("!Notes{Captures Work - Publish With Details…} !Server{Add a Folder…} !Blog{!No Places Yet - Publish With Details…} - !Mail - !Sharing Preferences…") },
    };
    // The state is passed in whole, so the rows don't depend on one another and can stand in any
    // order.
    for (const Case &each : cases)
        EXPECT_EQ(outline(KLQuickPublishMenu::menuItems(accounts, each.state)), each.expected) << each.name;
}

} // namespace
