#pragma once

#include "siteclient/KLSiteExchangeRequest.h"

// The signed-in user's blogs (2): {kBlogList: the blogs as the service
// lists them, each with at least "name" and "url"}, the key absent when the
// user has none.
class KLBlogFetcher : public KLSiteExchangeRequest
{
public:
    void performRequest() override;
};
