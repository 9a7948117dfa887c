/*
 * Supplies the polling base with pictures of a single window, chosen by its id.
 */
#include "helper/recording/KLWindowReader.h"

KLWindowReader::KLWindowReader(const RecordingSetup &setup, std::unique_ptr<platform::ScreenGrabber> grabber)
    : KLPollingReader(setup, std::move(grabber))
{
}

KLWindowReader::~KLWindowReader()
{
    // Must happen here: once the base destructor runs, grab() no longer resolves to this class.
    endPolling();
}

platform::Result<QImage> KLWindowReader::grab(platform::ScreenGrabber &grabber)
{
    return grabber.grabWindow(windowId(), {}, false);
}
