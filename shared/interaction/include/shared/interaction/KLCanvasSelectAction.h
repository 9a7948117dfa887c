#pragma once

#include "shared/interaction/KLAnnotateSelectAction.h"

// Posted by the canvas command before it selects the canvas (with the
// command as sender); the palette switches to the select tool.
inline const QString kActivateSelectToolActionNotification = QStringLiteral("ActivateSelectToolActionNotification");

// Selects the canvas of an image document, and only the canvas.
class KLCanvasSelectAction : public KLAnnotateSelectAction
{
public:
    using KLAnnotateSelectAction::KLAnnotateSelectAction;

    // An image document is active and the main window is not cropping it.
    static bool shouldEnable();

    // Nothing for a null canvas.
    void execute(const KLAnnotationObject &canvas);
    bool isSelectable(const KLAnnotationObject &annotation) const override;
};
