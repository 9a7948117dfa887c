/*
 * Answers reads and writes of the device's custom properties by translating between property
 * values and calls on the sink, the volume control and the two client lists. infoList decides
 * which selectors exist: a read checks it and passes value's result to replyValue, while a write
 * also checks isSettable and the value's type before it goes to writeText or writeList. Three
 * settings, the named application, its counts flag and the stored number, live in this object
 * alone. Other state is asked of its owner at each call.
 */
#include "SonvexAudio/QFDeviceCustomProperties.h"

#include "SonvexAudio/QFActiveClientsList.h"
#include "SonvexAudio/QFAudioControl.h"
#include "SonvexAudio/QFClientsController.h"
#include "SonvexAudio/QFDeviceSink.h"

namespace sonvexaudio {

namespace {

constexpr quint32 kList = fourCC("plst");
constexpr quint32 kText = fourCC("cfst");

// Pairs a channel's number in the property with its position name on the sound server. labelsOf
// and positionsOf both search this table, so one new row serves both directions.
struct ChannelLabel
{
    qint32 label;
    const char *position;
};

constexpr ChannelLabel kChannelLabels[] = {
    { 1, "front-left" },   { 2, "front-right" },           { 3, "front-center" },           { 4, "lfe" },
    { 5, "rear-left" },    { 6, "rear-right" },            { 7, "front-left-of-center" },   { 8, "front-right-of-center" },
    { 9, "rear-center" },  { 10, "side-left" },            { 11, "side-right" },            { 42, "mono" },
};

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

// Text that is not a number converts to 0, so " 1 " is true while "true", "2" and an empty text
// are false.
bool flagOf(const QString &text)
{
    return text.trimmed().toInt() == 1;
}

} // namespace

const QList<QFDeviceCustomProperties::Info> &QFDeviceCustomProperties::infoList()
{
    // Built once, on first use, and handed out by reference. A selector missing here is refused by
    // both read and write, whatever the switches below handle.
    static const QList<Info> list {
        { kCustomClientVolumes, kList },  { kCustomApplyClientVolume, kText }, { kCustomVisible, kText },
        { kCustomIOActive, kText },       { kCustomClientList, kList },        { kCustomActiveClients, kList },
        { kCustomNamedApplication, kText }, { kCustomStoredNumber, kText },    { kCustomClearBuffer, kText },
        { kCustomNamedApplicationCounts, kText }, { kCustomChannelLayout, kList }, { kCustomResetBalance, kList },
        { kCustomTakeBalanceAsSet, kText }, { kCustomBalanceFix, kText },      { kCustomVolumeText, kText },
    };
    return list;
}

bool QFDeviceCustomProperties::isCustom(Selector selector)
{
    for (const Info &info : infoList())
        if (info.selector == selector)
            return true;
    return false;
}

// Whether the sink runs is the server's to say.
bool QFDeviceCustomProperties::isSettable(Selector selector)
{
    return isCustom(selector) && selector != kCustomClientList && selector != kCustomActiveClients && selector != kCustomVolumeText
        && selector != kCustomIOActive;
}

// The result keeps the length and order of the input. A position missing from the table becomes 0
// instead of being dropped, so { "front-left", "other" } gives { 1, 0 }.
QList<qint32> QFDeviceCustomProperties::labelsOf(const QStringList &positions)
{
    QList<qint32> labels;
    for (const QString &position : positions) {
        qint32 label = 0;
        for (const ChannelLabel &known : kChannelLabels)
            if (position == QLatin1String(known.position))
                label = known.label;
        labels.append(label);
    }
    return labels;
}

// Gives two positions whatever comes in. { 10, 11 } becomes side-left and side-right; { 1, 99 }
// finds one name for two labels and falls back to the front pair, as do { 42 } and an empty list.
QStringList QFDeviceCustomProperties::positionsOf(const QList<qint32> &labels)
{
    QStringList positions;
    for (const qint32 label : labels)
        for (const ChannelLabel &known : kChannelLabels)
            if (known.label == label)
                positions.append(QLatin1String(known.position));
    if (positions.size() != labels.size() || positions.size() != 2)
        return { QStringLiteral("front-left"), QStringLiteral("front-right") };
    return positions;
}

QFDeviceCustomProperties::QFDeviceCustomProperties(QFDeviceSink &sink, QFAudioControl &control, QFClientsController &clients,
                                                   QFActiveClientsList &active)
    : mSink(sink), mControl(control), mClients(clients), mActive(active)
{
}

Status QFDeviceCustomProperties::read(Selector selector, quint32 capacity, PropertyData &out)
{
    if (!isCustom(selector))
        return kUnknownPropertyError;
    return replyValue(capacity, value(selector), out);
}

// Selectors that need no sink state are answered first, because asking the sink may mean opening a
// connection to the sound server. The second switch shares one snapshot of that state.
QVariant QFDeviceCustomProperties::value(Selector selector)
{
    switch (selector) {
    case kCustomApplyClientVolume: return flagText(mClients.appliesClientVolume());
    // An invalid value, not an empty text, tells the reader that no name has been set.
    case kCustomNamedApplication: return mNamedApplication.isNull() ? QVariant() : QVariant(mNamedApplication);
    case kCustomStoredNumber: return QString::asprintf("%f", mStoredNumber);
    case kCustomNamedApplicationCounts: return flagText(mNamedApplicationCounts);
    case kCustomActiveClients: return mActive.GetActiveClientList();
    case kCustomVolumeText: return mControl.getVolumeScalarString();
    // These act when written and have nothing to read back, so they yield an invalid value.
    case kCustomClearBuffer:
    case kCustomResetBalance:
    case kCustomTakeBalanceAsSet:
    case kCustomBalanceFix: return {};
    default: break;
    }
    const QFSinkState state = mSink.state();
    switch (selector) {
    case kCustomClientVolumes: return mClients.GetClientVolumeStructure(state);
    case kCustomClientList: return mClients.GetClientList(state);
    case kCustomVisible: return flagText(QFDeviceSink::isVisible(state));
    case kCustomIOActive: return flagText(state.sink && state.sink->state == platform::MixerDeviceState::Running);
    // With no sink on the server, the answer is the channel map the next load would use.
    case kCustomChannelLayout: {
        QVariantList labels;
        for (const qint32 label : labelsOf(state.sink ? state.sink->channelMap : mSink.loadingChannelMap()))
            labels.append(label);
        return labels;
    }
    default: return {};
    }
}

// The checks run from the cheapest to the most specific: selector, size, then the type of the
// value. Nothing is changed until all of them have passed.
Status QFDeviceCustomProperties::write(Selector selector, const PropertyData &data, PropertyChanges &changes)
{
    if (!isSettable(selector))
        return kUnknownPropertyError;
    if (data.size() < PropertyData::kValueSize)
        return kBadPropertySizeError;
    // Only the size of the data counts here. The value is not looked at, and the write does no
    // more than announce the property as changed.
    if (selector == kCustomClearBuffer) {
        changes.append(PropertyAddress { selector });
        return kNoError;
    }
    const QVariant &value = data.value();
    // These are the settable selectors that infoList gives as kList. A new settable list property
    // has to be added here too, or its lists would be refused as not being text.
    const bool isList = selector == kCustomChannelLayout || selector == kCustomClientVolumes || selector == kCustomResetBalance;
    if (isList)
        return value.typeId() == QMetaType::QVariantList ? writeList(selector, value.toList(), changes) : kUnspecifiedError;
    return value.typeId() == QMetaType::QString ? writeText(selector, value.toString(), changes) : kUnspecifiedError;
}

// The server's reports say when the device's visibility or its clients'
// volumes changed; the rest is told here.
Status QFDeviceCustomProperties::writeText(Selector selector, const QString &text, PropertyChanges &changes)
{
    switch (selector) {
    // Returns at once, past the notice appended below the switch.
    case kCustomVisible: return setVisible(flagOf(text));
    case kCustomApplyClientVolume: mClients.setApplyClientVolume(mSink.state(), flagOf(text)); break;
    case kCustomNamedApplication: mNamedApplication = text; break;
    // Text that does not parse stores 0.
    case kCustomStoredNumber: mStoredNumber = text.trimmed().toDouble(); break;
    case kCustomNamedApplicationCounts: mNamedApplicationCounts = flagOf(text); break;
    case kCustomTakeBalanceAsSet: mControl.shouldSetDeviceBalance(flagOf(text)); break;
    case kCustomBalanceFix: mControl.setBalanceFixState(flagOf(text)); break;
    // Leaving here keeps a selector without a case from being announced as changed.
    default: return kUnknownPropertyError;
    }
    changes.append(PropertyAddress { selector });
    return kNoError;
}

Status QFDeviceCustomProperties::writeList(Selector selector, const QVariantList &list, PropertyChanges &)
{
    if (selector == kCustomClientVolumes)
        return mClients.setClientVolumes(mSink.state(), list);
    if (selector == kCustomChannelLayout) {
        // An item that is no number becomes 0, which no row of the table has, so positionsOf then
        // answers with the front pair. The sample rate is passed on unchanged.
        QList<qint32> labels;
        for (const QVariant &label : list)
            labels.append(label.toInt());
        return mSink.reload(mSink.loadingRate(), positionsOf(labels)) ? kUnspecifiedError : kNoError;
    }
    // Each item is checked before the balance is touched, so one bad item refuses the whole list.
    // Of several good items the last wins: levels (0.2, 0.4) then (0.5, 0.5) reset the balance to
    // (0.5, 0.5). An empty list succeeds and changes nothing.
    std::optional<std::pair<double, double>> levels;
    for (const QVariant &item : list) {
        const QVariantMap dictionary = item.toMap();
        bool leftOk = false, rightOk = false;
        const double left = dictionary.value(QStringLiteral("dlvl")).toDouble(&leftOk);
        const double right = dictionary.value(QStringLiteral("drvl")).toDouble(&rightOk);
        // A missing key, or an item that is not a dictionary, fails the conversion and ends up
        // here.
        if (!leftOk || !rightOk)
            return kUnspecifiedError;
        levels = { left, right };
    }
    return levels ? mControl.resetBalance(levels->first, levels->second) : kNoError;
}

Status QFDeviceCustomProperties::setVisible(bool visible)
{
    // Both calls return an error object that tests true on failure, hence the order of the two
    // results.
    return (visible ? mSink.prepare() : mSink.hide()) ? kUnspecifiedError : kNoError;
}

} // namespace sonvexaudio
