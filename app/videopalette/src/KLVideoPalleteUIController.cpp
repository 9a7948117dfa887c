/*
 * Runs the video palette: tabs over a page area, and a holder below for the active tool's panel.
 * Button clicks go through triggerVideoEditAction, which resigns and leaves the old tool, runs the
 * new one in KLEngine and places its panel. Notifications bring in tools started elsewhere, mark
 * mode and selection changes, and these share mActiveVideoEditAction and mActivePalletteType with
 * the button route. Tab changes pass through didSwitchToPallette, which may end the tool, and
 * addPallette, which shows the page. The movie's pages are handed over in didChangeDocument and
 * must be taken back in willChangeDocument before they are unloaded.
 */
#include "app/videopalette/KLVideoPalleteUIController.h"

#include "app/videopalette/KLVideoCommonPropertiesHandler.h"
#include "app/videopalette/KLVideoMarkToolCreator.h"
#include "app/videopalette/KLVideoPaletteNotifications.h"
#include "app/videopalette/KLVideoPalettePages.h"
#include "app/videopalette/KLVideoPalletteTutorialHooks.h"

#include "KLVideoPaletteStrings.h"

#include "app/inspectors/KLAnnotationDurationView.h"
#include "app/inspectors/KLCommonPropertiesHandler.h"
#include "app/inspectors/KLContainerEdgePin.h"
#include "app/inspectors/KLOpenPalettesPanel.h"
#include "app/inspectors/KLPaletteContainerPlacement.h"
#include "app/inspectors/KLPaletteLook.h"
#include "app/inspectors/KLPalletteUIControllerDelegate.h"
#include "app/inspectors/KLPropertiesPanel.h"
#include "app/inspectors/KLTimeRangePanel.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"
#include "app/timeline/markmode/KLMarkModeNotifications.h"
#include "app/videoeditor/KLVideoEditorNotifications.h"
#include "app/videoeditor/media/KLMediaPreview.h"
#include "app/videoeditor/media/KLMediaViewController.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/capturedocuments/KLDocument.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLAnnotateSelectAction.h"
#include "shared/interaction/KLAnnotationSelectionContainerInterface.h"
#include "shared/interaction/KLImageObjectCreator.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include <QButtonGroup>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kPalletteWidth = 222;
constexpr int kToolColumns = 4;
constexpr int kToolCell = 48;
constexpr int kToolIcon = 24;
// Documents with this media type leave the palette disabled, see didChangeDocument.
constexpr qint32 kImageMediaType = 0;

// The annotation tools with a button, and those whose panel the palette prepares.
bool isButtonTool(qint64 id)
{
    return KLVideoPalleteUIController::annotationButtonIds().contains(id);
}

bool isTimelineTool(qint64 id)
{
    // Relies on the numeric order of the tool ids: whatever lies between the two ends is treated
    // as a timeline tool, so renumbering changes which tools get prepared.
    return id >= KLVideoPalleteUIController::kCutTool && id <= KLVideoPalleteUIController::kTransitionTool;
}

void runOnMainThread(QObject *context, std::function<void()> work)
{
    // Work runs at once on the context's own thread. From another thread it is queued, so the
    // caller goes on before it has run, and the work must own copies of what it uses. Qt drops the
    // queued call if the context is destroyed first.
    if (QThread::currentThread() == context->thread())
        work();
    else
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

// A panel with timed annotations of its own edits the one selected (the
// matched timeline annotations of a selection); the active tool's panel
// lets go of its annotation when a deselection leaves none.
void handOverSelectedAnnotations(int action, const KLTimelineObjectList &matched, qint64 activeTool,
                                 const std::function<std::shared_ptr<KLPropertiesHandler>(qint64)> &panelForTool,
                                 const std::shared_ptr<KLMovieTimeManager> &manager)
{
    if (action == 0 && matched.size() == 1) {
        const auto *timed = dynamic_cast<const KLMovieAnnotation *>(matched.first().get());
        // The cast result is used unchecked because selectedTimelineAnnotations admits only
        // KLMovieAnnotation objects that hold an annotation. Lists from elsewhere would have to
        // keep that rule.
        const std::shared_ptr<KLPropertiesHandler> panel = panelForTool(timed->annotation()->toolId().toLongLong());
        if (auto *video = dynamic_cast<KLVideoPropertyHandlerProtocol *>(panel.get())) {
            video->setTimeManager(manager);
            video->setAnnotations(matched);
        }
    } else if (matched.isEmpty() && action == 1 && isButtonTool(activeTool)) {
        // This needs a deselection with no match left and an annotation tool active. Other
        // combinations, such as action 0 with two matches, leave the panels as they are.
        const std::shared_ptr<KLPropertiesHandler> panel = panelForTool(activeTool);
        if (auto *video = dynamic_cast<KLVideoPropertyHandlerProtocol *>(panel.get()))
            video->setAnnotations({});
    }
}

} // namespace

// The order is the order of the buttons, and buildView pairs icons and tool tips with it by
// position.
const QList<qint64> &KLVideoPalleteUIController::toolButtonIds()
{
    static const QList<qint64> ids { kCutTool, kCropTool, kTrimTool, kTransitionTool, kZoomAnimationTool };
    return ids;
}

