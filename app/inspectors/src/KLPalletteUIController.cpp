/*
 * Runs the tool palette: it builds the tabs and the tool matrix, remembers the active tool and
 * shows the matching property panel below them. A click on a cell goes through
 * changePalleteTools() and triggerToolAction() to the engine, and then didTriggerToolAction()
 * changes the panel and tells the delegate. Selection and lock notifications take another path,
 * through loadViewWithUpdatedPoperties() and updateProperties(), which choose the panel from the
 * selected annotations. Both paths share mActiveTool and the single panel slot, which has to be
 * emptied before another view is placed. The tool panels come from the delegate and are only
 * borrowed for display.
 */
#include "app/inspectors/KLPalletteUIController.h"

#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLInspectorKeys.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"
#include "app/inspectors/KLPropertiesPanel.h"

#include "app/inspectors/KLContainerEdgePin.h"
#include "app/inspectors/KLPaletteContainerPlacement.h"
#include "app/inspectors/KLPaletteLook.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/capturedocuments/KLActionManager.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include <QButtonGroup>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Four columns of 44 take 176 of the 222, which leaves a margin of 23 on each side. A change to
// one of these numbers has to keep the columns within the width.
constexpr int kPalletteWidth = 222;
constexpr int kTabHeight = 26;
constexpr int kToolColumns = 4;
constexpr int kToolCell = 44;
constexpr int kToolIcon = 24;
// The matrix sits in the middle of the palette.
constexpr int kToolMatrixMargin = (kPalletteWidth - kToolColumns * kToolCell) / 2;
constexpr qint32 kImageMediaType = 0;
constexpr qint32 kMovieMediaType = 1;

// Gives a bare declaration without a selector, so the caller has to wrap it in a rule.
// QColor::name() leaves out the alpha, so the colour is always opaque.
QString fill(const QColor &colour)
{
    return QStringLiteral("background: %1;").arg(colour.name());
}

} // namespace

const QList<KLPalletteUIController::ToolCell> &KLPalletteUIController::toolCells()
{
    // The order here is the order in the matrix, row by row. The number is both the button's id in
    // mToolSet and the action sent to the engine, so it has to be unique and fit an int.
    static const QList<ToolCell> cells {
        { 3001, QStringLiteral("Select_tool"), QStringLiteral("Tool_Select") },
        { 1006, QStringLiteral("Pencil_tool"), QStringLiteral("Tool_Pencil") },
        { 1005, QStringLiteral("Paint_tool"), QStringLiteral("Tool_Paint") },
        { 1009, QStringLiteral("Text_tool"), QStringLiteral("Tool_Text") },
        { 1001, QStringLiteral("Shape_tool"), QStringLiteral("Tool_Shape") },
        { 1008, QStringLiteral("Arrow_tool"), QStringLiteral("Tool_Arrow") },
        { 2379, QStringLiteral("Callout_tool"), QStringLiteral("Tool_Callout") },
        { 1015, QStringLiteral("Marker_tool"), QStringLiteral("Tool_Marker") },
        { 1003, QStringLiteral("Line_tool"), QStringLiteral("Tool_Line") },
        { 1010, QStringLiteral("Blur_tool"), QStringLiteral("Tool_Blur") },
        { 1007, QStringLiteral("Eraser_tool"), QStringLiteral("Tool_Eraser") },
        { 1012, QStringLiteral("Marquee_tool"), QStringLiteral("Tool_Marquee") },
        { 1013, QStringLiteral("Crop_tool"), QStringLiteral("Tool_Crop") },
        { 1014, QStringLiteral("Spotlight_tool"), QStringLiteral("Tool_Spotlight") },
        { 1016, QStringLiteral("Number_tool"), QStringLiteral("Tool_Numbering") },
        { 1011, QStringLiteral("Stamp_tool"), QStringLiteral("Tool_Stamp") },
    };
    return cells;
}

