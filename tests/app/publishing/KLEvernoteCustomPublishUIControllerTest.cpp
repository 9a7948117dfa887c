/*
 * Runs the notebook and blog forms in the publish panel and checks which destination they hand
 * out, when Publish can be pressed and what a failed fetch leaves behind. Each test makes an
 * account, shows a form for it and waits for the fetch to end before it looks at the menu. A
 * destination is a map with a fetch type: 1 for an entry picked from the menu, 0 for one to be
 * made under a typed name. The last test turns to the text fields and their boxes while several
 * items are selected.
 */
#include "app/publishing/KLEvernoteCustomPublishUIController.h"
#include "app/publishing/KLTumblrCustomPublishUIController.h"

#include "app/publishing/KLCustomPublishDescriptionView.h"
#include "app/publishing/KLCustomPublishPanel.h"
#include "app/publishing/KLShareTableView.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLEvernoteAccount.h"
#include "shared/accounts/KLPublishRequestProcessor.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/accounts/KLTumblrAccount.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteInfoKeys.h"
#include "testsupport/EventLoopWait.h"

#include "KLTestSiteAnswers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QVariantMap publishItem(int number)
{
    // There is no tag entry, which lets the last test see that publishing does not add one.
    return { { kPublishDocumentKey, QStringLiteral("doc-%1").arg(number) },
             { kPublishImageTitle, QStringLiteral("Capture %1").arg(number) },
             { kPublishImageDescription, QStringLiteral("About %1").arg(number) } };
}

// An account whose site answers no list of the account's kind.
class AccountWithoutList : public KLEvernoteAccount
{
public:
    using KLEvernoteAccount::KLEvernoteAccount;
    // Only the key differs from an ordinary notebook account, so the same form and the same fetch
    // run but end without notebooks.
    QString categoryListKey() const override { return QStringLiteral("OtherList"); }
};

QVariantMap blog(const QString &name)
{
    // The form must hand back both entries of the chosen blog, not just the name shown in the
    // menu.
    return { { kBlogName, name }, { kTumblrBlogURL, QStringLiteral("https://%1.example.org/").arg(name) } };
}

// The panels of the notes and blog sites in the publish panel, over accounts
// the test plug-in serves.
class KLEvernoteCustomPublishUIControllerTest : public ::testing::Test
{
protected:
    KLEvernoteCustomPublishUIControllerTest()
    {
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        // Errors are collected in a list, so a test can tell that none or exactly one was
        // reported. The second text is not kept.
        panel.setErrorDisplay([this](const QString &message, const QString &) { errors.append(message); });
    }
    ~KLEvernoteCustomPublishUIControllerTest() override { platform::SecretStore::setShared(nullptr); }

    template<typename Account = KLEvernoteAccount>
    std::shared_ptr<Account> account(const QVariantMap &extra = {})
    {
        auto made = std::make_shared<Account>(&host);
        QVariantMap info { { kPublishSiteIdKey, kTestSiteId }, { kAccountIdKey, QStringLiteral("5") }, { kAccountName, QStringLiteral("Notes") }, { kIsValidated, true } };
        // Entries in extra win over the defaults. Tests use this to give two accounts different
        // identifiers or to name a site that no plug-in serves.
        info.insert(extra);
        made->initializeAccountInfo(info);
        return made;
    }
    // Shows the form for the account and lists its destinations as the
    // publish controller does once the way to the site was checked.
    template<typename Form = KLEvernoteCustomPublishUIController>
    Form *show(const std::shared_ptr<KLAccount> &to, const QVariantList &items = { publishItem(1) })
    {
        panel.loadForm(std::make_unique<Form>(), to, items);
        panel.show();
        auto *form = static_cast<Form *>(panel.activeShareUIController());
        form->fetchAlbum();
        // Checked before events are processed: the answer comes through the event loop, so the
        // fetch is certainly still under way here.
        EXPECT_FALSE(panel.publishButton()->isEnabled()) << "Publish waits for the list";
        // The indicator is hidden after a failed fetch as well, so this wait serves both outcomes.
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return form->progressIndicator()->isHidden(); }));
        return form;
    }
    static QStringList menuOf(const QComboBox &menu)
    {
        QStringList items;
        for (int index = 0; index < menu.count(); ++index)
            items.append(menu.itemText(index));
        return items;
    }

    // The accounts hold a pointer to this host, so they must not be used after the fixture is
    // gone.
    KLPublishRequestProcessor host { KLPublishRequestProcessor::builtInPlugInsPath() };
    KLCustomPublishPanel panel;
    QStringList errors;
};

} // namespace

