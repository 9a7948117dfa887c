#pragma once

#include "SonvexAudio/QFAudioTypes.h"
#include "SonvexAudio/QFPropertyData.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sonvexaudio {

class QFActiveClientsList;
class QFAudioControl;
class QFClientsController;
class QFDeviceSink;

inline constexpr Selector kCustomClientVolumes = fourCC("gavc");
inline constexpr Selector kCustomApplyClientVolume = fourCC("vcas");
inline constexpr Selector kCustomVisible = fourCC("gaav");
inline constexpr Selector kCustomIOActive = fourCC("ioac");
inline constexpr Selector kCustomClientList = fourCC("clst");
inline constexpr Selector kCustomActiveClients = fourCC("acls");
inline constexpr Selector kCustomNamedApplication = fourCC("hbid");
inline constexpr Selector kCustomStoredNumber = fourCC("asdt");
inline constexpr Selector kCustomClearBuffer = fourCC("dbcl");
inline constexpr Selector kCustomNamedApplicationCounts = fourCC("hpac");
inline constexpr Selector kCustomChannelLayout = fourCC("cldf");
inline constexpr Selector kCustomResetBalance = fourCC("rdbl");
inline constexpr Selector kCustomTakeBalanceAsSet = fourCC("sdbl");
inline constexpr Selector kCustomBalanceFix = fourCC("blFx");
inline constexpr Selector kCustomVolumeText = fourCC("svls");

// The device's own properties ('cust'), texts and lists all. Those the sound
// server holds are read from it: visible ('gaav': loaded and not
// suspended), playing ('ioac'), the channel layout ('cldf', its channel
// positions), the volume text ('svls'), the clients ('clst', 'gavc') and who
// played lately ('acls'); the others keep their values in this process.
class QFDeviceCustomProperties
{
public:
    struct Info
    {
        Selector selector;
        quint32 dataType; // 'plst' a list, 'cfst' a text
        quint32 qualifierType = 0;
    };
    static const QList<Info> &infoList();
    static bool isCustom(Selector selector);
    static bool isSettable(Selector selector);

    // The channel labels of the server's positions, and back (labels it has
    // no position for give front-left and front-right).
    static QList<qint32> labelsOf(const QStringList &positions);
    static QStringList positionsOf(const QList<qint32> &labels);

    QFDeviceCustomProperties(QFDeviceSink &sink, QFAudioControl &control, QFClientsController &clients, QFActiveClientsList &active);

    Status read(Selector selector, quint32 capacity, PropertyData &out);
    Status write(Selector selector, const PropertyData &data, PropertyChanges &changes);

private:
    QVariant value(Selector selector);
    Status writeText(Selector selector, const QString &text, PropertyChanges &changes);
    Status writeList(Selector selector, const QVariantList &list, PropertyChanges &changes);
    Status setVisible(bool visible);

    QFDeviceSink &mSink;
    QFAudioControl &mControl;
    QFClientsController &mClients;
    QFActiveClientsList &mActive;
    double mStoredNumber = 0;
    QString mNamedApplication; // null: none
    bool mNamedApplicationCounts = true;
};

} // namespace sonvexaudio
