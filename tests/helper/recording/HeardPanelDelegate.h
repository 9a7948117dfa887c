#pragma once

#include "helper/recording/KLRecordingPanelDelegate.h"

#include <QStringList>
#include <QVariantMap>

// The record controller as the recording assistant tells it: what it heard,
// in order, and the record info of a start.
class HeardPanelDelegate : public KLRecordingPanelDelegate
{
public:
    void continueRecording() override { heard << "continue"; }
    void startRecording() override { heard << "start"; }
    void willStartRecording() override { heard << "will start"; }
    void didStartRecordingWithInfo(const QVariantMap &values) override
    {
        heard << "started";
        info = values;
    }
    void cancelRecordingSession() override { heard << "cancel"; }
    void abortRecordingSessionForDevicInstallRequest() override { heard << "install"; }
    void windowWillMove() override {}
    void windowDidMove() override {}

    QStringList heard;
    QVariantMap info;
};
