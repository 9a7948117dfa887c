#pragma once

#include "platform/foundation/Error.h"

#include <QVariantList>
#include <QVariantMap>

class KLAccount;

// Whom an account reports the end of a sign-in or an upload to: the publish
// controller and the site panes. Main thread.
class KLAppPublishDelegate
{
public:
    virtual ~KLAppPublishDelegate();

    virtual void didEndWithInfo(const QVariantMap &info, KLAccount &sender) = 0;
    virtual void didErrorOccured(const platform::Error &error, KLAccount &sender) = 0;
    // Some items failed while the others were uploaded: one dictionary per
    // failed item (kErrorDetails, kRequestInfo).
    virtual void didErrorOccuredWhileUpload(const QVariantList &errors, KLAccount &sender);
    // Asked between items: whether the user stopped the upload.
    virtual bool shouldCancelUpload() const { return false; }
};