// The list does double duty: it lays out the annotation buttons and, through isButtonTool, decides
// which tools get the selection container and the duration view. A new id needs an icon and a tool
// tip at the same position in buildView.
const QList<qint64> &KLVideoPalleteUIController::annotationButtonIds()
{
    static const QList<qint64> ids { 820, 822, 824, 825, 1234, kImageTool };
    return ids;
}

KLVideoPalleteUIController::KLVideoPalleteUIController(std::shared_ptr<KLDocument> document,
                                                       KLPalletteUIControllerDelegate *delegate,
                                                       std::shared_ptr<KLVideoCommonPropertiesHandler> commonPanel)
    : mDelegate(delegate), mCommonPanel(std::move(commonPanel)), mCutCreator(std::make_unique<KLVideoCutObjectCreator>()), mTrimCreator(std::make_unique<KLVideoTrimObjectCreator>()), mDurationView(std::make_unique<KLAnnotationDurationView>()), mMoviePages(std::make_unique<KLVideoPalettePages>([this] { return mDelegate ? mDelegate->timelineViewController() : nullptr; })), mTutorialHooks(std::make_unique<KLVideoPalletteTutorialHooks>(*this, *mMoviePages))
{
    static_cast<void>(document);
    setTutorialHandler(mTutorialHooks.get());
    buildView();
    mTabControl->setDelegate(this);
    mTabControl->setSelectedTab(mActivePalletteType);
    // The tab passed is already the active one, so the page is shown and the delegate told, but no
    // selection-changed notification is posted.
    didSwitchToPallette(mActivePalletteType);
}

KLVideoPalleteUIController::~KLVideoPalleteUIController()
{
    mObservers.clear();
    // Deleting a widget deletes its children. Panels belong to their handlers, so they are taken
    // out before the palette is deleted.
    removePropertyView();
    // Pages are detached for the same reason. The guarded pointer skips a page that has already
    // been destroyed.
    for (const QPointer<QWidget> &page : std::as_const(mPages))
        if (page && page->parentWidget())
            page->setParent(nullptr);
    delete mPalletteView.data();
}

void KLVideoPalleteUIController::registerIn(KLMainWindowContentFactory &factory)
{
    // common lives in the stored function, not in a palette, so palettes made one after another
    // ask the same holder for their panel. The lambda is mutable so that panel() may change the
    // holder.
    factory.makeVideoPalette = [common = KLOpenPalettesPanel<KLVideoCommonPropertiesHandler>()](
                                   const KLMainWindowContentFactory::Document &document,
                                   KLPalletteUIControllerDelegate *delegate) mutable {
        return std::make_unique<KLVideoPalleteUIController>(document, delegate, common.panel());
    };
}

// --- The view --------------------------------------------------------------------------------

void KLVideoPalleteUIController::buildView()
{
    QWidget *palette = KLPaletteLook::makePaletteView(QStringLiteral("KLVideoPalleteView"), kPalletteWidth);
    auto *layout = new QVBoxLayout(palette);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mTabControl = new KLVideoTabViewControl;
    layout->addWidget(mTabControl);
    auto *pages = new QWidget;
    mPageLayout = new QVBoxLayout(pages);
    mPageLayout->setContentsMargins(0, 12, 0, 8);
    layout->addWidget(pages);
    mSeparator = new QWidget;
    mSeparator->setObjectName(QStringLiteral("toolsViewSeparator"));
    mSeparator->setFixedHeight(1);
    mSeparator->setAttribute(Qt::WA_StyledBackground);
    mSeparator->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 36);"));
    // The line appears only while a panel is placed: placePanelView shows it and
    // removePropertyView hides it.
    mSeparator->hide();
    layout->addWidget(mSeparator);
    mPanelHolder = KLPaletteLook::makePanelHolder();
    // The stretch of 1 gives the panel the height left over by the button pages; addPallette gives
    // the page area a stretch too when a page should fill.
    layout->addWidget(mPanelHolder, 1);

    // Ids, icon names and tool tip keys are read by the same index, so the three lists must have
    // equal length and order.
    mToolsPalleteView = buildMatrix(toolButtonIds(),
                                    { "Video_Cut", "Tool_Crop", "Video_Trim", "Video_Transition", "Video_ZoomAnimation" },
                                    { "Cut_Video_Tool", "Crop_Video_Tool", "Trim_Video_Tool", "Transition_Video_Tool",
                                      "Zoom_Animation_Video_Tool" },
                                    mToolsMatrix);
    mToolsPalleteView->setObjectName(QStringLiteral("mToolsPalleteView"));
    mAnnotationPalleteView = buildMatrix(annotationButtonIds(),
                                         { "Tool_Shape", "Tool_Arrow", "Tool_Callout", "Tool_Text", "Tool_Blur", "Tool_Image" },
                                         { "Marker_Annotation", "Arrow_Annotation", "Callout_Annotation", "Text_Annotation",
                                           "Blur_Annotation", "ImageOnVideo_Annotation" },
                                         mAnnotationsMatrix);
    mAnnotationPalleteView->setObjectName(QStringLiteral("mAnnotationPalleteView"));
    // Only these two pages are fixed. The other tabs get theirs from didChangeDocument and show an
    // empty page until then.
    mPages.insert(kToolsTab, mToolsPalleteView);
    mPages.insert(kAnnotationTab, mAnnotationPalleteView);
    mPalletteView = palette;
}

