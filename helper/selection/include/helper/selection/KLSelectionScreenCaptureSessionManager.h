#pragma once

#include "helper/selection/KLBaseSelectionScreenCaptureSessionManager.h"
#include "helper/selection/KLCaptureHelpPanelBehaviorDatasource.h"

#include "shared/records/KLCaptureKind.h"

#include <QImage>

class KLFloatingWindowGenerator;
class KLStaticCaptueHelpPanelBehavior;

// The selection session of screenshots. The capture id picks the tool: 1 and
// 12 the rectangle, 2 the circle, 5 the free outline, 3 the window tool, 6
// and -6 the screen tool.
// Keys (whatever the modifiers): R, C and F change the area shape to
// rectangle, circle and free outline; A turns "CaptureMousePointer" and S
// "CaptureShadow" over; P (polygon) is refused. A double-click on a chosen
// shape captures. With "RememberLastSelection" on, the first rectangle,
// circle and free outline of an area session are kept for the next one
// (KLRememberedSelection). With "ShowKeyBoardTips" 1 the keyboard tips show
// (KLStaticCaptueHelpPanelBehavior).
class KLSelectionScreenCaptureSessionManager : public KLBaseSelectionScreenCaptureSessionManager,
                                               public KLCaptureHelpPanelBehaviorDatasource
{
public:
    inline static const QString kCaptureMousePointerKey = QStringLiteral("CaptureMousePointer");
    inline static const QString kCaptureShadowKey = QStringLiteral("CaptureShadow");

    // 0 normal, 1 over the frozen picture of the screens.
    quint64 screenCaptureMode() const { return mScreenCaptureMode; }
    void setScreenCaptureMode(quint64 mode) { mScreenCaptureMode = mode; }
    // The frozen picture of the union of the displays, and where it lies in
    // the view.
    void setFreezedScreenImage(QImage image, const QRectF &place);
    // Over a frozen screen, the window tool finds the windows pictured then too.
    void setFloatingWindowGenerator(std::shared_ptr<const KLFloatingWindowGenerator> generator)
    {
        mFloatingWindowGenerator = std::move(generator);
    }

    // Over a frozen screen: the frozen picture, dimmed but for the chosen
    // shapes, with their outlines; otherwise the base session's drawing.
    void drawSelection(const QRectF &rect) override;

    void executeCaptureTrigger(KLCaptureKind kind);
    void switchToTool(const std::shared_ptr<KLAnnotationTool> &tool) override;
    void keyDown(const platform::Event &event) override;
    void mouseDown(const platform::Event &event) override;
    // The base session's; while displays are chosen, the tips give way to a chosen display.
    void mouseMoved(const platform::Event &event);

    // The area shapes this session offers: all but the polygon (8).
    static bool supportsSelectionCaptureMode(qint64 shapeType) { return shapeType != 8; }
    void updateCaptureType(qint64 shapeType);
    // The base session's, and the command panel.
    QList<quint32> excludedWindowIds() const override;
    // Never over a frozen screen.
    bool isMagnifierSupported() const override;
    std::shared_ptr<KLStaticCaptueHelpPanelBehavior> helpPanelBehavior() const;

    // KLCaptureHelpPanelBehaviorDatasource
    bool isWindowCaptureMode() const override { return sessionStartScreenCaptureType() == kWindowSelection; }
    bool isSelectionCaptureMode() const override
    {
        return sessionStartScreenCaptureType() == kAreaSelection && mScreenCaptureMode == 0;
    }
    bool isFloatingWindowCaptureMode() const override { return mScreenCaptureMode == 1; }
    bool isScreenSelectionCaptureType() const override { return areaSelectionType() == kScreenSelection; }
    bool isSelectionModeWindowCaptureTrigger() const override
    {
        return sessionStartScreenCaptureType() == kAreaSelection && areaSelectionType() == kWindowSelection;
    }
    qint64 captureAreaShapeType() const override;
    static void toggleCaptureMousePointer();
    static void toggleShadowForObject();

protected:
    std::shared_ptr<KLBaseEventHandler> areaSelectionCreator() const override;
    std::shared_ptr<KLBaseEventHandler> windowSelectionCreator() const override;
    std::shared_ptr<KLBaseEventHandler> screenSelectionCreator() const override;
    void rememberSelection() override;
    void forgetSelection() override;
    KLAnnotationObject recallSelectionForTool(const KLAnnotationTool &tool) override;
    // Where the remembered areas are kept (KLRememberedSelection): the area
    // of a shape type, and forgetting one that no longer lies on a display.
    virtual std::optional<QVariantMap> recallRememberedArea(qint64 shapeType) const;
    virtual void forgetRememberedArea(qint64 shapeType);
    // The base session's, then the keyboard tips and the command panel.
    void defineBehaviors() override;
    // The keyboard tips: with "ShowKeyBoardTips" 1, those of a screenshot.
    virtual void defineHelpPanelBehavior();

private:
    void drawFrozenSelection(const QRectF &rect);

    quint64 mScreenCaptureMode = 0;
    QImage mFreezedScreenImage;
    QRectF mFreezedScreenPlace;
    std::shared_ptr<const KLFloatingWindowGenerator> mFloatingWindowGenerator;
    qint64 mLastAreaShapeType = -1;
    bool mChoosesWindowsInAreaCapture = false;
};
