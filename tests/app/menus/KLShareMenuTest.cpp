// A share menu filled from the registered share commands, and what its items do.
#include "app/menus/KLShareMenu.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/appservices/KLShareService.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Fills menus from a fake share service and checks both the entries that appear and the calls that
// triggering them sends back. The fake returns a fixed item list and records the menu type, the
// document keys and the items chosen, while a second fake records the preference panes opened.
// Fakes are registered with the process-wide KLAppServices before a menu is filled, and each test
// unregisters what it registered so that the next one starts without it.
class FakeShareService : public KLShareService
{
public:
    QList<KLShareMenuItem> quickPublishMenu(int menuType, const QStringList &documentKeys) override
    {
        askedType = menuType;
        askedKeys = documentKeys;
        // The nested place makes this account open a submenu, so Captures sits one level below the
        // menu itself. The empty items in the lists below come out as separators.
        KLShareMenuItem account { KLShareMenuItem::kAccount, QStringLiteral("Notes"), -11, QStringLiteral("4"), true, { { KLShareMenuItem::kLocation, QStringLiteral("Captures"), 0, QStringLiteral("4"), true, {} } } };
        if (withMail)
            return { account, {}, { KLShareMenuItem::kMail, QStringLiteral("Mail"), 0, {}, true, {} }, {}, { KLShareMenuItem::kPreferences, QStringLiteral("Configure"), -19, {}, true, {} } };
        return { account, {}, { KLShareMenuItem::kNoAccounts, QStringLiteral("None"), -4, {}, false, {} }, { KLShareMenuItem::kPreferences, QStringLiteral("Configure"), -19, {}, true, {} } };
    }
    void chooseItem(const KLShareMenuItem &item, const QStringList &documentKeys) override
    {
        chosen.append(item.title + u':' + documentKeys.join(u','));
    }
    double progress() const override { return 0; }
    void putConfirmationSheetBeforeQuitting(std::function<void()>) override {}

    bool withMail = false;
    int askedType = -1;
    QStringList askedKeys;
    QStringList chosen;
};

class FakePreferences : public KLPreferenceSession
{
public:
    void startSessionOnPane(quint64 pane) override { panes.append(pane); }
    void updateUI() override {}
    void setOverrideSystemDefaultState(qint64, bool) override {}
    bool isSessionRunning() const override { return false; }
    void resumeSession() override {}
    QList<quint64> panes;
};

QAction *actionTitled(QMenu &menu, const QString &title)
{
    // findChildren searches recursively and so reaches entries inside submenus, which
    // menu.actions() would leave out. The callers use the result directly, so a title has to match
    // the fake's text exactly.
    for (QAction *action : menu.findChildren<QAction *>()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

TEST(KLShareMenu, ShowsTheCommandsItemsAndHandsTheChoiceOnWithTheDocumentsOfThatMoment)
{
    auto service = std::make_shared<FakeShareService>();
    auto preferences = std::make_shared<FakePreferences>();
    KLAppServices::appServices().registerServiceObject(service, kShareActionService);
    KLAppServices::appServices().registerServiceObject(preferences, kPreferenceUISessionService);
    QStringList documents = { QStringLiteral("a"), QStringLiteral("b") };

    QMenu menu;
    // The keys come from a callable that reads documents by reference. It is asked once for the
    // fill, giving a and b, and again when an item is triggered, which is why the later choice
    // arrives as Captures:c.
    KLShareMenu::fillMenu(menu, 0, [&] { return documents; });
    EXPECT_EQ(service->askedType, 0);
    EXPECT_EQ(service->askedKeys, documents);
    QStringList titles;
    for (QAction *action : menu.actions())
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, QStringList({ QStringLiteral("Notes"), QStringLiteral("-"), QStringLiteral("None"), QStringLiteral("Configure") }));
    ASSERT_NE(menu.actions().first()->menu(), nullptr) << "an account with places opens a submenu";
    EXPECT_FALSE(actionTitled(menu, QStringLiteral("None"))->isEnabled());

    documents = { QStringLiteral("c") };
    actionTitled(menu, QStringLiteral("Captures"))->trigger();
    EXPECT_EQ(service->chosen, QStringList { QStringLiteral("Captures:c") });
    actionTitled(menu, QStringLiteral("Configure"))->trigger();
    // Configure ends at the preference session, not at the share service.
    EXPECT_EQ(preferences->panes, QList<quint64> { 5 });

    KLShareMenu::fillMenu(menu, 0, [&] { return documents; });
    // Only the top level counts: Notes, separator, None and Configure make four, and Captures
    // belongs to the submenu. Appending would have given eight.
    EXPECT_EQ(menu.actions().size(), 4) << "filled again, not added to";
    KLAppServices::appServices().unregisterService(kShareActionService);
    KLAppServices::appServices().unregisterService(kPreferenceUISessionService);
    // With no share service registered a fill still clears the menu, so the four earlier entries
    // go as well.
    KLShareMenu::fillMenu(menu, 0, [&] { return documents; });
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST(KLShareMenu, AMenuWithItsOwnMailItemGetsTheAccountsAfterWhatItHolds)
{
    auto service = std::make_shared<FakeShareService>();
    service->withMail = true;
    KLAppServices::appServices().registerServiceObject(service, kShareActionService);
    QMenu menu;
    menu.addAction(QStringLiteral("Own mail"));

    const QList<QAction *> added = KLShareMenu::appendItems(menu, 2, [] { return QStringList { QStringLiteral("k") }; });
    EXPECT_EQ(service->askedType, 2);
    QStringList titles;
    for (QAction *action : menu.actions())
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // The service's Mail and the separator after it are left out.
    EXPECT_EQ(titles, QStringList({ QStringLiteral("Own mail"), QStringLiteral("Notes"), QStringLiteral("-"), QStringLiteral("Configure") }));
    // The three are Notes, the separator and Configure. The menu's own entry and the nested
    // Captures are not in the returned list.
    EXPECT_EQ(added.size(), 3);
    actionTitled(menu, QStringLiteral("Captures"))->trigger();
    EXPECT_EQ(service->chosen, QStringList { QStringLiteral("Captures:k") });
    KLAppServices::appServices().unregisterService(kShareActionService);
    EXPECT_TRUE(KLShareMenu::appendItems(menu, 2, {}).isEmpty());
}

} // namespace
