#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class SonvexEffect;
class SonvexPlayerDelegate;

// The player a high-resolution file player plug-in makes for one file.
// Every operation is optional: what the plug-in does not answer does nothing
// here and its queries answer 0, and no album art.
class SonvexHighResAudioPlayer
{
public:
    using Completion = std::function<void(qint32 status)>;
    // A non-zero flag on success, and an object of the plug-in's.
    using ReplaceCompletion = std::function<void(qint32 flag, const QVariant &object)>;

    virtual ~SonvexHighResAudioPlayer() = default;
    virtual void prepareWithEffects(const QList<std::shared_ptr<SonvexEffect>> &, Completion completion)
    {
        if (completion)
            completion(0);
    }
    virtual void play() {}
    virtual void pause() {}
    virtual void stop() {}
    virtual void muteAllEffects() {}
    virtual void unMuteAllEffects() {}
    virtual void muteEffect(const std::shared_ptr<SonvexEffect> &) {}
    virtual void unMuteEffect(const std::shared_ptr<SonvexEffect> &) {}
    virtual void reloadEffects() {}
    virtual void seekToTime(double) {}
    virtual double duration() const { return 0; }
    virtual double currentTime() const { return 0; }
    virtual void setDelegate(SonvexPlayerDelegate *) {}
    virtual void setRequiresDistortionControl(bool) {}
    virtual void replacePlayerWithURL(const QString &, ReplaceCompletion completion)
    {
        if (completion)
            completion(0, {});
    }
    virtual QImage albumArtImage() const { return {}; }
};

// What a high-resolution file player plug-in's root object offers.
class SonvexHighResFilePlayerFactory
{
public:
    virtual ~SonvexHighResFilePlayerFactory() = default;
    virtual std::unique_ptr<SonvexHighResAudioPlayer> playerWithItemURL(const QString &fileURL) = 0;
};

#define SonvexHighResFilePlayerFactory_iid "com.pixmosa.audioengine.SonvexHighResFilePlayer/1"
Q_DECLARE_INTERFACE(SonvexHighResFilePlayerFactory, SonvexHighResFilePlayerFactory_iid)
