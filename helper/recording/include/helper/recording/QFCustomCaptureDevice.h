#pragma once

#include "QFCaptureKit/QFCaptureDevice.h"

// A capture device that keeps the format its owner chose: it does not switch
// the camera to its fastest format when it opens.
class QFCustomCaptureDevice : public QFCaptureDevice
{
public:
    using QFCaptureDevice::QFCaptureDevice;

protected:
    void qf_configureDevice() override {}
};