QWidget *KLVideoPalleteUIController::buildMatrix(const QList<qint64> &ids, const QStringList &images,
                                                 const QStringList &toolTipKeys, QButtonGroup *&group)
{
    auto *view = new QWidget;
    view->setStyleSheet(KLPaletteLook::toolCellStyleSheet());
    // The group is returned through the reference and is a child of the view, so it lives exactly
    // as long as its buttons' page. It is exclusive by default, which keeps at most one tool
    // checked.
    group = new QButtonGroup(view);
    // Centres the columns: (222 - 4 * 48) / 2 leaves 15 on each side.
    const int margin = (kPalletteWidth - kToolColumns * kToolCell) / 2;
    for (qsizetype index = 0; index < ids.size(); ++index) {
        auto *cell = new QToolButton(view);
        cell->setCheckable(true);
        cell->setIcon(KLInterfaceImages::iconNamed(images[index]));
        cell->setIconSize(QSize(kToolIcon, kToolIcon));
        cell->setToolTip(videoPaletteString(toolTipKeys[index]));
        cell->setObjectName(QStringLiteral("tool%1").arg(ids[index]));
        // Cells fill row by row. Index 5 lands in column 1 of row 1, at x = 15 + 48 = 63 and y =
        // 48; the button is 44 wide, which leaves a gap of 4 to the next one.
        cell->setGeometry(margin + int(index % kToolColumns) * kToolCell, int(index / kToolColumns) * kToolCell,
                          kToolCell - 4, kToolCell - 4);
        group->addButton(cell, int(ids[index]));
    }
    // Rounds the row count up: 5 tools give (5 + 3) / 4 = 2 rows, so 96 high, while 4 tools give 1
    // row.
    view->setFixedSize(kPalletteWidth, int((ids.size() + kToolColumns - 1) / kToolColumns) * kToolCell);
    // idClicked comes from clicks and not from setChecked, so checking a button in selectButton
    // does not run its tool again.
    QObject::connect(group, &QButtonGroup::idClicked, view, [this](int id) { executeVideoEditActionTool(id); });
    return view;
}

void KLVideoPalleteUIController::registerObservers()
{
    // Called for each new document, so the earlier observers are dropped first; otherwise one
    // notification would be handled twice.
    mObservers.clear();
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // toLongLong reads both a number and a numeric string, which matters because tool ids also
    // travel as strings, as in postWillResign. A missing id reads as 0.
    const auto toolId = [](const platform::Notification &note) { return note.userInfo.value(kKLToolActionIdKey).toLongLong(); };
    mObservers.push_back(center.addObserver(kKLToolDidExecuteNotification, [this, toolId](const platform::Notification &note) {
        didExecuteVideoEditTool(toolId(note));
    }));
    mObservers.push_back(center.addObserver(kVideoEditToolTriggerActionNotification, [this, toolId](const platform::Notification &note) {
        triggerVideoEditAction(toolId(note));
    }));
    mObservers.push_back(center.addObserver(kKLMarkModeSessionBeginTriggerNotification, [this](const platform::Notification &note) {
        didEnterMarkMode(note.userInfo);
    }));
    mObservers.push_back(center.addObserver(kKLMarkModeSessionEndTriggerNotification, [this](const platform::Notification &) {
        didExitMarkMode();
    }));
    mObservers.push_back(center.addObserver(kKLMovieTimeManagerDidUpdatSelectionNotification, [this](const platform::Notification &note) {
        // The notification may come from another thread, while the handler touches widgets. The
        // info is copied because the note need not outlive the call.
        runOnMainThread(mPalletteView, [this, info = note.userInfo] { didTimelineObjectSelectionChange(info); });
    }));
    mObservers.push_back(center.addObserver(kAnnotationSelectionChangedNotification, [this](const platform::Notification &note) {
        QVariantMap info = note.userInfo;
        // Without its object list the change cannot match the single-object case, so the handler
        // goes by the annotation selection instead of opening a tool for one timeline object.
        info.remove(kSelectedObjs);
        runOnMainThread(mPalletteView, [this, info] { didTimelineObjectSelectionChange(info); });
    }));
    mObservers.push_back(center.addObserver(kSwitchToAudioTabAction, [this](const platform::Notification &note) {
        switchToTabRequest(note.userInfo);
    }));
}

// --- Placing the palette ---------------------------------------------------------------------

void KLVideoPalleteUIController::addToContainerView(QWidget *container, int mode, bool animated, std::function<void()> completion,
                                                    bool toolPositionLeft)
{
    // The pin of the previous container goes before a new one is made, so the palette is held to
    // one container at a time. Deleting a null pin does nothing.
    delete mEdgePin.data();
    mEdgePin = KLPaletteContainerPlacement::place(mPalletteView, container, mode, animated, std::move(completion), toolPositionLeft);
}

QRect KLVideoPalleteUIController::layoutFrame() const
{
    return KLPaletteContainerPlacement::frameInWindow(mPalletteView);
}

// --- Documents ---------------------------------------------------------------------------------

