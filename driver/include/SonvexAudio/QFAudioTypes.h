#pragma once

#include <QList>
#include <QtGlobal>

// The vocabulary of the virtual device's property calls: objects by fixed
// numbers, properties by four-character selectors in a scope, and the
// statuses the calls answer.
namespace sonvexaudio {

using AudioObjectID = quint32;
using Selector = quint32;
using Status = qint32;

// 'abcd' as the 32-bit number the selectors and statuses are.
constexpr quint32 fourCC(const char (&code)[5])
{
    return (quint32(quint8(code[0])) << 24) | (quint32(quint8(code[1])) << 16) | (quint32(quint8(code[2])) << 8) | quint32(quint8(code[3]));
}

// The object tree; the numbers never change.
enum ObjectID : AudioObjectID {
    kUnknownObject = 0,
    kPlugInObject = 1,
    kBoxObject = 2,
    kDeviceObject = 3,
    kInputStreamObject = 4,
    kInputMuteObject = 5,
    kOutputStreamObject = 6,
    kLeftVolumeObject = 7,
    kRightVolumeObject = 8,
    kOutputMuteObject = 9,
};

inline constexpr Status kNoError = 0;
inline constexpr Status kBadObjectError = Status(fourCC("!obj"));
inline constexpr Status kIllegalOperationError = Status(fourCC("nope"));
inline constexpr Status kUnknownPropertyError = Status(fourCC("who?"));
inline constexpr Status kBadPropertySizeError = Status(fourCC("!siz"));
inline constexpr Status kUnsupportedOperationError = Status(fourCC("unop"));
inline constexpr Status kUnspecifiedError = Status(fourCC("what"));
inline constexpr Status kUnsupportedFormatError = Status(fourCC("!dat"));

inline constexpr Selector kScopeGlobal = fourCC("glob");
inline constexpr Selector kScopeInput = fourCC("inpt");
inline constexpr Selector kScopeOutput = fourCC("outp");
inline constexpr quint32 kElementMain = 0;
// A listener's selector, scope or element that matches any.
inline constexpr Selector kWildcard = fourCC("****");
inline constexpr quint32 kElementWildcard = 0xFFFFFFFFu;

// Classes of the objects.
inline constexpr quint32 kObjectClass = fourCC("aobj");
inline constexpr quint32 kPlugInClass = fourCC("aplg");
inline constexpr quint32 kBoxClass = fourCC("abox");
inline constexpr quint32 kDeviceClass = fourCC("adev");
inline constexpr quint32 kStreamClass = fourCC("astr");
inline constexpr quint32 kBooleanControlClass = fourCC("togl");
inline constexpr quint32 kMuteControlClass = fourCC("mute");
inline constexpr quint32 kLevelControlClass = fourCC("levl");
inline constexpr quint32 kVolumeControlClass = fourCC("vlme");
inline constexpr quint32 kTransportVirtual = fourCC("virt");

struct PropertyAddress
{
    Selector selector = 0;
    Selector scope = kScopeGlobal;
    quint32 element = kElementMain;

    bool operator==(const PropertyAddress &) const = default;
    // Whether a listener for this address hears a change of that one.
    bool matches(const PropertyAddress &changed) const
    {
        return (selector == kWildcard || selector == changed.selector) && (scope == kWildcard || scope == changed.scope)
            && (element == kElementWildcard || element == changed.element);
    }
};

// The properties a write changed, at most two.
using PropertyChanges = QList<PropertyAddress>;

} // namespace sonvexaudio