TEST_F(KLEvernoteCustomPublishUIControllerTest, TheNotebooksAreListedAndAnExistingOrANewOneIsChosen)
{
    auto *form = show(account());
    EXPECT_EQ(form->accountLabel()->text(), QStringLiteral("Notes"));
    // The names are those the test plug-in answers with, in the order of the answer.
    EXPECT_EQ(menuOf(*form->notebookPopUp()), QStringList({ QStringLiteral("Captures"), QStringLiteral("Work") }));
    EXPECT_TRUE(form->notebookPopUp()->isEnabled());
    EXPECT_TRUE(panel.publishButton()->isEnabled());
    // With notebooks to choose from, the form opens on an existing one and the field for a new
    // name is off.
    EXPECT_FALSE(form->newNotebookField()->isEnabled());
    EXPECT_TRUE(errors.isEmpty());

    form->notebookPopUp()->setCurrentIndex(1);
    QVariantMap existing = form->getAlbumDetails();
    EXPECT_EQ(existing.value(kNotebookName), QStringLiteral("Work"));
    // The identifier comes from the site's answer; the test asks only that it is passed on.
    EXPECT_FALSE(existing.value(kNotebookGUID).toString().isEmpty());
    EXPECT_EQ(existing.value(kAlbumFetchType), 1);

    // A new notebook: Publish waits for its name.
    form->uploadChoice()->button(KLEvernoteCustomPublishUIController::kNewNotebook)->click();
    EXPECT_FALSE(form->notebookPopUp()->isEnabled());
    EXPECT_TRUE(form->newNotebookField()->isEnabled());
    EXPECT_FALSE(panel.publishButton()->isEnabled());
    // Publish follows the text as it is typed and goes off again when the field is cleared below.
    QTest::keyClicks(form->newNotebookField(), QStringLiteral("Trip"));
    EXPECT_TRUE(panel.publishButton()->isEnabled());
    // The whole map is compared, so an identifier left over from the notebook Work would fail
    // here.
    EXPECT_EQ(form->getAlbumDetails(), (QVariantMap { { kNotebookName, QStringLiteral("Trip") }, { kAlbumFetchType, 0 } }));
    form->newNotebookField()->clear();
    EXPECT_FALSE(panel.publishButton()->isEnabled());

    form->uploadChoice()->button(KLEvernoteCustomPublishUIController::kExistingNotebook)->click();
    // The name field is still empty, but it counts only while a new notebook is chosen.
    EXPECT_TRUE(panel.publishButton()->isEnabled());
    EXPECT_TRUE(form->notebookPopUp()->isEnabled());
    EXPECT_FALSE(form->newNotebookField()->isEnabled());
    EXPECT_EQ(form->getAlbumDetails().value(kAlbumFetchType), 1);
}

// Of two signed-in accounts of the site, the panel publishes to the one the
// share menu was opened for, not to the first one listed.
TEST_F(KLEvernoteCustomPublishUIControllerTest, ThePanelPublishesToTheAccountItWasOpenedFor)
{
    // A reference to the manager's own list: what is added here is seen by the form and stays
    // until it is removed.
    auto &stored = KLAccountsManager::sharedAccountsManager().accountInformation();
    const auto first = account({ { kAccountIdKey, QStringLiteral("6") }, { kAccountName, QStringLiteral("Home") } });
    const auto second = account({ { kAccountIdKey, QStringLiteral("7") }, { kAccountName, QStringLiteral("Work") } });
    stored.push_back(first);
    stored.push_back(second);
    auto *form = show(second);
    // Compares pointers, so an equal copy of the account would not do.
    EXPECT_EQ(form->activeAccount(), second);
    EXPECT_EQ(form->accountLabel()->text(), QStringLiteral("Work"));
    // The form knows both accounts, in the order of the list, which makes the second one a real
    // choice and not the only candidate.
    EXPECT_EQ(form->accounts(), (QList<std::shared_ptr<KLAccount>> { first, second }));
    // The manager is shared and outlives the fixture. Accounts left in its list would point to a
    // destroyed host and show up in later tests.
    std::erase(stored, first);
    std::erase(stored, second);
}

TEST_F(KLEvernoteCustomPublishUIControllerTest, AnAccountWithoutNotebooksOpensOnANewOneNamedAfterTheProgram)
{
    auto *form = show(account<AccountWithoutList>());
    EXPECT_EQ(form->uploadChoice()->checkedId(), KLEvernoteCustomPublishUIController::kNewNotebook);
    // The name is filled in beforehand, which is why Publish is enabled without typing.
    EXPECT_EQ(form->newNotebookField()->text(), QCoreApplication::applicationName());
    EXPECT_TRUE(form->newNotebookField()->isEnabled());
    EXPECT_TRUE(panel.publishButton()->isEnabled());
    EXPECT_EQ(form->getAlbumDetails(), (QVariantMap { { kNotebookName, QCoreApplication::applicationName() }, { kAlbumFetchType, 0 } }));
    // Nothing to choose among the existing ones.
    form->uploadChoice()->button(KLEvernoteCustomPublishUIController::kExistingNotebook)->click();
    // The menu is empty, so an existing notebook gives no destination and Publish goes off.
    EXPECT_FALSE(panel.publishButton()->isEnabled());
}