KLPalletteUIController::KLPalletteUIController(std::shared_ptr<KLDocument> document,
                                               KLPalletteUIControllerDelegate *delegate,
                                               std::shared_ptr<KLCommonPropertiesHandler> commonPanel)
    : mDelegate(delegate), mActiveDocument(std::move(document)), mCommonPropController(std::move(commonPanel))
{
    // The delegate may be null, and then there are no tool panels and no selection. The common
    // panel must not be null, as it is used without a test.
    if (mDelegate)
        mCommonPropController->setSelectionSource(mDelegate->annotationSelectionContainer());
    buildView();
    registerNotifications();
    validateForInputDocument();
    // Comes last because it needs the widgets and the enabled state. It already calls the
    // delegate, which therefore has to be ready before this constructor returns.
    didSwitchToPallette(0);
}

KLPalletteUIController::~KLPalletteUIController()
{
    // The panel's view has to leave the palette first, or deleting the palette would delete it as
    // a child while its panel may still hold it.
    removeDisplayedPropertiesView();
    delete mPalletteView.data();
}

void KLPalletteUIController::buildView()
{
    // The palette has no parent until addToContainerView() gives it one. It is also the context of
    // the click handlers below, so they are disconnected when it is destroyed.
    QWidget *palette = KLPaletteLook::makePaletteView(QStringLiteral("KLPalletteView"), kPalletteWidth);
    auto *layout = new QVBoxLayout(palette);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(6);

    auto *tabs = new QWidget;
    tabs->setFixedHeight(kTabHeight);
    mTabs = new QButtonGroup(tabs);
    const QStringList titles { KLInspectorStrings::localized(QStringLiteral("Tools")),
                               KLInspectorStrings::localized(QStringLiteral("Effects")) };
    for (int segment = 0; segment < 2; ++segment) {
        auto *tab = new QToolButton(tabs);
        tab->setCheckable(true);
        tab->setText(titles[segment]);
        tab->setGeometry(16 + segment * 95, 0, 95, kTabHeight);
        tab->setObjectName(QStringLiteral("tab%1").arg(segment));
        // The id is the palette type that didSwitchToPallette() takes: 0 for tools, 1 for effects.
        mTabs->addButton(tab, segment);
    }
    // No effect ships with the editor: its tab would open an empty matrix,
    // and the tools' tab stands alone over the middle of the palette.
    mTabs->button(1)->hide();
    // The tab is 95 wide, so it lands at (222 - 95) / 2 = 63.
    mTabs->button(0)->move((kPalletteWidth - mTabs->button(0)->width()) / 2, 0);
    mTabs->button(0)->setChecked(true);
    // idClicked comes only from a click, so the setChecked() calls in didSwitchToPallette() do not
    // lead back here.
    QObject::connect(mTabs, &QButtonGroup::idClicked, palette, [this](int segment) {
        if (segment != mActivePalletteType)
            didSwitchToPallette(segment);
    });
    layout->addWidget(tabs);

    mToolPalletteView = new QWidget;
    mToolPalletteView->setStyleSheet(KLPaletteLook::toolCellStyleSheet());
    mToolSet = new QButtonGroup(mToolPalletteView);
    const QList<ToolCell> &cells = toolCells();
    for (qsizetype index = 0; index < cells.size(); ++index) {
        auto *cell = new QToolButton(mToolPalletteView);
        cell->setCheckable(true);
        cell->setAutoRaise(true);
        cell->setIcon(KLInterfaceImages::iconNamed(cells[index].imageName));
        cell->setIconSize(QSize(kToolIcon, kToolIcon));
        cell->setToolTip(KLInspectorStrings::localized(cells[index].toolTipKey));
        cell->setAccessibleName(cell->toolTip());
        cell->setObjectName(QStringLiteral("tool%1").arg(cells[index].actionId));
        // Index 5 falls in column 1 of row 1, at x = 23 + 44 = 67 and y = 44. The button is 4
        // smaller than its cell, which makes the gap between neighbours.
        cell->setGeometry(kToolMatrixMargin + int(index % kToolColumns) * kToolCell,
                          int(index / kToolColumns) * kToolCell, kToolCell - 4, kToolCell - 4);
        mToolSet->addButton(cell, int(cells[index].actionId));
    }
    // The division rounds up so that a part-filled last row still gets its height: 16 cells give 4
    // rows, 17 would give 5.
    mToolPalletteView->setFixedSize(kPalletteWidth, int((cells.size() + kToolColumns - 1) / kToolColumns) * kToolCell);
    QObject::connect(mToolSet, &QButtonGroup::idClicked, palette, [this](int actionId) {
        changePalleteTools(actionId);
        // The keys go on to the canvas the tool works on (the arrow keys
        // that go from tool to tool keep the focus in the palette).
        if (mDelegate)
            mDelegate->didChangePalletteSelection(mActivePalletteType);
    });
    layout->addWidget(mToolPalletteView);

    mEffectsPalletteView = new QWidget;
    mEffectsPalletteView->setFixedSize(kPalletteWidth, kToolCell);
    mEffectsPalletteView->hide();
    layout->addWidget(mEffectsPalletteView);

    mPanelHolder = KLPaletteLook::makePanelHolder();
    // The holder is the only item with a stretch, so it takes the height that the tabs and the
    // matrix leave over.
    layout->addWidget(mPanelHolder, 1);
    mPalletteView = palette;
}