void KLVideoPalleteUIController::didChangeDocument(const std::shared_ptr<KLDocument> &document)
{
    mActiveDocument = document;
    // A document that is not a movie casts to null. The pages are then unloaded, their views are
    // null and the tabs fall back to empty pages.
    mMoviePages->load(std::dynamic_pointer_cast<KLMovieDocument>(document));
    setPageForTab(kMediaTab, mMoviePages->mediaView());
    setPageForTab(kAudioTab, mMoviePages->audioView());
    setPageForTab(kCameraTab, mMoviePages->cameraView());
    registerObservers();
    // Comes after the new pages are in place, because setEnabled reaches only the pages known at
    // that moment. No document at all disables the palette too.
    setEnabled(document && document->documentMediaType() != kImageMediaType);
    // Selecting the tab comes last so that it finds the new page and the final enabled state.
    mTabControl->selectSegment(kMediaTab);
}

void KLVideoPalleteUIController::willChangeDocument()
{
    // From here on no notification may start a tool or a page of the document that is leaving.
    mObservers.clear();
    // Pages are replaced while they still exist. If one of them is on show, setPageForTab puts an
    // empty page in its place before mMoviePages lets go of it.
    setPageForTab(kMediaTab, nullptr);
    setPageForTab(kAudioTab, nullptr);
    setPageForTab(kCameraTab, nullptr);
    mMoviePages->unload();
    setEnabled(false);
    if (QWidget *focus = mPalletteView->focusWidget())
        focus->clearFocus();
}

void KLVideoPalleteUIController::setEnabled(bool enabled)
{
    mToolsPalleteView->setEnabled(enabled);
    mAnnotationPalleteView->setEnabled(enabled);
    mTabControl->setEnabled(enabled);
    // pageForTab may return a real page, an empty one or null; the camera page keeps its own
    // enabled state.
    for (const qint64 tab : { kMediaTab, kAudioTab })
        if (QWidget *page = pageForTab(tab))
            page->setEnabled(enabled);
}

// --- Tabs and pages -------------------------------------------------------------------------------

void KLVideoPalleteUIController::setPageForTab(qint64 tab, QWidget *page)
{
    // The two button pages cannot be replaced, and a tab number outside the control is ignored.
    if (tab == kToolsTab || tab == kAnnotationTab || tab < 0 || tab >= KLVideoTabViewControl::kNumberOfSegments)
        return;
    // Must be decided before the insert, since pageForTab would afterwards return the new page and
    // the comparison would fail. The first test keeps two null pointers from counting as a match.
    const bool shown = mActiveFeatureOptionView && mActiveFeatureOptionView == pageForTab(tab);
    mPages.insert(tab, page);
    if (shown)
        addPallette(tab);
}

QWidget *KLVideoPalleteUIController::pageForTab(qint64 tab) const
{
    // A page given for the tab wins over the empty one. The result is null when neither exists, or
    // when the given page was destroyed and no empty one was made.
    if (QWidget *page = mPages.value(tab))
        return page;
    return mEmptyPages.value(tab);
}

qint64 KLVideoPalleteUIController::activeTab() const
{
    // Depends on the tab numbers running from kToolsTab to kCameraTab; a value outside that range
    // is reported as the media tab.
    return mActivePalletteType >= kToolsTab && mActivePalletteType <= kCameraTab ? mActivePalletteType : kMediaTab;
}

void KLVideoPalleteUIController::willSelectSegment(qint64, const std::function<void(bool)> &completion)
{
    // The switch is never refused here.
    completion(true);
}

void KLVideoPalleteUIController::didSelectSegment(qint64 segment)
{
    didSwitchToPallette(segment);
}

void KLVideoPalleteUIController::didSwitchToPallette(qint64 type)
{
    // The tool survives only a switch to the annotation tab with annotations selected, and even
    // then not if it is the crop tool. This lets a selection bring up its tab without ending its
    // tool. mActivePalletteType still names the tab being left, so it is that tab's buttons that
    // are cleared.
    if (type != kAnnotationTab || selectedAnnotations().isEmpty() || mActiveVideoEditAction == kCropTool)
        triggerVideoEditAction(kNoTool);
    if (mActiveFeatureOptionView) {
        mPageLayout->removeWidget(mActiveFeatureOptionView);
        mActiveFeatureOptionView->hide();
    }
    mActiveFeatureOptionView = nullptr;
    // Choosing the tab that is already active posts nothing.
    if (type != mActivePalletteType)
        platform::NotificationCenter::defaultCenter().post(kPalletteSelectionChangedNotification, nullptr,
                                                           { { kPalletteType, quint64(type) } });
    mActivePalletteType = type;
    // The media page's preview is heard only while its tab shows.
    if (KLMediaViewController *media = mMoviePages->mediaPage(); media && type != kMediaTab)
        media->preview().stopPlayer();
    addPallette(type);
    // addPallette has just cleared the annotation buttons, so the tool that survived the switch is
    // checked again. With no tool there is no button to find.
    if (type == kAnnotationTab)
        selectButton(mAnnotationsMatrix, mActiveVideoEditAction);
    if (mDelegate)
        mDelegate->didChangePalletteSelection(int(type));
}

