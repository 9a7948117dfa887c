#pragma once

#include "KLTestSiteAnswers.h"

#include "shared/sitecontract/KLSiteConstants.h"

#include <QVariantMap>

#include <memory>

class KLPublishRequestProcessor;

// An account of the class whose requests go to host, with the test site's
// identifier and the account id, and the entries of extra over them.
template<typename Account>
std::shared_ptr<Account> makeTestSiteAccount(KLPublishRequestProcessor &host, const QString &accountId, const QVariantMap &extra = {})
{
    auto made = std::make_shared<Account>(&host);
    QVariantMap info { { kPublishSiteIdKey, kTestSiteId }, { kAccountIdKey, accountId } };
    info.insert(extra);
    made->initializeAccountInfo(info);
    return made;
}