void KLPalletteUIController::registerNotifications()
{
    // The handlers capture this, so the registrations kept in mObservers must not outlive the
    // controller.
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const auto reload = [this](const platform::Notification &notification) {
        loadViewWithUpdatedPoperties(notification.userInfo);
    };
    mObservers.push_back(center.addObserver(kAnnotationSelectionChangedNotification, reload));
    // A lock change runs the same path as a new selection, because loadViewWithInfo() reads the
    // lock state anew and sets the panel's controls by it.
    mObservers.push_back(center.addObserver(kKLAnnotationUpdateLockNotification, reload));
    mObservers.push_back(center.addObserver(kKLDocumentUpdateFlattenDidEndNotification, [this](const platform::Notification &notification) {
        // Clears the effect only if the flatten was really executed and the effects palette is
        // open; the tools palette keeps its tool.
        if (notification.userInfo.value(kFlattenExecutedStateKey).toBool() && mActivePalletteType == 1)
            triggerEffectAction(kNoneToolEffectActionId);
    }));
    mObservers.push_back(center.addObserver(kActivateSelectToolNotification, [this](const platform::Notification &) {
        // Only the palette follows here: the engine gets no action and the previous panel is not
        // saved. The next observer takes the full route through triggerToolAction().
        didTriggerToolAction(kSelectToolActionId);
    }));
    mObservers.push_back(center.addObserver(kActivateSelectToolActionNotification, [this](const platform::Notification &) {
        triggerToolAction(kSelectToolActionId);
    }));
    mObservers.push_back(center.addObserver(kActivateToolActionNotification, [this](const platform::Notification &notification) {
        triggerToolAction(notification.userInfo.value(kActivateToolActionType).toLongLong());
    }));
}

void KLPalletteUIController::executeEngineAction(qint64 actionId)
{
    KLEngine::sharedEngine().executeAction(QString::number(actionId));
}

std::shared_ptr<KLPropertiesPanel> KLPalletteUIController::panelForTool(qint64 actionId) const
{
    // The result is null without a delegate, without a handler for the tool, or if the handler is
    // not a KLPropertiesPanel, so callers have to test it.
    return mDelegate ? std::dynamic_pointer_cast<KLPropertiesPanel>(mDelegate->propertyHandlerForTool(actionId)) : nullptr;
}

KLAnnotationObjects KLPalletteUIController::selectedAnnotations() const
{
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> selection
        = mDelegate ? mDelegate->annotationSelectionContainer() : nullptr;
    return selection ? selection->selectedAnnotations() : KLAnnotationObjects();
}

// --- Placing the palette -----------------------------------------------------------------------

