#pragma once

#include "app/videoeditor/media/KLMediaViewController.h"

#include "platform/foundation/NotificationCenter.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class KLAudioPropertyDatasource;
class KLAudioViewController;
class KLCameraViewController;
class KLMovieDocument;
class KLTimelineViewController;
class QWidget;

// The video palette's media, audio and camera pages for the loaded movie
// document. Loading makes the pages over the document's movie and the
// editor's timeline (asked for at each use, null until it has loaded) and
// follows the editor: the timeline's selection and its loading refresh the
// audio page's rows, the play head and the loading the camera page's clip.
// The media page's add-clip actions and its keys go to the timeline.
// Unloading lets the pages go. Main thread.
class KLVideoPalettePages : private KLMediaViewControllerDelegate
{
public:
    using TimelineSource = std::function<KLTimelineViewController *()>;

    explicit KLVideoPalettePages(TimelineSource timeline);
    ~KLVideoPalettePages() override;
    KLVideoPalettePages(const KLVideoPalettePages &) = delete;
    KLVideoPalettePages &operator=(const KLVideoPalettePages &) = delete;

    void load(const std::shared_ptr<KLMovieDocument> &document);
    void unload();

    // Null while no movie document is loaded.
    KLAudioViewController *audioPage() const { return mAudio.get(); }
    KLCameraViewController *cameraPage() const { return mCamera.get(); }
    KLMediaViewController *mediaPage() const { return mMedia.get(); }
    QWidget *mediaView() const;
    QWidget *audioView() const;
    QWidget *cameraView() const;

    // The editor's timeline has loaded (or loaded again).
    void didLoadTimeline();

private:
    void observeEditor();
    bool validateAction(qint32 action) override;
    void handleAction(qint32 action, const QVariantMap &info) override;
    bool handlesKeyEvent(const platform::Event &event) override;
    void handleKeyEvent(const platform::Event &event) override;

    TimelineSource mTimeline;
    std::unique_ptr<KLAudioPropertyDatasource> mDatasource;
    std::unique_ptr<KLAudioViewController> mAudio;
    std::unique_ptr<KLCameraViewController> mCamera;
    std::unique_ptr<KLMediaViewController> mMedia;
    std::vector<platform::ObserverToken> mObservers;
};
