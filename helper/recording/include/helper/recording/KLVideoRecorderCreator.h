#pragma once

#include "helper/recording/KLScreenRecordController.h"

#include "helper/capture/KLRecorderController.h"

#include <QRect>
#include <QString>
#include <QVariantMap>

#include <functional>

// Makes the helper's screen record controllers, for the whole-screen and
// area kinds, over the real parts: the overlays' selection, the recording
// assistant, the recorders, the sound server's device, the disk guard, the
// desktop's notifications and sleep block.
class KLVideoRecorderCreator
{
public:
    struct Environment
    {
        // The status item's frame (global coordinates); empty when unknown.
        std::function<QRect()> statusItemRect;
        std::function<void(const QString &event, const QVariantMap &properties)> postEvent;
    };

    KLVideoRecorderCreator() = delete;

    // The factory the helper's recordings take.
    static KLRecorderFactory recorderFactory(Environment environment);
    // A controller for a record id; none for an id no recording has.
    static std::unique_ptr<KLRecorderController> recorderForType(qint64 type, KLVideoDelegate &delegate, const Environment &environment);
    static KLScreenRecordController::Collaborators collaborators(const Environment &environment);
    // "<library>/Temp", where recordings are made.
    static QString temporaryRecordingFolder();
};
