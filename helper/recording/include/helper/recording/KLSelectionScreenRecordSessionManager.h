#pragma once

#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

// The selection session of a recording: one rectangle (a new one replaces
// the last) or one display, chosen over the overlays as for a screenshot,
// without the screenshot's keys for other shapes, the pointer and the
// shadow. Return or a double-click on the chosen rectangle asks to record it.
class KLSelectionScreenRecordSessionManager : public KLSelectionScreenCaptureSessionManager
{
public:
    // 1 an area, 2 a screen.
    void executeRecordTrigger(qint64 selectionRecordType);
    qint64 selectionRecordType() const { return mSelectionRecordType; }

    void addObject(const KLAnnotationObject &annotation, const QVariantMap &info) override;
    using KLSelectionScreenCaptureSessionManager::addObject;
    void keyDown(const platform::Event &event) override;

protected:
    // A recording's area is chosen anew each time: screenshots' remembered areas stay theirs.
    void rememberSelection() override {}
    void forgetSelection() override {}
    KLAnnotationObject recallSelectionForTool(const KLAnnotationTool &) override { return nullptr; }

private:
    qint64 mSelectionRecordType = 0;
};
