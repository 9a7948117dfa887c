#pragma once

#include "siteclient/KLSiteExchange.h"

#include "shared/sitecontract/KLSiteRequestBase.h"

// The signed-in user's blogs (2): {kBlogList: the blogs as the service
// lists them, each with at least "name" and "url"}, the key absent when the
// user has none.
class KLBlogFetcher : public KLSiteRequestBase
{
public:
    void performRequest() override;
    void cancelRequest() override;

private:
    KLSiteExchange mExchange;
};
