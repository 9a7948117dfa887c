#pragma once

#include <QVariantMap>

// Takes the records a packet interpreter decodes.
class KLPacketInterpreterDelegate
{
public:
    virtual ~KLPacketInterpreterDelegate() = default;

    // An image record: a dictionary whose "Image" holds the encoded picture.
    virtual void handleImageData(const QVariantMap &) {}
};