void KLVideoPalleteUIController::addPallette(qint64 type)
{
    if (type < 0 || type >= KLVideoTabViewControl::kNumberOfSegments)
        return;
    // A buttons' page comes up with nothing checked; callers that keep a tool must check its
    // button afterwards.
    if (type == kToolsTab)
        deselectAll(mToolsMatrix);
    else if (type == kAnnotationTab)
        deselectAll(mAnnotationsMatrix);
    QWidget *page = pageForTab(type);
    if (!page) {
        // A tab whose page has not been given shows an empty one.
        page = new QWidget(mPalletteView);
        page->setObjectName(QStringLiteral("emptyPage%1").arg(type));
        // Kept for the tab, so the next visit reuses this widget instead of making another.
        mEmptyPages.insert(type, page);
    }
    if (mActiveFeatureOptionView && mActiveFeatureOptionView != page) {
        mPageLayout->removeWidget(mActiveFeatureOptionView);
        mActiveFeatureOptionView->hide();
    }
    // The media, audio and camera pages take the palette's height; the
    // buttons' pages leave the rest to the panel under them.
    const bool fills = type != kToolsTab && type != kAnnotationTab;
    mPageLayout->addWidget(page);
    page->show();
    // Policy and stretch change together: a filling page expands with stretch 1, while a buttons'
    // page is fixed with stretch 0 and leaves the height to the panel holder.
    mPageLayout->parentWidget()->setSizePolicy(QSizePolicy::Preferred, fills ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    static_cast<QVBoxLayout *>(mPalletteView->layout())->setStretchFactor(mPageLayout->parentWidget(), fills ? 1 : 0);
    mActiveFeatureOptionView = page;
}

// --- Tools -------------------------------------------------------------------------------------------

void KLVideoPalleteUIController::executeVideoEditActionTool(qint64 actionId)
{
    // An annotation tool runs again at each click. Another tool that is already active is not
    // restarted; its button is merely kept checked.
    if (actionId != mActiveVideoEditAction || isButtonTool(actionId)) {
        triggerVideoEditAction(actionId);
        return;
    }
    selectButton(mToolsMatrix, actionId);
}

void KLVideoPalleteUIController::postWillResign() const
{
    // Reports the tool that is active now, so it has to be called before exitVideoEditAction
    // resets the id.
    platform::NotificationCenter::defaultCenter().post(kKLToolWillResignNotification, nullptr,
                                                       { { kKLToolActionIdKey, QString::number(mActiveVideoEditAction) } });
}

void KLVideoPalleteUIController::triggerVideoEditAction(qint64 actionId)
{
    postWillResign();
    exitVideoEditAction();
    // Set before the engine runs the action. If a tool-did-execute notification comes back during
    // the call, didExecuteVideoEditTool finds the id already active and does not leave the tool
    // again.
    mActiveVideoEditAction = actionId;
    KLEngine::sharedEngine().executeAction(QString::number(actionId));
    if (isTimelineTool(actionId))
        prepareTimelineTool(actionId);
    else if (isButtonTool(actionId))
        if (const std::shared_ptr<KLPropertiesHandler> panel = propertyHandlerForTool(actionId))
            panel->setSelectionContainer(mDelegate ? mDelegate->annotationSelectionContainer() : nullptr);
    didExecuteVideoEditAction(actionId);
}

// A timeline tool's panel edits the active movie; the cut tool asks for mark mode.
void KLVideoPalleteUIController::prepareTimelineTool(qint64 actionId) const
{
    const std::shared_ptr<KLPropertiesHandler> handler = propertyHandlerForTool(actionId);
    if (auto *video = dynamic_cast<KLVideoPropertyHandlerProtocol *>(handler.get())) {
        video->setTimeManager(timeManager());
        // The panel starts with no annotations; a later selection fills it through
        // handOverSelectedAnnotations.
        video->setAnnotations({});
    }
    // These two also enter a mark mode. Their creators own the very panels that
    // propertyHandlerForTool returned above.
    if (actionId == kCutTool)
        mCutCreator->executeAction();
    else if (actionId == kTrimTool)
        mTrimCreator->executeAction();
}

std::shared_ptr<KLMovieTimeManager> KLVideoPalleteUIController::timeManager() const
{
    // The result is null for no document, a document that is not a movie, or one without a movie;
    // callers pass that null on to the panels.
    const auto document = std::dynamic_pointer_cast<KLMovieDocument>(mActiveDocument);
    const std::shared_ptr<KLMovie> movie = document ? document->getMovie() : nullptr;
    return movie ? movie->timeManager() : nullptr;
}

void KLVideoPalleteUIController::exitVideoEditAction()
{
    // The panel is looked up by the active id, so the id is reset last. Callers that start another
    // tool must set the new id after this call, or it would be lost.
    removePropertyView();
    if (const std::shared_ptr<KLPropertiesHandler> panel = propertyHandlerForTool(mActiveVideoEditAction))
        panel->saveProperties();
    mActiveVideoEditAction = kNoTool;
}

void KLVideoPalleteUIController::didExecuteVideoEditAction(qint64 actionId)
{
    const std::shared_ptr<KLPropertiesHandler> panel = propertyHandlerForTool(actionId);
    if (actionId == kNoTool) {
        if (mActivePalletteType == kToolsTab)
            deselectAll(mToolsMatrix);
        else if (mActivePalletteType == kAnnotationTab)
            deselectAll(mAnnotationsMatrix);
    } else if (mActivePalletteType == kToolsTab && actionId == mActiveVideoEditAction) {
        selectButton(mToolsMatrix, actionId);
    }
    // Ends here for a tool without a panel, after the buttons have been brought up to date.
    if (!panel)
        return;
    placePanelView(viewOf(panel));
    // The duration view is appended to the same holder, so it must follow the panel to stand below
    // it.
    if (isButtonTool(actionId))
        showDurationView(*mDurationView);
    panel->updateView();
    // Controls are usable only while the engine has an active document.
    panel->validatePropertyControls(bool(KLEngine::sharedEngine().activeDocument()));
}

void KLVideoPalleteUIController::didExecuteVideoEditTool(qint64 actionId)
{
    if (isButtonTool(actionId)) {
        // The tool was started elsewhere, for instance by selecting an annotation. It is adopted
        // without running the engine's action again; only the old tool's panel is saved and
        // removed.
        if (actionId != mActiveVideoEditAction) {
            exitVideoEditAction();
            mActiveVideoEditAction = actionId;
        }
        selectButton(mAnnotationsMatrix, actionId);
    } else if (actionId == kNoTool
               && (mActivePalletteType == kToolsTab || mActivePalletteType == kAnnotationTab || mActivePalletteType == kCameraTab)) {
        // Reached only on the tools, annotation and camera tabs. On the media and audio tabs this
        // notification changes nothing.
        exitVideoEditAction();
        didExecuteVideoEditAction(kNoTool);
    }
}

void KLVideoPalleteUIController::didEnterMarkMode(const QVariantMap &info)
{
    // Once a cut session begins, the palette lets go of the tool and its button. This can happen
    // while triggerVideoEditAction is still running, which is why the button is checked later only
    // if the id is still active.
    if (mActiveVideoEditAction == kCutTool && info.value(kKLMarkModeSessionAction).toInt() == kKLMarkModeCut) {
        deselectAll(mToolsMatrix);
        exitVideoEditAction();
    }
}

void KLVideoPalleteUIController::didExitMarkMode()
{
    // Leaving mark mode ends whichever of the two marking tools is active; other tools are
    // untouched.
    if (mActiveVideoEditAction == kCutTool || mActiveVideoEditAction == kTrimTool) {
        deselectAll(mToolsMatrix);
        exitVideoEditAction();
    }
}

void KLVideoPalleteUIController::didSwitchToAudioMode(bool audio)
{
    if (audio) {
        // An annotation tool is ended even if the audio tab is already showing, a case in which no
        // tab switch would do it.
        if (isButtonTool(mActiveVideoEditAction))
            triggerVideoEditAction(kNoTool);
        if (mActivePalletteType != kAudioTab)
            mTabControl->selectSegment(kAudioTab);
    } else if (mActivePalletteType == kAudioTab && selectedAnnotations().isEmpty()) {
        mTabControl->selectSegment(kMediaTab);
    }
}

void KLVideoPalleteUIController::didSwitchToVideoMode(bool video)
{
    // The test avoids selecting the tab again, which would pass through didSwitchToPallette and
    // end the active tool.
    if (video && mActivePalletteType != kMediaTab)
        mTabControl->selectSegment(kMediaTab);
}

void KLVideoPalleteUIController::switchToTabRequest(const QVariantMap &info)
{
    // The notification's name doubles as the key of the wanted tab, and despite that name the tab
    // can be the media one.
    const qint64 tab = info.value(kSwitchToAudioTabAction).toLongLong();
    if (tab == kAudioTab && mActivePalletteType != kAudioTab)
        mTabControl->selectSegment(kAudioTab);
    else if (tab == kMediaTab && mActivePalletteType != kMediaTab && mActiveVideoEditAction != kZoomAnimationTool
             && mActiveVideoEditAction != kTransitionTool)
        mTabControl->selectSegment(kMediaTab);
    // The background music's command from the timeline, on the page now shown.
    if (KLMediaViewController *media = mMoviePages->mediaPage(); media && tab == kMediaTab && info.value(kShouldTriggerDeleteAction).toBool())
        media->didTriggerDeleteAction();
}

// --- The selection ---------------------------------------------------------------------------------

void KLVideoPalleteUIController::didTimelineObjectSelectionChange(const QVariantMap &info)
{
    // A missing action type reads as 0, the same value as a selection.
    const int action = info.value(kSelectActionType).toInt();
    const KLTimelineObjectList objects = info.value(kSelectedObjs).value<KLTimelineObjectList>();
    // One timeline object with a tab or tool of its own is finished here; false lets the
    // annotation handling go on.
    if (action == 0 && objects.size() == 1 && objects.first() && didSelectOneTimelineObject(*objects.first()))
        return;
    // Crop and cut keep their panel while the selection changes under them.
    if (mActiveVideoEditAction == kCropTool || mActiveVideoEditAction == kCutTool)
        return;
    // Kept as a lambda so that the matches and the active tool are read when it runs, after the
    // tab and the tool may have changed.
    const auto handOver = [this, action] {
        handOverSelectedAnnotations(
            action, selectedTimelineAnnotations(), mActiveVideoEditAction,
            [this](qint64 tool) { return propertyHandlerForTool(tool); }, timeManager());
    };
    const KLAnnotationObjects selected = selectedAnnotations();
    if (selected.isEmpty()) {
        // With nothing selected and no tool, the panel goes, except on the media and audio tabs,
        // which keep what is placed.
        if (mActivePalletteType != kMediaTab && mActivePalletteType != kAudioTab && mActiveVideoEditAction == kNoTool)
            removePropertyView();
        handOver();
        return;
    }
    // The switch keeps the active tool, because the selection is not empty at this point.
    if (mActivePalletteType != kAnnotationTab)
        mTabControl->selectSegment(kAnnotationTab);
    // A single selected annotation brings up the tool that made it, unless that tool is active
    // already. A camera clip has no annotation button and goes to the camera tab instead.
    if (action == 0 && selected.size() == 1) {
        const QString toolId = selected.first()->toolId();
        if (toolId.toLongLong() != mActiveVideoEditAction) {
            if (toolId == QString::number(kCameraClipTool)) {
                mTabControl->selectSegment(kCameraTab);
                return;
            }
            postWillResign();
            // The active id is not set here; didExecuteVideoEditTool sets it when the tool's
            // notification arrives.
            KLEngine::sharedEngine().executeAction(toolId);
        }
    }
    updateProperties();
    if (mActiveVideoEditAction == kNoTool)
        deselectAll(mAnnotationsMatrix);
    handOver();
}

// A transition, a zoom animation, a camera clip or a sound object opens its
// own tab and tool; true when it did.
bool KLVideoPalleteUIController::didSelectOneTimelineObject(const KLTimelineObject &object)
{
    switch (object.type()) {
    case kKLVolumeLevelObjectType:
    case kKLAudioClipObjectType:
    case kKLBackgroundMusicObjectType: didSwitchToAudioMode(true); return true;
    case kKLTransitionObjectType:
    case kKLZoomAnimationObjectType: {
        const qint64 tool = object.type() == kKLTransitionObjectType ? kTransitionTool : kZoomAnimationTool;
        // The tool is open already, so it is not restarted and the ordinary selection handling
        // continues.
        if (mActiveVideoEditAction == tool)
            return false;
        // The tab has to come first: switching to it ends the active tool, and would end this one
        // if it had been triggered before.
        mTabControl->selectSegment(kToolsTab);
        triggerVideoEditAction(tool);
        return true;
    }
    case kKLClipObjectType: {
        const auto *clip = dynamic_cast<const KLMovieClip *>(&object);
        // Only a clip on layer 1 opens the camera tab. With the transition tool active, selecting
        // a clip leaves that tool in place.
        if (!clip || clip->layerIndex() != 1 || mActiveVideoEditAction == kTransitionTool)
            return false;
        mTabControl->selectSegment(kCameraTab);
        return true;
    }
    default: return false;
    }
}

void KLVideoPalleteUIController::updateProperties()
{
    const KLAnnotationObjects selected = selectedAnnotations();
    QVariantMap info;
    if (selected.size() == 1) {
        if (const std::shared_ptr<KLPropertiesHandler> panel = propertyHandlerForTool(selected.first()->toolId().toLongLong()))
            panel->updateView();
        // One annotation shows its own tool's panel and several share the common panel. An empty
        // info stands for no selection and counts as 0 in loadViewWithInfo.
        info = { { kSelectedObjCnt, 1 }, { kToolId, QStringList { selected.first()->toolId() } } };
    } else if (selected.size() > 1) {
        mCommonPanel->updateCommonPropertyControls();
        info = { { kSelectedObjCnt, selected.size() } };
    }
    loadViewWithInfo(info);
    // loadViewWithInfo may have removed the panel, so an active tool without a selection gets its
    // panel placed again.
    if (selected.isEmpty() && mActiveVideoEditAction != kNoTool)
        didExecuteVideoEditAction(mActiveVideoEditAction);
}

void KLVideoPalleteUIController::loadViewWithInfo(const QVariantMap &info)
{
    const qsizetype count = info.value(kSelectedObjCnt).toLongLong();
    // Only an empty selection on the media or audio tab leaves the present panel in place.
    if (count != 0 || (mActivePalletteType != kMediaTab && mActivePalletteType != kAudioTab))
        removePropertyView();
    const KLAnnotationObjects selected = selectedAnnotations();
    if (count > 1) {
        KLAnnotationObjects objects;
        // Annotations without a tool id are passed over: of three selected with one lacking an id,
        // two reach the common panel.
        for (const KLAnnotationObject &object : selected.mid(0, count))
            if (!object->toolId().isEmpty())
                objects.append(object);
        viewsToBeDisplayed(objects);
        return;
    }
    const QStringList toolIds = info.value(kToolId).toStringList();
    if (count != 1 || toolIds.isEmpty())
        return;
    const std::shared_ptr<KLPropertiesHandler> panel = propertyHandlerForTool(toolIds.first().toLongLong());
    if (!panel)
        return;
    placePanelView(viewOf(panel));
    showDurationView(*mDurationView);
    panel->updateView();
    // The lock is applied after updateView, so the refresh cannot turn the controls back on.
    const bool locked = !selected.isEmpty() && selected.first()->isLocked();
    if (locked) {
        panel->validatePropertyControls(false);
        panel->updateShadowInspectorForLockedAnnotation();
    }
    if (auto *image = dynamic_cast<KLPropertiesPanel *>(panel.get()))
        image->setAnnotationIsLocked(locked);
}

void KLVideoPalleteUIController::viewsToBeDisplayed(const KLAnnotationObjects &objects)
{
    qint64 tags = 0;
    QStringList toolIds;
    QList<bool> lockStates;
    for (const KLAnnotationObject &object : objects) {
        // Tags are combined by OR, so a section counts when at least one object has it: 01 and 10
        // give 11. Tool ids and lock states stay parallel to the objects, one entry each.
        tags |= object->objectStyleTags();
        toolIds.append(object->toolId());
        lockStates.append(object->isLocked());
    }
    mCommonPanel->commonPropViewTags(tags, toolIds, lockStates);
    mCommonPanel->setSelectionSource(mDelegate ? mDelegate->annotationSelectionContainer() : nullptr);
    // With no usable objects the common panel is still told so, but it is not placed.
    if (objects.isEmpty())
        return;
    mCommonPanel->updateCommonPropertyControls();
    placePanelView(mCommonPanel->propertiesView());
    showDurationView(mCommonPanel->durationView());
}

void KLVideoPalleteUIController::showDurationView(KLAnnotationDurationView &duration)
{
    duration.setTimeManager(timeManager());
    // The duration view may be the palette's own or the common panel's; either way it edits the
    // timeline objects of the current selection.
    duration.setAnnotations(selectedTimelineAnnotations());
    QWidget *view = duration.propertiesView();
    mPanelHolder->layout()->addWidget(view);
    view->show();
    // Remembered so that removePropertyView can take out the right one of the two.
    mShownDurationView = view;
}

// The annotations' timeline objects, in the movie's order.
KLTimelineObjectList KLVideoPalleteUIController::selectedTimelineAnnotations() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = timeManager();
    const KLAnnotationObjects selected = selectedAnnotations();
    KLTimelineObjectList matched;
    if (!manager || selected.isEmpty())
        return matched;
    for (const std::shared_ptr<KLTimelineObject> &object : manager->queries().movieTimelineObjectsOfType(kKLAnnotationObjectType)) {
        const auto *annotation = dynamic_cast<const KLMovieAnnotation *>(object.get());
        // This check is what allows handOverSelectedAnnotations to cast and dereference without
        // testing. Selected annotations that have no timeline object in the movie drop out.
        if (annotation && annotation->annotation() && selected.contains(annotation->annotation()))
            matched.append(object);
    }
    return matched;
}

