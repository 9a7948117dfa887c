#pragma once

#include "platform/capture/Display.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <optional>

// One recording's settings as the recorders use them: read once as the
// recording starts and handed to the screen recorder and each of its inputs.
// Their dictionary form, the record info (KLRecordingKeys.h), is what
// KLRecordingSettings makes and what crosses the link; fromInfo reads it and
// gives each missing value its default.
struct RecordingSetup
{
    // The recorded rectangle relative to its display's top-left corner, and
    // the same in global coordinates; empty for the whole display.
    QRectF recordAreaInView;
    QRectF recordingArea;
    // 0 for the main display.
    quint32 displayId = 0;
    std::optional<quint32> windowId;
    // The movie's pixel size.
    QSize outputSize;
    int framesPerSecond = 0;
    QString videoCodec;

    bool capturesMouseCursor = true;
    bool highlightsMouseCursor = false;
    bool followsMouseCursor = false;
    bool removesDuplicateFrames = false;

    // The microphone and the device whose format it is recorded in (0: its own).
    QString microphoneUid;
    quint32 microphoneFormatDevice = 0;
    // The computer's sound: the device that carries it, the device numbers
    // whose format it is recorded in (the output device first, when known).
    bool recordsComputerAudio = false;
    QString computerAudioDeviceUid;
    quint32 computerAudioDeviceId = 0;
    std::optional<quint32> outputDeviceId;

    // A camera records beside the screen.
    bool withCamera = false;

    // The displays as the window system had them when the recording was set
    // up; the inputs find the recorded display's frame and scale among them.
    QList<platform::Display> displays;

    static RecordingSetup fromInfo(const QVariantMap &info);
};
