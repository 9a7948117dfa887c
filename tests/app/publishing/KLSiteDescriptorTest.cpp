/*
 * Checks that the list of publishing sites and the registered site descriptors match in both
 * directions. It walks the list, looks up each site's descriptor and asks for complete facts,
 * codes that no other site uses, error texts and a publish form. Afterwards it compares the
 * identifiers of all descriptors with the list, so that a descriptor without a listed site fails
 * too.
 */
#include "app/publishing/KLSiteDescriptor.h"

#include "app/defaults/KLPreferenceShareController.h"
#include "app/defaults/KLSitePrefCommonController.h"
#include "app/publishing/KLPublishUIController.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/sitecontract/KLSiteConstants.h"

#include "platform/foundation/ClassRegistry.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Keeps the order of the list, which the comparison of the descriptors at the end relies on.
QStringList listedSiteIds()
{
    QStringList ids;
    for (const QVariant &row : KLPublishSites::getPublishSiteInfo())
        ids.append(row.toMap().value(kPublishSiteIdKey).toString());
    return ids;
}

} // namespace

// Every site of the site list is described whole, by its own identifier, and
// the descriptors are those of the list, in its order.
TEST(KLSiteDescriptorTest, EverySiteOfTheSiteListHasAWholeDescriptor)
{
    const QStringList listed = listedSiteIds();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_FALSE(listed.isEmpty()) << "the site list resource is missing";
    // Filled as the loop goes, so a code used twice is reported at the second site that has it.
    QSet<qint64> shareCodes;
    QSet<int> menuTags;
    // The domain and code are made up, so each site has to find some text even for an error it
    // does not know.
    const platform::Error failure = platform::Error::make(QStringLiteral("test.domain"), 12345, QStringLiteral("something failed"));
    for (const QVariant &row : KLPublishSites::getPublishSiteInfo()) {
        const QString siteId = row.toMap().value(kPublishSiteIdKey).toString();
        SCOPED_TRACE(siteId.toStdString());
        const KLSiteDescriptor *site = KLSiteDescriptor::forSite(siteId);
        // Ends the whole test, because the facts are read through this pointer next.
        ASSERT_NE(site, nullptr);
        const KLSiteDescriptor::Facts &facts = site->facts();
        EXPECT_EQ(facts.siteId, siteId);
        EXPECT_EQ(facts.name, row.toMap().value(kSiteName).toString());
        EXPECT_FALSE(facts.documentTypeKey.isEmpty());
        EXPECT_FALSE(facts.defaultAccountNameKey.isEmpty());
        EXPECT_FALSE(facts.accountIcon.isEmpty());
        EXPECT_FALSE(facts.afterPublishingKey.isEmpty());
        EXPECT_FALSE(facts.termsKey.isEmpty());
        EXPECT_GE(facts.mediaType, 0);
        EXPECT_LE(facts.mediaType, 2);
        // Looked up before this site's own code is inserted; the other order would make every site
        // fail.
        EXPECT_TRUE(facts.shareCode > 0 && !shareCodes.contains(facts.shareCode)) << "share code " << facts.shareCode;
        EXPECT_TRUE(facts.menuTag > 0 && !menuTags.contains(facts.menuTag)) << "menu tag " << facts.menuTag;
        shareCodes.insert(facts.shareCode);
        menuTags.insert(facts.menuTag);
        // The way back from the code must lead to the same object, not merely to an equal one.
        EXPECT_EQ(KLSiteDescriptor::forShareCode(facts.shareCode), site);
        EXPECT_FALSE(site->errorTexts(failure, 5).title.isEmpty());
        EXPECT_FALSE(site->uploadErrorMessage(failure).isEmpty());
        if (facts.offeredInSharingPane) {
            // Made without a parent, so the smart pointer owns the pane and deletes it at the end
            // of the block.
            std::unique_ptr<KLSitePrefCommonController> pane(site->makePreferencePane(nullptr));
            EXPECT_NE(pane, nullptr) << "a site offered in the Sharing pane has its pane";
        }
        EXPECT_NE(KLPublishUIController::formForSite(siteId), nullptr);
    }
    QList<QString> described;
    for (const KLSiteDescriptor *site : KLSiteDescriptor::all())
        described.append(site->facts().siteId);
    // Compares the order too, not just which sites are there.
    EXPECT_EQ(described, listed);
    QStringList registered = platform::ClassRegistry<KLSiteDescriptor>::shared().registeredNames();
    // The registered names are expected in sorted order, so they are compared with a sorted copy
    // and the list itself keeps its order.
    QStringList sortedListed = listed;
    sortedListed.sort();
    EXPECT_EQ(registered, sortedListed) << "a descriptor of a site the list does not name";
}