KLAnnotationObjects KLVideoPalleteUIController::selectedAnnotations() const
{
    const std::shared_ptr<KLAnnotationSelectionContainerInterface> selection
        = mDelegate ? mDelegate->annotationSelectionContainer() : nullptr;
    // An empty result means that nothing with style properties is selected, which is not the same
    // as an empty selection.
    KLAnnotationObjects styled;
    if (selection)
        for (const KLAnnotationObject &annotation : selection->selectedAnnotations())
            if (annotation && annotation->hasStyleProeprties())
                styled.append(annotation);
    return styled;
}

// --- Panels -------------------------------------------------------------------------------------

std::shared_ptr<KLPropertiesHandler> KLVideoPalleteUIController::propertyHandlerForTool(qint64 actionId) const
{
    // The cut and trim panels belong to the creators held here; other panels come from the
    // delegate, and there are none without it.
    if (actionId == kCutTool)
        return mCutCreator->propertiesHandler();
    if (actionId == kTrimTool)
        return mTrimCreator->propertiesHandler();
    return mDelegate ? mDelegate->propertyHandlerForTool(actionId) : nullptr;
}

QWidget *KLVideoPalleteUIController::viewOf(const std::shared_ptr<KLPropertiesHandler> &handler)
{
    // A null handler fails both casts, and so does one of neither kind; the null returned is
    // ignored by placePanelView.
    if (auto *image = dynamic_cast<KLPropertiesPanel *>(handler.get()))
        return image->propertiesView();
    if (auto *video = dynamic_cast<KLVideoPropertyHandlerProtocol *>(handler.get()))
        return video->propertiesView();
    return nullptr;
}

