#pragma once

#include "SonvexAudio/QFPropertyData.h"

namespace sonvexaudio {

// An object of the device's tree, or several that one class serves, told
// apart by the number each call carries. Every call checks the number again
// ('!obj' for one the object does not serve) and answers 'who?' for a
// selector it does not know.
class QFAudioDriverObject
{
public:
    virtual ~QFAudioDriverObject() = default;

    virtual bool servesObject(AudioObjectID object) const = 0;
    // A read into the caller's room of `capacity` bytes; the qualifier is
    // empty where the property takes none.
    virtual Status getPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &qualifier, quint32 capacity,
                                   PropertyData &out)
        = 0;
    // Whether the selector is known there ('who?' when not) and can be written.
    virtual Status isPropertySettable(AudioObjectID object, const PropertyAddress &address, bool &settable) const = 0;
    // A write; the properties it changed go into `changes`.
    virtual Status setPropertyData(AudioObjectID object, const PropertyAddress &address, const PropertyData &data, PropertyChanges &changes) = 0;

protected:
    // The answer for a selector that is known there: settable or not.
    static Status known(bool &settable, bool isSettable)
    {
        settable = isSettable;
        return kNoError;
    }
};

} // namespace sonvexaudio
