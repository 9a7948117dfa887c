#pragma once

#include <QRect>

#include <optional>

// What the tutorial asks of an editor's palette: where it lies in its window.
class KLPalletteTutorialHandler
{
public:
    virtual ~KLPalletteTutorialHandler() = default;
    // The palette's frame in its window; empty while it is not placed.
    virtual QRect layoutFrame() const = 0;
};

// What the video editor's tutorial asks of the video palette: its tabs
// (0 media, 1 tools, 2 annotations, 3 audio, 4 camera), the image tool, and
// whether the movie has audio tracks and a camera clip (none when the
// palette cannot tell).
class KLVideoPalletteTutorialHandler : public KLPalletteTutorialHandler
{
public:
    virtual qint64 activeTab() const = 0;
    virtual void switchToMediaTab() = 0;
    virtual void switchToToolsTab() = 0;
    virtual void switchToAnnotationTab() = 0;
    virtual void switchToAudioTab() = 0;
    virtual void switchToCameraTab() = 0;
    virtual void switchToVideoEditImageAnnotationTool() = 0;
    virtual std::optional<bool> hasTutorialVideo() const = 0;
    virtual std::optional<bool> hasAudioTracks() const = 0;
};