void KLVideoPalleteUIController::placePanelView(QWidget *view)
{
    if (!view)
        return;
    mSeparator->show();
    // Adding to the layout makes the holder the view's parent. An earlier panel is not removed
    // here; removePropertyView must have done that.
    mPanelHolder->layout()->addWidget(view);
    view->show();
    mActivePropertyView = view;
}

void KLVideoPalleteUIController::removePropertyView()
{
    mSeparator->hide();
    if (QWidget *duration = mShownDurationView) {
        mPanelHolder->layout()->removeWidget(duration);
        duration->hide();
        // Giving up the parent returns the view to its owner, so the palette's destruction does
        // not delete it. With nothing placed, the function merely hides the separator.
        duration->setParent(nullptr);
    }
    mShownDurationView = nullptr;
    if (mActivePropertyView) {
        mPanelHolder->layout()->removeWidget(mActivePropertyView);
        mActivePropertyView->hide();
        mActivePropertyView->setParent(nullptr);
    }
    mActivePropertyView = nullptr;
}

void KLVideoPalleteUIController::selectButton(QButtonGroup *group, qint64 actionId)
{
    // An id without a button in this group is ignored, as happens with no tool or a tool of the
    // other page.
    if (QAbstractButton *button = group->button(int(actionId)))
        button->setChecked(true);
}

void KLVideoPalleteUIController::deselectAll(QButtonGroup *group)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored after it.
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

// --- No tool ------------------------------------------------------------------------------------------

void KLVideoToolNoneAction::execute()
{
    // The palette is reached by notification, so this action needs no pointer to it and has no
    // effect there until registerObservers has run.
    platform::NotificationCenter::defaultCenter().post(kVideoEditToolTriggerActionNotification, this,
                                                       { { kToolActionIdKey, KLVideoPalleteUIController::kNoTool } });
}
