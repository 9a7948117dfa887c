#pragma once

#include "platform/capture/ScreenStream.h"

namespace platform {

// The stream of a session that cannot record the screen: it refuses to
// prepare and to start with kCaptureUnavailable and the reason it was given.
class NullScreenStream : public ScreenStream
{
public:
    explicit NullScreenStream(QString reason) : mReason(std::move(reason)) {}

    QString name() const override;
    Error prepare(const ScreenStreamSettings &settings) override;
    QSize frameSize() const override { return {}; }
    Error start(FrameHandler handler) override;
    void stop() override {}
    ScreenStreamStatistics statistics() const override { return {}; }

    const QString &reason() const { return mReason; }

private:
    Error unavailable() const;

    QString mReason;
};

} // namespace platform