void KLPalletteUIController::addToContainerView(QWidget *container, int mode, bool animated, std::function<void()> completion,
                                                bool toolPositionLeft)
{
    // The old pin goes before a new one is made, so that two pins never hold the same palette.
    // Without animation, completion runs inside place(), before mEdgePin is set to the new pin.
    delete mEdgePin.data();
    mEdgePin = KLPaletteContainerPlacement::place(mPalletteView, container, mode, animated, std::move(completion), toolPositionLeft);
}

QRect KLPalletteUIController::layoutFrame() const
{
    return KLPaletteContainerPlacement::frameInWindow(mPalletteView);
}

void KLPalletteUIController::setEnabledImage()
{
    // Replaces the whole sheet set by KLPaletteLook::makePaletteView(). The selector matches only
    // while buildView() gives the palette this same object name.
    mPalletteView->setStyleSheet(
        QStringLiteral("#KLPalletteView { %1 }").arg(fill(KLValue::layoutSidebarBackgroundColor())));
}

// --- Documents ---------------------------------------------------------------------------------

void KLPalletteUIController::validateForInputDocument()
{
    // Only a movie or a missing document disables the matrices. A document of media type 2, say,
    // leaves them enabled, though didSwitchToPallette() starts the select tool for images alone.
    const bool enabled = mActiveDocument && mActiveDocument->documentMediaType() != kMovieMediaType;
    mToolPalletteView->setEnabled(enabled);
    mEffectsPalletteView->setEnabled(enabled);
}

void KLPalletteUIController::willChangeDocument()
{
    // The matrices stay disabled until didChangeDocument() checks the new document.
    // mActiveDocument is still the outgoing one here, so the switch below picks its tool by the
    // old media type.
    mToolPalletteView->setEnabled(false);
    mEffectsPalletteView->setEnabled(false);
    didSwitchToPallette(mActivePalletteType);
}

void KLPalletteUIController::didChangeDocument(const std::shared_ptr<KLDocument> &document)
{
    // Stored first, because validateForInputDocument() and didSwitchToPallette() both read it.
    // Null is accepted: the matrices are then disabled and the none action is triggered instead of
    // a tool.
    mActiveDocument = document;
    if (mDelegate)
        mCommonPropController->setSelectionSource(mDelegate->annotationSelectionContainer());
    validateForInputDocument();
    didSwitchToPallette(mActivePalletteType);
}

bool KLPalletteUIController::isSelectToolActive() const
{
    // The palette type is tested too, because a notification can make the select tool active while
    // the effects palette is open.
    return mActivePalletteType == 0 && mActiveTool == kSelectToolActionId;
}

bool KLPalletteUIController::isCropMode() const
{
    if (mActiveTool != kCropToolActionId)
        return false;
    const std::shared_ptr<KLPropertiesPanel> crop = panelForTool(kCropToolActionId);
    return crop && crop->isCropApplied();
}

// --- Palettes and tools ------------------------------------------------------------------------

void KLPalletteUIController::didSwitchToPallette(int type)
{
    // Leaves the old tool and its panel before the new palette starts. The type has to be 0 or 1,
    // since the tab with that id is used without a test.
    executeEngineAction(kNoneToolEffectActionId);
    removeDisplayedPropertiesView();
    if (QAbstractButton *cell = mToolSet->button(int(mActiveTool)))
        cell->setChecked(false);
    // Reset before a new tool starts, so that triggerToolAction() below does not take the tool
    // from before the switch as the previous one.
    mActiveTool = kNoneToolEffectActionId;
    mActiveEffect = kNoneToolEffectActionId;
    mActivePalletteType = type;
    mTabs->button(type)->setChecked(true);
    mToolPalletteView->setVisible(type == 0);
    mEffectsPalletteView->setVisible(type == 1);
    // There is no pin until the palette has been placed in a container, as during construction.
    if (mEdgePin)
        mEdgePin->follow();
    if (type == 1) {
        KLEngine::sharedEngine().executeAction(kEffectsActionId);
        triggerEffectAction(kNoneToolEffectActionId);
    } else {
        KLEngine::sharedEngine().executeAction(kToolsActionId);
        const bool image = mActiveDocument && mActiveDocument->documentMediaType() == kImageMediaType;
        triggerToolAction(image ? kSelectToolActionId : kNoneToolEffectActionId);
    }
    // Told last, when the type and the active tool are settled, so the delegate can query the
    // controller from this call.
    if (mDelegate)
        mDelegate->didChangePalletteSelection(type);
}

