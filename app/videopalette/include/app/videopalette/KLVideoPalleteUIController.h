#pragma once

#include "app/videopalette/KLVideoTabViewControl.h"

#include "app/inspectors/KLPalleteProtocol.h"

#include "shared/interaction/KLAnnotationObject.h"
#include "shared/movie/KLTimelineObject.h"

#include "platform/foundation/NotificationCenter.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <vector>

class KLAnnotationDurationView;
class KLContainerEdgePin;
class KLMovieTimeManager;
class KLPalletteUIControllerDelegate;
class KLPropertiesHandler;
class KLVideoCommonPropertiesHandler;
class KLVideoMarkToolCreator;
class KLVideoPalettePages;
class KLVideoPalletteTutorialHooks;
class QButtonGroup;
class QVBoxLayout;
struct KLMainWindowContentFactory;

// The video editor's side palette: the tab row (media, tools, annotation,
// audio, camera; the tab is the palette type), the page of the chosen tab
// and, under the tools' and the annotations' buttons, the panel of the
// active tool or of the selected annotations (the tool's own panel for one,
// the common panel for several).
//
// Tools start and leave through the document engine: the palette posts
// "KLToolWillResignNotification" with the tool it leaves, saves that tool's
// panel and runs the new tool's id; the engine's report
// ("KLToolDidExecuteNotification") of an annotation tool started elsewhere
// lights its button. "KLVideoEditToolTriggerActionNotification" starts a
// tool from anywhere (KLVideoToolNoneAction leaves them all). Mark mode's
// begin and end, the timeline's selection and its tab requests
// ("SwitchToAudioTabAction") switch tab and tool.
//
// The media, audio and camera pages are views of their own, given with
// setPageForTab(); a tab without one shows an empty page. For a movie
// document the palette makes the media, audio and camera pages itself
// (KLVideoPalettePages) and lets them go when the document changes. The
// timeline's tools (cut, trim) are the palette's own, with their panels; the
// crop tool's and the annotation tools' panels come from the delegate (the
// editor's tool table). Main thread only.
class KLVideoPalleteUIController : public KLPalleteProtocol, private KLVideoTabViewControlDelegate
{
public:
    enum Tab : qint64 { kMediaTab = 0,
                        kToolsTab = 1,
                        kAnnotationTab = 2,
                        kAudioTab = 3,
                        kCameraTab = 4 };
    static constexpr qint64 kNoTool = 3006;
    static constexpr qint64 kCropTool = 3113;
    static constexpr qint64 kCutTool = 3114;
    static constexpr qint64 kTrimTool = 3115;
    static constexpr qint64 kZoomAnimationTool = 3116;
    static constexpr qint64 kTransitionTool = 3117;
    static constexpr qint64 kImageTool = 827;
    static constexpr qint64 kCameraClipTool = 828;
    // The tools' buttons and the annotations' buttons, in cell order.
    static const QList<qint64> &toolButtonIds();
    static const QList<qint64> &annotationButtonIds();

    // The panel of multiple selections is one for every video palette of the program.
    KLVideoPalleteUIController(std::shared_ptr<KLDocument> document, KLPalletteUIControllerDelegate *delegate,
                               std::shared_ptr<KLVideoCommonPropertiesHandler> commonPanel);
    ~KLVideoPalleteUIController() override;
    KLVideoPalleteUIController(const KLVideoPalleteUIController &) = delete;
    KLVideoPalleteUIController &operator=(const KLVideoPalleteUIController &) = delete;

    // Makes this palette the factory's video palette.
    static void registerIn(KLMainWindowContentFactory &factory);

    // --- KLPalleteProtocol ------------------------------------------------------------------
    void addToContainerView(QWidget *container, int mode, bool animated, std::function<void()> completion,
                            bool toolPositionLeft) override;
    void willChangeDocument() override;
    void didChangeDocument(const std::shared_ptr<KLDocument> &document) override;
    bool isSelectToolActive() const override { return true; }
    void updateProperties() override;
    QWidget *getPalleteView() const override { return mPalletteView; }
    bool isCropMode() const override { return mActiveVideoEditAction == kCropTool; }
    QRect layoutFrame() const override;
    int activePalletteType() const override { return int(mActivePalletteType); }

    // --- Pages ------------------------------------------------------------------------------
    // The page the tab shows (media, audio or camera); the palette shows it, the caller owns it.
    // The media, audio and camera pages of a movie document are the palette's own.
    void setPageForTab(qint64 tab, QWidget *page);
    QWidget *pageForTab(qint64 tab) const;
    KLVideoTabViewControl *tabControl() const { return mTabControl; }
    // The tab shown: 1 to 4, else 0.
    qint64 activeTab() const;
    void switchToTab(qint64 tab) { mTabControl->selectSegment(tab); }
    void setEnabled(bool enabled);

