#pragma once

#include "helper/selection/KLSelectionScreenCaptureSessionManager.h"

class KLRecordHelperPanelBehavior;

// The selection session of a recording: one rectangle (a new one replaces
// the last) or one display, chosen over the overlays as for a screenshot,
// without the screenshot's keys for other shapes, the pointer and the
// shadow. Return or a double-click on the chosen rectangle asks to record it.
// The last area recorded is remembered for the next area recording under
// "PreviousSelectedRecordInfo", as a plain dictionary read back only when it
// has the stored form and lies on a display. The advice of what to do shows
// while nothing is chosen.
class KLSelectionScreenRecordSessionManager : public KLSelectionScreenCaptureSessionManager
{
public:
    inline static const QString kPreviousSelectedRecordInfoKey = QStringLiteral("PreviousSelectedRecordInfo");

    // 1 an area, 2 a screen.
    void executeRecordTrigger(qint64 selectionRecordType);
    qint64 selectionRecordType() const { return mSelectionRecordType; }

    void addObject(const KLAnnotationObject &annotation, const QVariantMap &info) override;
    using KLSelectionScreenCaptureSessionManager::addObject;
    void keyDown(const platform::Event &event) override;

    // The advice of a recording's choice (KLRecordHelperPanelBehavior); none before the session begins.
    std::shared_ptr<KLRecordHelperPanelBehavior> recordHelpPanel() const;
    void executeRemoveAnnotationAction(const KLAnnotationObject &annotation) override;
    void executeRemoveAnnotationsAction(const KLAnnotationObjects &annotations) override;

protected:
    // The advice of a recording's choice instead of a screenshot's keys.
    void defineHelpPanelBehavior() override;
    // Area recordings only; screenshots' remembered areas stay theirs.
    bool shouldRememberSelection() const override { return mSelectionRecordType == 1; }
    void rememberSelection() override;
    void forgetSelection() override;
    std::optional<QVariantMap> recallRememberedArea(qint64 shapeType) const override;
    void forgetRememberedArea(qint64) override { forgetSelection(); }

private:
    // The advice shows while nothing is chosen.
    void updateHelpPanel();

    qint64 mSelectionRecordType = 0;
};
