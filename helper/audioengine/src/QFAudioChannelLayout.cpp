#include "helper/audioengine/QFAudioChannelLayout.h"

QFAudioChannelLayout QFAudioChannelLayout::withLabels(const QList<quint32> &labels)
{
    QFAudioChannelLayout layout;
    layout.numberChannelDescriptions = quint32(labels.size());
    for (const quint32 label : labels)
        layout.channelDescriptions.append(QFAudioChannelDescription { label });
    return layout;
}

int QFAudioChannelLayout::indexOfLabel(quint32 label) const
{
    for (qsizetype i = 0; i < channelDescriptions.size(); ++i)
        if (channelDescriptions[i].channelLabel == label)
            return int(i);
    return -1;
}
