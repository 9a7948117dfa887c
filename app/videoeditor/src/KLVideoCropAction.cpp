/*
 * Announces a crop as a timeline action. The rectangle travels as a string in the notification's
 * user info, beside a flag for crop edit mode; nothing is cropped here, that is left to whoever
 * observes the notification.
 */
#include "app/videoeditor/KLVideoCropAction.h"

#include "app/videoeditor/KLVideoEditorNotifications.h"

#include "shared/timeline/KLTimelineActions.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Geometry.h"

void KLVideoCropAction::executeCrop(const QRectF &rect, bool isEditCropMode)
{
    platform::NotificationCenter::defaultCenter().post(kKLTimelineActionExecutionNotification, nullptr,
                                                       { { kKLTimelineActionID, kKLCropTimelineAction },
                                                         { kKLCropRectKey, platform::geom::stringFromRect(rect) },
                                                         { kKLIsEditCropMode, isEditCropMode } });
}