TEST_F(KLEvernoteCustomPublishUIControllerTest, AFailedFetchIsToldAndLeavesTheMenuAsItWas)
{
    // No plug-in serves the site.
    auto *form = show(account({ { kPublishSiteIdKey, QStringLiteral("unserved.example.org") } }));
    // The failure is reported once, not again for each part of the form that waited for the list.
    ASSERT_EQ(errors.size(), 1);
    // Publish was off during the fetch; a failure has to give it back, or the panel would stay
    // blocked.
    EXPECT_TRUE(panel.publishButton()->isEnabled());
    EXPECT_TRUE(form->notebookPopUp()->count() == 0);
}

TEST_F(KLEvernoteCustomPublishUIControllerTest, TheBlogPanelPublishesToOneOfTheBlogsAndWithoutOneNowhere)
{
    // The blogs are part of the account's information, so the form can offer them by name.
    auto *form = show<KLTumblrCustomPublishUIController>(account<KLTumblrAccount>({ { kBlogList, QVariantList { blog(QStringLiteral("walker")), blog(QStringLiteral("travel")) } } }));
    // The blog form has neither the choice nor the name field and answers null for both. Code
    // shared with the notebook form must allow for that.
    EXPECT_EQ(form->uploadChoice(), nullptr);
    EXPECT_EQ(form->newNotebookField(), nullptr);
    EXPECT_EQ(menuOf(*form->notebookPopUp()), QStringList({ QStringLiteral("walker"), QStringLiteral("travel") }));
    EXPECT_TRUE(panel.publishButton()->isEnabled());
    form->notebookPopUp()->setCurrentIndex(1);
    QVariantMap expected = blog(QStringLiteral("travel"));
    expected.insert(kAlbumFetchType, 1);
    EXPECT_EQ(form->getAlbumDetails(), expected);

    // Loads a second form into the same panel; from here on the pointer refers to that one.
    form = show<KLTumblrCustomPublishUIController>(account<KLTumblrAccount>());
    EXPECT_FALSE(panel.publishButton()->isEnabled());
    EXPECT_FALSE(form->notebookPopUp()->isEnabled());
    // The single entry is a message and not a blog, so a menu with an entry does not by itself
    // mean there is a destination. The disabled menu and Publish button show the difference.
    EXPECT_EQ(menuOf(*form->notebookPopUp()), QStringList { QStringLiteral("The account has no blog to publish to") });
}

// Several items selected: a field takes text only while its box is on, and
// only the fields whose box is on reach the items.
TEST_F(KLEvernoteCustomPublishUIControllerTest, InAMultipleSelectionAFieldTakesTextWhileItsBoxIsOn)
{
    auto *form = show(account(), { publishItem(1), publishItem(2) });
    // Asks whether the field would show if the panel does, so the answer does not depend on the
    // window being on screen.
    EXPECT_FALSE(form->tagField()->isVisibleTo(&panel)) << "the site takes no tags";
    EXPECT_FALSE(form->titleField()->isReadOnly());
    form->itemTable()->selectAll();
    ASSERT_TRUE(form->isMultipleSelection());
    EXPECT_FALSE(form->tagCheckBox()->isVisibleTo(&panel));
    EXPECT_TRUE(form->titleField()->isReadOnly());
    EXPECT_TRUE(form->descriptionField()->isReadOnly());
    // Two items have two titles, so the field shows this text in place of either.
    EXPECT_EQ(form->titleField()->text(), QStringLiteral("Multiple Selection"));

    form->titleCheckBox()->click();
    EXPECT_FALSE(form->titleField()->isReadOnly());
    // Switching the box on removes the placeholder text; otherwise the user would type into it and
    // it could reach the items.
    EXPECT_TRUE(form->titleField()->text().isEmpty());
    form->titleField()->setText(QStringLiteral("Trip"));
    const QVariantList items = form->getPublishImageList();
    for (int row = 0; row < 2; ++row) {
        // Both items take the title, while each keeps its own description because that box is
        // still off.
        EXPECT_EQ(items[row].toMap().value(kPublishImageTitle), QStringLiteral("Trip"));
        EXPECT_EQ(items[row].toMap().value(kPublishImageDescription), QStringLiteral("About %1").arg(row + 1));
        EXPECT_FALSE(items[row].toMap().contains(kPublishImageTag));
    }

    // The field's title flips its box too.
    form->titleLabel()->click();
    EXPECT_FALSE(form->titleCheckBox()->isChecked());
    EXPECT_TRUE(form->titleField()->isReadOnly());
    // Switching the box off brings the placeholder back in place of the title typed above.
    EXPECT_EQ(form->titleField()->text(), QStringLiteral("Multiple Selection"));
    form->descriptionLabel()->click();
    EXPECT_TRUE(form->descriptionCheckBox()->isChecked());
    EXPECT_FALSE(form->descriptionField()->isReadOnly());

    // With one item selected the titles do nothing.
    form->itemTable()->selectRow(0);
    ASSERT_FALSE(form->isMultipleSelection());
    // The state is read first, since the test asks only that the click leaves it alone, whichever
    // it is.
    const bool before = form->titleCheckBox()->isChecked();
    form->titleLabel()->click();
    EXPECT_EQ(form->titleCheckBox()->isChecked(), before);
}
