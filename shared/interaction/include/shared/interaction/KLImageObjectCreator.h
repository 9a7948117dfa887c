#pragma once

#include "shared/interaction/KLAnnotationAddAction.h"
#include "shared/interaction/KLBaseCreator.h"

// Posted when a click on the video editor's canvas ends its image tool:
// "KLToolActionIdKey" holds 3006, the action of the editor's empty tool.
inline const QString kVideoEditToolTriggerActionNotification = QStringLiteral("KLVideoEditToolTriggerActionNotification");
inline const QString kToolActionIdKey = QStringLiteral("KLToolActionIdKey");

// The creator of the video editor's image tool. It draws nothing by mouse:
// the images dropped on the canvas arrive, made into styled image objects, in
// executeAddAnnotationsAction(), which gives them the image panel's
// properties and adds them through the session. A click on the canvas ends
// the tool.
class KLImageObjectCreator : public KLBaseCreator, public KLAnnotationAddAction
{
public:
    // The panel's properties and shadow first, then the session adds each
    // (with undo), then undo manager and tool identifier.
    void executeAddAnnotationsAction(const KLAnnotationObjects &annotations) override;
    void executeAddAnnotationAction(const KLAnnotationObject &annotation) override;
    void mouseUp(const platform::Event &event) override;
};
