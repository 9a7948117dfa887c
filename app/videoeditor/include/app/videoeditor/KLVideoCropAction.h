#pragma once

#include <QRectF>

// Tells the video editor about the crop tool's rectangle (timeline action
// 117, its rectangle under "KLCropRectKey" as "{{x, y}, {w, h}}"). In edit
// mode (the tool begins) the editor records one undo step that puts back the
// canvas in force and shows the rectangle; otherwise (applied, or the tool
// ends) it puts the rectangle in force without an undo step.
class KLVideoCropAction
{
public:
    static void executeCrop(const QRectF &rect, bool isEditCropMode);
};