void KLPalletteUIController::changePalleteTools(qint64 actionId)
{
    // A click on the active tool only keeps its cell checked. The engine action is not run again
    // and the panel stays as it is.
    if (actionId == mActiveTool) {
        if (QAbstractButton *cell = mToolSet->button(int(actionId)))
            cell->setChecked(true);
        return;
    }
    triggerToolAction(actionId);
}

void KLPalletteUIController::triggerToolAction(qint64 actionId)
{
    // Has to come before didTriggerToolAction() overwrites mActiveTool, which is the only record
    // of whose panel is to be saved.
    if (const std::shared_ptr<KLPropertiesPanel> previous = panelForTool(mActiveTool))
        previous->saveProperties();
    executeEngineAction(actionId);
    didTriggerToolAction(actionId);
}

void KLPalletteUIController::didTriggerToolAction(qint64 actionId)
{
    updateUIForToolActivation(actionId);
    // Set before the delegate is told, so that isSelectToolActive() and isCropMode() already
    // answer for the new tool.
    mActiveTool = actionId;
    if (mDelegate)
        mDelegate->didChangePalletteToolSelection(actionId);
}

void KLPalletteUIController::enterToolCreationMode(qint64 actionId)
{
    // Unlike triggerToolAction() this does not save the previous panel. It serves the case where
    // selecting an annotation, not a click on a cell, brings in the tool.
    executeEngineAction(actionId);
    didTriggerToolAction(actionId);
}

void KLPalletteUIController::updateUIForToolActivation(qint64 actionId)
{
    // The old panel goes even if the new tool has none, which leaves the holder empty. An id
    // without a cell leaves the checked cell as it was.
    removeDisplayedPropertiesView();
    if (QAbstractButton *cell = mToolSet->button(int(actionId)))
        cell->setChecked(true);
    const std::shared_ptr<KLPropertiesPanel> panel = panelForTool(actionId);
    if (!panel)
        return;
    placePanelView(panel->propertiesView());
    panel->updateViewWithSelectionTool();
    panel->validatePropertyControls(bool(mActiveDocument));
}

void KLPalletteUIController::triggerEffectAction(qint64 actionId)
{
    // The none action goes first so that an effect always starts from no effect. If actionId is
    // the none action itself, the engine gets it twice.
    executeEngineAction(kNoneToolEffectActionId);
    executeEngineAction(actionId);
    mActiveEffect = actionId;
    if (mDelegate)
        mDelegate->didChangePalletteEffectSelection(actionId);
}

// --- Panels --------------------------------------------------------------------------------------

void KLPalletteUIController::placePanelView(QWidget *view)
{
    if (!view)
        return;
    // Adding the view to the layout makes it a child of the holder, and show() undoes the hide()
    // from its last removal. Callers have to empty the slot first, since mShownPanelView remembers
    // only one view.
    mPanelHolder->layout()->addWidget(view);
    view->show();
    mShownPanelView = view;
}

void KLPalletteUIController::removeDisplayedPropertiesView()
{
    if (mShownPanelView) {
        mPanelHolder->layout()->removeWidget(mShownPanelView);
        mShownPanelView->hide();
        // Without a parent the view is no longer destroyed with the holder, and its panel can hand
        // it out again.
        mShownPanelView->setParent(nullptr);
    }
    mShownPanelView = nullptr;
}

