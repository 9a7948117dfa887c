#pragma once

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

// The video palette's audio and camera pages for the loaded movie document.
// Loading makes both pages over the document's movie and the editor's
// timeline (asked for at each use, null until it has loaded) and follows
// the editor: the timeline's selection and its loading refresh the audio
// page's rows, the play head and the loading the camera page's clip.
// Unloading lets both pages go. Main thread.
class KLVideoPalettePages
{
public:
    using TimelineSource = std::function<KLTimelineViewController *()>;

    explicit KLVideoPalettePages(TimelineSource timeline);
    ~KLVideoPalettePages();
    KLVideoPalettePages(const KLVideoPalettePages &) = delete;
    KLVideoPalettePages &operator=(const KLVideoPalettePages &) = delete;

    void load(const std::shared_ptr<KLMovieDocument> &document);
    void unload();

    // Null while no movie document is loaded.
    KLAudioViewController *audioPage() const { return mAudio.get(); }
    KLCameraViewController *cameraPage() const { return mCamera.get(); }
    QWidget *audioView() const;
    QWidget *cameraView() const;

    // The editor's timeline has loaded (or loaded again).
    void didLoadTimeline();

private:
    void observeEditor();

    TimelineSource mTimeline;
    std::unique_ptr<KLAudioPropertyDatasource> mDatasource;
    std::unique_ptr<KLAudioViewController> mAudio;
    std::unique_ptr<KLCameraViewController> mCamera;
    std::vector<platform::ObserverToken> mObservers;
};
