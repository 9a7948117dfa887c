#include "helper/audioengine/QFDeviceDetector.h"

#include "platform/system/MachineFacts.h"

#include <QStringList>

namespace {

const QStringList &machineNames()
{
    static const QStringList names = { QStringLiteral("iMac"), QStringLiteral("MacBook Pro"), QStringLiteral("MacBook Air"),
                                       QStringLiteral("Mac mini"), QStringLiteral("Mac Pro"), QStringLiteral("Mac Studio"),
                                       QStringLiteral("MacBook"), QStringLiteral("iMac Pro") };
    return names;
}

qint64 reportedModel(qint64 model)
{
    return model == QFDeviceDetector::kUnknownModel ? QFDeviceDetector::kMacBookPro : model;
}

const QString &productName()
{
    static const QString name = platform::MachineFacts().modelIdentifier();
    return name;
}

// Reads a signed integer at `at`, moving past it; nothing when none starts there.
std::optional<qint64> readDetectorInteger(const QString &text, qsizetype &at)
{
    qsizetype end = at;
    if (end < text.size() && text[end] == QLatin1Char('-'))
        ++end;
    const qsizetype digits = end;
    while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128)
        ++end;
    if (end == digits)
        return std::nullopt;
    bool ok = false;
    const qint32 value = text.mid(at, end - at).toInt(&ok);
    at = end;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

qint64 QFDeviceDetector::deviceModelForMachineName(const QString &machineName)
{
    if (machineName.isEmpty())
        return kUnknownModel;
    const QStringList &names = machineNames();
    const qsizetype equal = names.indexOf(machineName);
    if (equal >= 0)
        return equal;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].contains(machineName) || machineName.contains(names[i]))
            return i;
    return kUnknownModel;
}

qint64 QFDeviceDetector::modelVersionOf(const QString &modelIdentifier)
{
    const QString first = modelIdentifier.section(QLatin1Char(','), 0, 0);
    qsizetype at = 0;
    while (at < first.size() && !(first[at].isDigit() && first[at].unicode() < 128))
        ++at;
    return readDetectorInteger(first, at).value_or(0);
}

void QFDeviceDetector::majorMinorOf(const QString &modelIdentifier, qint64 *major, qint64 *minor)
{
    qint64 *targets[] = { major, minor };
    qsizetype at = 0;
    for (qint64 *target : targets) {
        while (at < modelIdentifier.size() && !((modelIdentifier[at].isDigit() && modelIdentifier[at].unicode() < 128) || modelIdentifier[at] == QLatin1Char('-')))
            ++at;
        const std::optional<qint64> value = readDetectorInteger(modelIdentifier, at);
        if (!value)
            return;
        *target = *value;
    }
}

bool QFDeviceDetector::hasT2SecurityChipFor(qint64 model, qint64 major, qint64 minor)
{
    if (model == kMacBookPro)
        return major > 14 || (major == 14 && minor > 2);
    if (model == kMacBookAir || model == kMacMini)
        return major >= 8;
    return false;
}

// No Linux machine is of a family: the product name is no machine name.
qint64 QFDeviceDetector::currentDeviceModel()
{
    static const qint64 model = reportedModel(deviceModelForMachineName(QString()));
    return model;
}

qint64 QFDeviceDetector::modelVersion()
{
    static const qint64 version = modelVersionOf(productName());
    return version;
}

void QFDeviceDetector::getModelVersion(qint64 *major, qint64 *minor)
{
    static const std::pair<qint64, qint64> numbers = [] {
        qint64 first = 0;
        qint64 second = 0;
        majorMinorOf(productName(), &first, &second);
        return std::pair { first, second };
    }();
    *major = numbers.first;
    *minor = numbers.second;
}

bool QFDeviceDetector::hasT2SecurityChip()
{
    return false;
}
