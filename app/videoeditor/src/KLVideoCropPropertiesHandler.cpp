/*
 * Links the panel of crop fields and buttons to the crop object and to the creator that carries
 * out the commands. Input travels from the view through callbacks to the creator; changes travel
 * back through the crop object's notification, which refreshes the fields. Creator and crop object
 * are held weakly, so each use first checks that they still exist.
 */
#include "app/videoeditor/KLVideoCropPropertiesHandler.h"

#include "app/videoeditor/KLVideoCropCreator.h"
#include "app/videoeditor/KLVideoCropFieldsView.h"
#include "app/videoeditor/KLVideoCropObject.h"

#include <QColor>
#include <QPushButton>

KLVideoCropPropertiesHandler::KLVideoCropPropertiesHandler()
    : mProperties({ { QStringLiteral("kShapeTypeKey"), 0 },
                    { QStringLiteral("kCropBackgroundColorKey"), QColor(0, 0, 0, 128) },
                    { QStringLiteral("kStrokeWidthKey"), 1.0 },
                    { QStringLiteral("kStrokeKey"), 0 },
                    { QStringLiteral("kStrokeColorKey"), QColor(Qt::black) },
                    { QStringLiteral("kOpacityKey"), 1.0 },
                    { QStringLiteral("kShadowKey"), true } })
{
}

KLVideoCropPropertiesHandler::~KLVideoCropPropertiesHandler()
{
    // The handler destroys the view itself; if none was built, deleting null does nothing.
    delete mView.data();
}

void KLVideoCropPropertiesHandler::setActionId(const QString &actionId)
{
    mProperties.insert(QStringLiteral("kToolActionId"), actionId);
}

std::shared_ptr<KLVideoCropCreator> KLVideoCropPropertiesHandler::creator() const
{
    // Null when the creator is gone or is of another type.
    return std::dynamic_pointer_cast<KLVideoCropCreator>(mCreator.lock());
}

QWidget *KLVideoCropPropertiesHandler::propertiesView()
{
    // Built on the first request and handed out again afterwards.
    if (mView)
        return mView;
    KLVideoCropFieldsView::Actions actions;
    actions.sizeTyped = [this](KLVideoCropGeometry::Field field) {
        if (const auto tool = creator(); tool && mView)
            tool->typedSize(field, *mView);
    };
    // Turns a creator method into a callback that looks the creator up at each press, so a press
    // without a creator does nothing.
    const auto forward = [this](void (KLVideoCropCreator::*action)()) {
        return [this, action] {
            if (const auto tool = creator())
                ((*tool).*action)();
        };
    };
    actions.toggleAspectRatio = forward(&KLVideoCropCreator::toggleAspectRatio);
    actions.reset = forward(&KLVideoCropCreator::resetCropDimensions);
    actions.cancel = forward(&KLVideoCropCreator::cancelCrop);
    actions.apply = forward(&KLVideoCropCreator::applyCrop);
    mView = new KLVideoCropFieldsView(KLVideoCropFieldsView::Arrangement::Panel, std::move(actions));
    // The crop object may have been set before the view existed, so the fields are filled at once.
    updateView();
    return mView;
}

void KLVideoCropPropertiesHandler::updateView()
{
    const std::shared_ptr<KLVideoCropObject> object = mCropObject.lock();
    if (mView && object)
        mView->showCrop(object->size(), object->maintainAspectRatio());
}

void KLVideoCropPropertiesHandler::setCropObject(const std::shared_ptr<KLVideoCropObject> &object)
{
    // Observation of the former object ends first, also when the new object is null.
    mCropObserver = {};
    mCropObject = object;
    // There is nothing to reset until the new object reports a change; the observer below enables
    // the button then.
    if (mView)
        mView->resetButton()->setEnabled(false);
    updateView();
    if (!object)
        return;
    // Filtering by sender keeps changes of other crop objects out of this panel.
    mCropObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kKLVideoCropRectDidUpdateNotification, static_cast<const KLDrawableObject *>(object.get()), [this](const platform::Notification &) {
            updateView();
            if (mView)
                mView->resetButton()->setEnabled(true);
        });
}
