#pragma once

#include "app/inspectors/KLPropertyOutlineView.h"

#include <memory>

class KLAudioTrack;
class KLVolumeLevelObject;

// A row of the audio page's outline: the header or the controls of one audio
// track (trackId its child index), or of the background music (trackId -1).
// It points at the track and the volume level it shows and never owns them.
class KLTrackPropertyNode : public KLPropertyNode
{
public:
    static constexpr qint64 kNoTrack = -1;

    using KLPropertyNode::KLPropertyNode;

    qint64 trackId = kNoTrack;
    // Whether the row offers to remove its volume level.
    bool showReset = false;
    std::weak_ptr<KLAudioTrack> representedObject;
    std::weak_ptr<KLVolumeLevelObject> representedVolumeObject;
    // The last audible volume (a fraction) set through the row; 0 until one is.
    double cachedVolume = 0.0;
};
