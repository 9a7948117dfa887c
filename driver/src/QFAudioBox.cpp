/*
 * Answers the property calls of the device's box, reading from fixed values and from two stored
 * ones: the name and whether the box is acquired. Writes to those two return the box's changed
 * properties in the caller's list. A change that is due later, or that belongs to another object,
 * goes through mLateChange from a timer on mClock instead. Nothing here asks the sound server.
 */
#include "SonvexAudio/QFAudioBox.h"

#include "SonvexAudio/QFDriverConfig.h"

#include "platform/foundation/Clock.h"

namespace sonvexaudio {

namespace {

// The time between a write of 'iden' and the notice that it changed.
constexpr std::chrono::milliseconds kIdentifyTime { 2000 };

} // namespace

QFAudioBox::QFAudioBox(platform::Clock &clock, LateChange lateChange)
    : mClock(clock), mLateChange(std::move(lateChange))
{
}

Status QFAudioBox::getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &, quint32 capacity,
                                   PropertyData &out)
{
    if (!servesObject(object))
        return kBadObjectError;
    switch (address.selector) {
    case fourCC("bcls"): return replyPlain(capacity, kObjectClass, out);
    case fourCC("clas"): return replyPlain(capacity, kBoxClass, out);
    case fourCC("stdv"): return replyPlain(capacity, quint32(kPlugInObject), out);
    case fourCC("lnam"): return replyValue(capacity, mName, out);
    case fourCC("lmod"): return replyValue(capacity, QStringLiteral("Null Model"), out);
    case fourCC("lmak"): return replyValue(capacity, QFDriverConfig::ManufacturerName(), out);
    case fourCC("snum"): return replyValue(capacity, QStringLiteral("00000001"), out);
    case fourCC("fwvn"): return replyValue(capacity, QStringLiteral("1.0"), out);
    case fourCC("buid"): return replyValue(capacity, QStringLiteral("QFAudioBox_UID"), out);
    case fourCC("tran"): return replyPlain(capacity, kTransportVirtual, out);
    case fourCC("bhau"): return replyPlain(capacity, quint32(1), out);
    case fourCC("bhvi"):
    case fourCC("bhmi"):
    case fourCC("bpro"):
    case fourCC("bxof"):
    case fourCC("iden"): return replyPlain(capacity, quint32(0), out);
    case fourCC("bxon"): return replyPlain(capacity, quint32(mAcquired ? 1 : 0), out);
    // The device belongs to the box's list only while the box is acquired; otherwise the answer is
    // an empty list with no error, whatever the capacity.
    case fourCC("bdv#"):
        if (!mAcquired)
            return replyList<quint32>(capacity, {}, out);
        return replyPlain(capacity, quint32(kDeviceObject), out);
    case fourCC("ownd"): return replyList<quint32>(capacity, {}, out);
    default: return kUnknownPropertyError;
    }
}

// Names the same selectors as getPropertyData(), so a property added there needs its case here
// too, or it reads well but is unknown when asked whether it can be set.
Status QFAudioBox::isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const
{
    if (!servesObject(object))
        return kBadObjectError;
    switch (address.selector) {
    case fourCC("lnam"):
    case fourCC("bxon"):
    case fourCC("iden"): return known(settable, true);
    case fourCC("bcls"):
    case fourCC("clas"):
    case fourCC("stdv"):
    case fourCC("lmod"):
    case fourCC("lmak"):
    case fourCC("snum"):
    case fourCC("fwvn"):
    case fourCC("buid"):
    case fourCC("tran"):
    case fourCC("bhau"):
    case fourCC("bhvi"):
    case fourCC("bhmi"):
    case fourCC("bpro"):
    case fourCC("bxof"):
    case fourCC("bdv#"):
    case fourCC("ownd"): return known(settable, false);
    default: return kUnknownPropertyError;
    }
}

Status QFAudioBox::setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes)
{
    if (!servesObject(object))
        return kBadObjectError;
    switch (address.selector) {
    case fourCC("lnam"):
        if (data.size() != PropertyData::kValueSize)
            return kBadPropertySizeError;
        // Eight plain bytes also pass the size check, but they carry no text, so the type check
        // turns them away with 'what'.
        if (data.value().typeId() != QMetaType::QString)
            return kUnspecifiedError;
        mName = data.value().toString();
        changes.append(PropertyAddress { fourCC("lnam") });
        return kNoError;
    case fourCC("iden"):
        if (data.size() != 4)
            return kBadPropertySizeError;
        // The written number is not looked at: any four bytes start the wait. The call returns at
        // once with no changes listed, and reads of 'iden' give 0 throughout.
        mClock.after(kIdentifyTime, &mTimerContext, [this] { mLateChange(kBoxObject, { { fourCC("iden") } }); });
        return kNoError;
    case fourCC("bxon"): return setAcquired(data, changes);
    default: return kUnknownPropertyError;
    }
}

Status QFAudioBox::setAcquired(const PropertyData &data, PropertyChanges &changes)
{
    if (data.size() != 4)
        return kBadPropertySizeError;
    // A size of 4 can only be plain bytes, since a value counts as 8, so plain() surely holds a
    // number here.
    const bool acquired = *data.plain<quint32>() != 0;
    // Writing the state the box already has succeeds without announcing anything.
    if (acquired == mAcquired)
        return kNoError;
    mAcquired = acquired;
    changes.append(PropertyAddress { fourCC("bxon") });
    changes.append(PropertyAddress { fourCC("bdv#") });
    // The plug-in's device list changes along with the box, but the entries in changes carry no
    // object number, so this notice for another object has to go by mLateChange.
    mClock.after(std::chrono::milliseconds(0), &mTimerContext, [this] { mLateChange(kPlugInObject, { { fourCC("dev#") } }); });
    return kNoError;
}

} // namespace sonvexaudio
