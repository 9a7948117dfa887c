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
    bool willStartRecording() override
    {
        heard << "will start";
        return mayStart;
    }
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
    // What willStartRecording answers: false as when the disk is too full.
    bool mayStart = true;
    QVariantMap info;
};
