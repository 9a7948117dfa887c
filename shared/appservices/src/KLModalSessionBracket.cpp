#include "shared/appservices/KLModalSessionBracket.h"

#include "KLAppServicesLogging.h"

#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

const QString kCaptureProcessOwnerProtocol = QStringLiteral("KLCaptureProcessOwner");

// The other program's application object, told without waiting for it; an
// invalid proxy (no link) tells nobody.
class OtherApplication
{
public:
    OtherApplication()
    {
        if (const auto other = KLAppServices::appServices().serviceForKey<KLOtherProgram>(kProxyService)) {
            mProxy = other->rootProxy().objectProxy(kAppInstanceObjectName);
            mIsMainApplication = other->conformsToProtocol(kCaptureProcessOwnerProtocol);
        }
    }

    bool isMainApplication() const { return mIsMainApplication; }

    void tell(const QString &operation, const QVariantList &arguments = {}) const
    {
        if (!mProxy.isValid())
            return;
        const platform::Error error = mProxy.send(operation, arguments);
        if (!error.isNull())
            qCWarning(lcAppServices).noquote() << "the other program did not hear" << operation << "-"
                                               << error.localizedDescription();
    }

private:
    platform::LinkProxy mProxy;
    bool mIsMainApplication = false;
};

} // namespace

void KLModalSessionBracket::begin()
{
    const OtherApplication other;
    other.tell(QStringLiteral("setEnabledToolbar:"), { false });
    mApplication.setEnabledToolbar(false);
    other.tell(QStringLiteral("setEnabled:"), { false });
    mApplication.setEnabled(false);
    mApplication.activateIgnoringOtherApps();
}

void KLModalSessionBracket::end(const void *sender)
{
    platform::NotificationCenter::defaultCenter().post(kModalStatusEndNotification, sender);
    const OtherApplication other;
    if (other.isMainApplication())
        other.tell(QStringLiteral("activateIgnoringOtherApps"));
    other.tell(QStringLiteral("setEnabledToolbar:"), { true });
    mApplication.setEnabledToolbar(true);
    other.tell(QStringLiteral("setEnabled:"), { true });
    mApplication.setEnabled(true);
}
