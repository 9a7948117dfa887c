#pragma once

#include "app/inspectors/KLPalleteProtocol.h"

#include "shared/interaction/KLAnnotationObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

class KLCommonPropertiesHandler;
class KLPalletteUIControllerDelegate;
class KLPropertiesPanel;
class KLContainerEdgePin;
class QButtonGroup;
class QWidget;

// The image editor's side palette: the tools tab (the effects tab is hidden
// while no effect ships), the matrix of the tools, and below them the panel
// of the active tool or of the selection (the tool's own panel for one
// annotation, the common panel for several). Choosing a tool is an action of
// the document engine under the tool's id (the edit session activates the
// tool); the palette then shows the tool's panel, which the delegate gives.
// Selection changes, lock changes and requests for tools arrive as
// notifications. Main thread only.
class KLPalletteUIController : public KLPalleteProtocol
{
public:
    struct ToolCell
    {
        qint64 actionId;
        QString toolTipKey;
        // The picture of the tool's button.
        QString imageName;
    };

    static constexpr qint64 kSelectToolActionId = 3001;
    static constexpr qint64 kNoneToolEffectActionId = 3006;
    static constexpr qint64 kCropToolActionId = 1013;
    // The tools of the matrix, in cell order.
    static const QList<ToolCell> &toolCells();

    // The panel of multiple selections is one for every palette of the program.
    KLPalletteUIController(std::shared_ptr<KLDocument> document, KLPalletteUIControllerDelegate *delegate,
                           std::shared_ptr<KLCommonPropertiesHandler> commonPanel);
    ~KLPalletteUIController() override;
    KLPalletteUIController(const KLPalletteUIController &) = delete;
    KLPalletteUIController &operator=(const KLPalletteUIController &) = delete;

    // --- KLPalleteProtocol ------------------------------------------------------------------
    void addToContainerView(QWidget *container, int mode, bool animated, std::function<void()> completion,
                            bool toolPositionLeft) override;
    void willChangeDocument() override;
    void didChangeDocument(const std::shared_ptr<KLDocument> &document) override;
    bool isSelectToolActive() const override;
    void updateProperties() override;
    void setEnabledImage() override;
    QWidget *getPalleteView() const override { return mPalletteView; }
    bool isCropMode() const override;
    QRect layoutFrame() const override;

    // --- Tools --------------------------------------------------------------------------------
    // Saves the active tool's panel, runs the tool's engine action and shows its panel.
    void triggerToolAction(qint64 actionId);
    void didTriggerToolAction(qint64 actionId);
    void updateUIForToolActivation(qint64 actionId);
    void triggerEffectAction(qint64 actionId);
    void didSwitchToPallette(int type);
    void changePalleteTools(qint64 actionId);

    int activePalletteType() const override { return mActivePalletteType; }
    qint64 activePalletteToolType() const { return mActiveTool; }
    qint64 activePalletteEffectType() const { return mActiveEffect; }
    // The panel view shown now; null when none.
    QWidget *displayedPropertiesView() const { return mShownPanelView; }
    QButtonGroup *toolSet() const { return mToolSet; }

private:
    void buildView();
    void registerNotifications();
    void loadViewWithUpdatedPoperties(const QVariantMap &info);
    void loadViewWithInfo(const QVariantMap &info);
    void viewsToBeDisplayedOfToolActionId(const QStringList &toolIds, const QList<bool> &lockStates,
                                          const KLAnnotationObjects &objects);
    void enterToolCreationMode(qint64 actionId);
    void removeDisplayedPropertiesView();
    void placePanelView(QWidget *view);
    void validateForInputDocument();
    std::shared_ptr<KLPropertiesPanel> panelForTool(qint64 actionId) const;
    KLAnnotationObjects selectedAnnotations() const;
    static void executeEngineAction(qint64 actionId);

    KLPalletteUIControllerDelegate *mDelegate;
    std::shared_ptr<KLDocument> mActiveDocument;
    std::shared_ptr<KLCommonPropertiesHandler> mCommonPropController;
    int mActivePalletteType = 0;
    qint64 mActiveTool = kNoneToolEffectActionId;
    qint64 mActiveEffect = kNoneToolEffectActionId;
    QPointer<QWidget> mPalletteView;
    // Keeps the palette's height following its container's.
    QPointer<KLContainerEdgePin> mEdgePin;
    QWidget *mToolPalletteView = nullptr;
    QWidget *mEffectsPalletteView = nullptr;
    QWidget *mPanelHolder = nullptr;
    QButtonGroup *mTabs = nullptr;
    QButtonGroup *mToolSet = nullptr;
    QPointer<QWidget> mShownPanelView;
    std::vector<platform::ObserverToken> mObservers;
};
