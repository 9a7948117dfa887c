#pragma once

#include "app/videoeditor/KLVideoCropFieldsView.h"

#include "app/inspectors/KLVideoPropertyHandlerProtocol.h"

#include "shared/interaction/KLPropertiesHandler.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

class KLVideoCropCreator;
class KLVideoCropObject;

// The crop tool's panel in the video palette ("KLVideoCropView"): the same
// fields and buttons as the tool's floating bar, over the crop rectangle it
// is bound to. A size typed here follows the same rule as in the bar; Reset
// comes on with the rectangle's first change. Its properties are those of
// the crop rectangle's look (black dimming at half, no stroke of its own).
class KLVideoCropPropertiesHandler : public KLPropertiesHandler, public KLVideoPropertyHandlerProtocol
{
public:
    KLVideoCropPropertiesHandler();
    ~KLVideoCropPropertiesHandler() override;
    KLVideoCropPropertiesHandler(const KLVideoCropPropertiesHandler &) = delete;
    KLVideoCropPropertiesHandler &operator=(const KLVideoCropPropertiesHandler &) = delete;

    QVariantMap propertiesDict() const override { return mProperties; }
    void setActionId(const QString &actionId) override;
    void setCreator(const std::weak_ptr<KLBaseEventHandler> &creator) override { mCreator = creator; }
    QWidget *propertiesView() override;
    void updateView() override;

    // The rectangle the panel shows; null for none.
    void setCropObject(const std::shared_ptr<KLVideoCropObject> &object);
    KLVideoCropFieldsView *fieldsView() const { return mView; }

private:
    std::shared_ptr<KLVideoCropCreator> creator() const;

    QVariantMap mProperties;
    std::weak_ptr<KLBaseEventHandler> mCreator;
    std::weak_ptr<KLVideoCropObject> mCropObject;
    QPointer<KLVideoCropFieldsView> mView;
    platform::ObserverToken mCropObserver;
};