void KLPalletteUIController::loadViewWithUpdatedPoperties(const QVariantMap &info)
{
    const QStringList toolIds = info.value(kToolId).toStringList();
    if (toolIds.isEmpty()) {
        updateProperties();
        return;
    }
    // Only the first tool id counts, even if several are listed.
    const qint64 first = toolIds.first().toLongLong();
    const bool deselection = info.value(kSelectActionType).toString().toInt() == 1;
    // With tool 1005 active and one selected annotation, a notification listing 1006 switches to
    // 1006 and then loads that annotation's values. With several selected, or on a deselection,
    // the tool stays.
    if (first != mActiveTool && selectedAnnotations().size() == 1 && !deselection) {
        enterToolCreationMode(first);
        updateProperties();
    } else if (first != kCropToolActionId) {
        updateProperties();
    }
}

void KLPalletteUIController::updateProperties()
{
    // Turns the selection into the map that loadViewWithInfo() reads: one object gives a count of
    // 1 and its tool id, several give the count alone, and none gives an empty map, which only
    // clears the panel.
    const KLAnnotationObjects selected = selectedAnnotations();
    QVariantMap info;
    if (selected.size() == 1 && selected.first()) {
        const QString toolId = selected.first()->toolId();
        if (const std::shared_ptr<KLPropertiesPanel> panel = panelForTool(toolId.toLongLong()))
            panel->updateView();
        info = { { kSelectedObjCnt, 1 }, { kToolId, QStringList { toolId } } };
    } else if (selected.size() > 1) {
        mCommonPropController->updateCommonPropertyControls();
        info = { { kSelectedObjCnt, selected.size() } };
    }
    loadViewWithInfo(info);
    // With nothing selected, the panel of the active drawing tool comes back after the clearing
    // above, so its settings can be changed before drawing. The select and none actions are left
    // without one.
    if (selected.isEmpty() && mActiveTool != kSelectToolActionId && mActiveTool != kNoneToolEffectActionId)
        updateUIForToolActivation(mActiveTool);
}

void KLPalletteUIController::loadViewWithInfo(const QVariantMap &info)
{
    if (mActivePalletteType == 1)
        return;
    removeDisplayedPropertiesView();
    const qsizetype count = info.value(kSelectedObjCnt).toLongLong();
    const KLAnnotationObjects selected = selectedAnnotations();
    if (count > 1) {
        QStringList toolIds;
        QList<bool> lockStates;
        KLAnnotationObjects objects;
        // The three lists run in parallel, so a null object or one without a tool id is skipped in
        // all of them.
        for (const KLAnnotationObject &object : selected.mid(0, count)) {
            if (!object || object->toolId().isEmpty())
                continue;
            toolIds.append(object->toolId());
            lockStates.append(object->isLocked());
            objects.append(object);
        }
        viewsToBeDisplayedOfToolActionId(toolIds, lockStates, objects);
    } else if (count == 1) {
        const std::shared_ptr<KLPropertiesPanel> panel
            = panelForTool(info.value(kToolId).toStringList().value(0).toLongLong());
        if (!panel)
            return;
        placePanelView(panel->propertiesView());
        panel->updateView();
        const bool locked = !selected.isEmpty() && selected.first() && selected.first()->isLocked();
        if (locked) {
            panel->validatePropertyControls(false);
            panel->updateShadowInspectorForLockedAnnotation();
        }
        // Called for the unlocked state as well, so that a panel which last showed a locked
        // annotation learns of the change.
        panel->setAnnotationIsLocked(locked);
    }
}

void KLPalletteUIController::viewsToBeDisplayedOfToolActionId(const QStringList &toolIds, const QList<bool> &lockStates,
                                                              const KLAnnotationObjects &objects)
{
    // The tags are bit flags joined over all objects: 1 and 4 give 5. An empty list still passes 0
    // to the common panel, which then is not shown.
    qint64 tags = 0;
    for (const KLAnnotationObject &object : objects)
        tags |= object->objectStyleTags();
    mCommonPropController->commonPropViewTags(tags, toolIds, lockStates);
    if (objects.isEmpty())
        return;
    mCommonPropController->updateCommonPropertyControls();
    placePanelView(mCommonPropController->propertiesView());
}
