#pragma once

#include <QString>
#include <QtGlobal>

// What kind of machine the engine runs on, for the effects that tune
// themselves by it: a model family by the machine's name, the numbers of its
// model identifier, and whether it has the security chip that changes how the
// play-through follows the device clocks. On Linux no machine belongs to a
// family and none has that chip; the numbers come from the firmware's
// product name. Each answer is computed once per process.
class QFDeviceDetector
{
public:
    enum : qint64 {
        kIMac = 0,
        kMacBookPro = 1,
        kMacBookAir = 2,
        kMacMini = 3,
        kMacPro = 4,
        kMacStudio = 5,
        kMacBook = 6,
        kIMacPro = 7,
        kUnknownModel = 9,
    };

    // The family, the unknown one answered as kMacBookPro.
    static qint64 currentDeviceModel();
    static qint64 modelVersion();
    static void getModelVersion(qint64 *major, qint64 *minor);
    static bool hasT2SecurityChip();

    // The family a machine name belongs to: an equal name first, else one
    // that contains it or that it contains; kUnknownModel for an empty name
    // or none.
    static qint64 deviceModelForMachineName(const QString &machineName);
    // The first run of digits before the first ",": MacBookPro15,2 gives 15.
    static qint64 modelVersionOf(const QString &modelIdentifier);
    // The first two integers: MacBookPro15,2 gives 15 and 2.
    static void majorMinorOf(const QString &modelIdentifier, qint64 *major, qint64 *minor);
    // The chip by family (as currentDeviceModel() answers it) and numbers.
    static bool hasT2SecurityChipFor(qint64 model, qint64 major, qint64 minor);
};
