#pragma once

#include "shared/sitecontract/KLSiteContractExport.h"

#include <QtGlobal>

// What makes a request a site request: the type of what it asks of its site
// (KLSiteRequestType). Site requests are also requests (QFRequestProtocol).
class KLSITECONTRACT_EXPORT KLSiteRequest
{
public:
    virtual ~KLSiteRequest();
    virtual qint64 requestType() const = 0;
    virtual void setRequestType(qint64 type) = 0;
};
