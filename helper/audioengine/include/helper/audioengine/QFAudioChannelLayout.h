#pragma once

#include <QList>
#include <QtGlobal>

// One channel of a layout: its label (1 left, 2 right, 3 centre, 4 woofer,
// 5 left surround, 6 right surround …; the engine also keeps channel
// numbers here).
struct QFAudioChannelDescription
{
    quint32 channelLabel = 0;
    quint32 channelFlags = 0;
    float coordinate1 = 0;
    float coordinate2 = 0;
    float coordinate3 = 0;
    bool operator==(const QFAudioChannelDescription &) const = default;
};

// The channels of a device or a source, in channel order.
struct QFAudioChannelLayout
{
    enum Label : quint32 {
        kLeft = 1,
        kRight = 2,
        kCentre = 3,
        kWoofer = 4,
        kLeftSurround = 5,
        kRightSurround = 6,
    };

    quint32 channelLayoutTag = 0;
    quint32 channelBitmap = 0;
    quint32 numberChannelDescriptions = 0;
    QList<QFAudioChannelDescription> channelDescriptions;

    // A layout of these labels, in order.
    static QFAudioChannelLayout withLabels(const QList<quint32> &labels);
    // The index of the first channel of that label, -1 when none has it.
    int indexOfLabel(quint32 label) const;
    bool operator==(const QFAudioChannelLayout &) const = default;
};
