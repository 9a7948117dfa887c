#pragma once

#include "app/defaults/KLPreferenceShareController.h"
#include "app/publishing/KLSiteDescriptor.h"
#include "platform/system/MemorySecretStore.h"
#include "shared/accounts/KLAccountsManager.h"
#include "shared/accounts/KLPublishSites.h"
#include "shared/defaults/KLUserDefaults.h"
#include "testsupport/ScopedGlobals.h"

#include <memory>

namespace preferencestest {

// The facts of a site the build describes, from which its pane is made.
inline const KLSiteDescriptor::Facts &siteFacts(const QString &siteId)
{
    return KLSiteDescriptor::forSite(siteId)->facts();
}

// What the tests of a site pane start from: the proxy check of the site finds
// no proxy to answer (it goes on, and the site's own request tells what
// follows), secrets kept in memory, no stored accounts and none made for the
// sites when the Sharing pane is first shown.
class SitePaneEnvironment
{
public:
    SitePaneEnvironment()
    {
        globals.setEnvironment("http_proxy", "http://127.0.0.1:9");
        globals.unsetEnvironment("no_proxy");
        platform::SecretStore::setShared(std::make_unique<platform::MemorySecretStore>());
        for (const QString &key : { KPublishingSiteInfo, kLastAccountKeyCount })
            KLUserDefaults::removeObjectForKey(key);
        KLUserDefaults::setBool(true, kShouldNotListAccounts);
        KLAccountsManager::sharedAccountsManager().readPublishAccounts();
    }
    ~SitePaneEnvironment() { platform::SecretStore::setShared(nullptr); }
    SitePaneEnvironment(const SitePaneEnvironment &) = delete;
    SitePaneEnvironment &operator=(const SitePaneEnvironment &) = delete;

private:
    testsupport::ScopedGlobals globals;
};

} // namespace preferencestest
