#pragma once

#include <QList>
#include <QString>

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

// The cameras Qt Multimedia lists now, in its order.
QList<KLCaptureDevice> attachedCameras();
