#pragma once

#include "siteclient/KLSiteExchangeRequest.h"

#include <memory>

class KLTumblrSignIn;

// The signed-in user's blogs (2): {kBlogList: the blogs as the service
// lists them, each with at least "name" and "url"}, the key absent when the
// user has none.
class KLBlogFetcher : public KLSiteExchangeRequest
{
public:
    explicit KLBlogFetcher(std::shared_ptr<const KLTumblrSignIn> signIn) : mSignIn(std::move(signIn)) {}

    void performRequest() override;

private:
    std::shared_ptr<const KLTumblrSignIn> mSignIn;
};
