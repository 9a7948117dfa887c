#pragma once

#include "shared/sitecontract/KLSiteRequestBase.h"

// The request given for what no plug-in serves: it fails with its error when
// it runs, so that its delegate hears of it as of any other failure.
class KLUnservedSiteRequest : public KLSiteRequestBase
{
public:
    explicit KLUnservedSiteRequest(platform::Error error) : mError(std::move(error)) {}

    void performRequest() override;

private:
    const platform::Error mError;
};
