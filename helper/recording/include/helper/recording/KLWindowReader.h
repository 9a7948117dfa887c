#pragma once

#include "helper/recording/KLPollingReader.h"

// Polls the picture of one window ("windowID").
class KLWindowReader : public KLPollingReader
{
public:
    explicit KLWindowReader(const QVariantMap &info, std::unique_ptr<platform::ScreenGrabber> grabber = {});
    ~KLWindowReader() override;

protected:
    platform::Result<QImage> grab(platform::ScreenGrabber &grabber) override;
};
