#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;

// An attached camera or phone as the record menus list it.
struct KLCaptureDevice
{
    // The device types of the external device list.
    enum Type : qint32 { kCamera = 2,
                         kPhone = 4 };

    QString identifier;
    QString name; // empty when the device gives none
    bool offersMuxedMedia = true;
};

// The cameras attached now, in the system's order; none where no device
// back-end serves.
QList<KLCaptureDevice> attachedCameras();

// Calls changed on the main thread whenever a camera (or another input) is
// attached or taken off, for as long as context lives.
void watchCameras(QObject *context, std::function<void()> changed);

// The camera to remember as chosen after the attached cameras changed from
// previous to current: one just attached; else, when the chosen one was taken
// off and another remains, the first of those; else none (the choice stays).
std::optional<QString> cameraToSelect(const QStringList &previous, const QStringList &current, const QString &selected);
