#pragma once

#include "shared/sitecontract/KLSiteRequestBase.h"

// The test site's request: it answers as its information says
// (KLTestSiteAnswers.h), with the canned result of its type.
class KLTestSiteRequest : public KLSiteRequestBase
{
public:
    static bool servesType(qint64 requestType);

    void performRequest() override;

private:
    QString answer() const;
    QVariantMap cannedResult() const;
    void fail(qint64 code);
    // One step of a slow answer, on the thread that performed the request.
    static void step(const std::weak_ptr<KLTestSiteRequest> &request, int done);
};
