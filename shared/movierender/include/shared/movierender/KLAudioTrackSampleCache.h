#pragma once

#include <QList>
#include <QString>

// The waveform levels of one audio clip, as its cell stored them.
struct KLAudioSampleInfo
{
    qint64 audioSampleCount = 0;
    QList<double> audioSamples;
    QString uniqueIdentifier; // the clip's timeline object identifier
};

// The waveforms read in this process, so that a redrawn clip is not read
// again. Entries are kept in the order they came; the latest of a clip
// answers for it. Main thread.
class KLAudioTrackSampleCache
{
public:
    static KLAudioTrackSampleCache &sharedAudioSampleCache();

    void addSamples(const QList<double> &samples, qint64 count, const QString &identifier);
    // The latest entry of the clip; null when there is none.
    const KLAudioSampleInfo *audioSampleInfoForAudioTrack(const QString &identifier) const;
    // Removes the latest entry of the clip (one entry).
    void removeSampleInfoForAudioTrack(const QString &identifier);
    const QList<KLAudioSampleInfo> &audioSamples() const { return mAudioSamples; }

private:
    QList<KLAudioSampleInfo> mAudioSamples;
};
