#pragma once

class KLVideoCreator;

// What an image reader answers (the name is spelled so).
class KLVideoRecoder
{
public:
    virtual ~KLVideoRecoder() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void pauseOrResumeRecording(bool pause) = 0;
    virtual void cancel() = 0;
    virtual double startTime() const = 0;
    virtual double scaleFactor() const = 0;
    virtual void setCreator(KLVideoCreator *creator) = 0;
};
