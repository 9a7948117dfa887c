/*
 * Plugs window pictures into KLPollingReader by overriding grab(); the caller may hand over the
 * grabber when constructing the reader.
 */
#pragma once

#include "helper/recording/KLPollingReader.h"

// Polls the picture of the setup's window.
class KLWindowReader : public KLPollingReader
{
public:
    explicit KLWindowReader(const RecordingSetup &setup, std::unique_ptr<platform::ScreenGrabber> grabber = {});
    ~KLWindowReader() override;

protected:
    platform::Result<QImage> grab(platform::ScreenGrabber &grabber) override;
};
