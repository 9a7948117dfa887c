#pragma once

#include "shared/appservices/KLLaunchTriggerInterface.h"
#include "shared/appservices/KLService.h"

#include <QList>

#include <memory>

class KLImageSendToAppList;
class KLVideoSendToAppList;
class KLMixedSendToList;
namespace platform {
struct InstalledApplication;
}

// The launch step that builds the three send-to lists once the library is
// open: the installed applications are read off the main thread, then the
// image, video and mixed lists are built in that order. Registered under
// "KLSendToListTaskService" while it runs.
class KLSendToListTask : public KLLaunchTriggerInterface, public KLService
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &info, Completion completion) override;
    bool shouldDisableToolbar() const override { return false; }

private:
    void generateSendtoAppList(const QList<platform::InstalledApplication> &installed);

    std::shared_ptr<KLImageSendToAppList> mImageAppList;
    std::shared_ptr<KLVideoSendToAppList> mVideoAppList;
    std::shared_ptr<KLMixedSendToList> mMixedAppList;
};