    // --- Tools ------------------------------------------------------------------------------
    QButtonGroup *toolsMatrix() const { return mToolsMatrix; }
    QButtonGroup *annotationsMatrix() const { return mAnnotationsMatrix; }
    qint64 activeVideoEditAction() const { return mActiveVideoEditAction; }
    // A button's click: the active video tool again changes nothing; an
    // annotation tool starts again.
    void executeVideoEditActionTool(qint64 actionId);
    void triggerVideoEditAction(qint64 actionId);
    void exitVideoEditAction();
    // The panel shown now; null when none.
    QWidget *displayedPropertiesView() const { return mActivePropertyView; }
    // The "Duration" section shown under a timed annotation's panel.
    KLAnnotationDurationView &durationView() const { return *mDurationView; }
    // The panel of a tool: the timeline tools' own, else the delegate's.
    std::shared_ptr<KLPropertiesHandler> propertyHandlerForTool(qint64 actionId) const;

    // --- From the editor ----------------------------------------------------------------------
    void didSwitchToAudioMode(bool audio);
    void didSwitchToVideoMode(bool video);

private:
    void buildView();
    QWidget *buildMatrix(const QList<qint64> &ids, const QStringList &images, const QStringList &toolTipKeys,
                         QButtonGroup *&group);
    void registerObservers();
    void willSelectSegment(qint64 segment, const std::function<void(bool)> &completion) override;
    void didSelectSegment(qint64 segment) override;
    void didSwitchToPallette(qint64 type);
    void addPallette(qint64 type);
    void didExecuteVideoEditAction(qint64 actionId);
    void didExecuteVideoEditTool(qint64 actionId);
    void didEnterMarkMode(const QVariantMap &info);
    void didExitMarkMode();
    void didTimelineObjectSelectionChange(const QVariantMap &info);
    bool didSelectOneTimelineObject(const KLTimelineObject &object);
    void switchToTabRequest(const QVariantMap &info);
    void loadViewWithInfo(const QVariantMap &info);
    void viewsToBeDisplayed(const KLAnnotationObjects &objects);
    void placePanelView(QWidget *view);
    // The duration section under the panel, for the selected annotations' timeline objects.
    void showDurationView(KLAnnotationDurationView &duration);
    KLTimelineObjectList selectedTimelineAnnotations() const;
    void removePropertyView();
    void selectButton(QButtonGroup *group, qint64 actionId);
    static void deselectAll(QButtonGroup *group);
    static QWidget *viewOf(const std::shared_ptr<KLPropertiesHandler> &handler);
    void prepareTimelineTool(qint64 actionId) const;
    std::shared_ptr<KLMovieTimeManager> timeManager() const;
    KLAnnotationObjects selectedAnnotations() const;
    void postWillResign() const;

    KLPalletteUIControllerDelegate *mDelegate;
    std::shared_ptr<KLDocument> mActiveDocument;
    std::shared_ptr<KLVideoCommonPropertiesHandler> mCommonPanel;
    qint64 mActivePalletteType = kMediaTab;
    qint64 mActiveVideoEditAction = kNoTool;
    QPointer<QWidget> mPalletteView;
    QPointer<KLContainerEdgePin> mEdgePin;
    KLVideoTabViewControl *mTabControl = nullptr;
    QVBoxLayout *mPageLayout = nullptr;
    QWidget *mPanelHolder = nullptr;
    QWidget *mSeparator = nullptr;
    QWidget *mToolsPalleteView = nullptr;
    QWidget *mAnnotationPalleteView = nullptr;
    QButtonGroup *mToolsMatrix = nullptr;
    QButtonGroup *mAnnotationsMatrix = nullptr;
    QHash<qint64, QPointer<QWidget>> mPages;
    QHash<qint64, QPointer<QWidget>> mEmptyPages;
    QPointer<QWidget> mActiveFeatureOptionView;
    QPointer<QWidget> mActivePropertyView;
    QPointer<QWidget> mShownDurationView;
    std::vector<platform::ObserverToken> mObservers;
    std::unique_ptr<KLVideoMarkToolCreator> mCutCreator;
    std::unique_ptr<KLVideoMarkToolCreator> mTrimCreator;
    std::unique_ptr<KLAnnotationDurationView> mDurationView;
    std::unique_ptr<KLVideoPalettePages> mMoviePages;
    std::unique_ptr<KLVideoPalletteTutorialHooks> mTutorialHooks;
};

// Leaves every video tool: asks the palette for no tool.
class KLVideoToolNoneAction
{
public:
    void execute();
};
