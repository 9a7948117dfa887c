/*
 * Writes a captured image as a property list dictionary and reads it back. Optional values are
 * left out when unset, so that absent means unset on the way back. The reader is strict: a key
 * that is present with a value of the wrong kind makes the whole record an error, which names the
 * key. The checks run in order and the first failure ends the reading.
 */
#include "shared/records/KLCaptureImage.h"

#include "shared/records/KLKeptCaptures.h"
#include "shared/records/KLRecordError.h"

#include "platform/foundation/PropertyList.h"

namespace {

using Kind = platform::PropertyList::Kind;

const QString kCaptureImageRecord = QStringLiteral("A captured image");

// The value under key when it has the kind; std::nullopt when the key is
// absent; an error when it holds another kind.
platform::Result<std::optional<QVariant>> valueOfKind(const QVariantMap &map, const QString &key, Kind kind,
                                                      const QString &kindName)
{
    // Looked up with constFind() rather than value(), since an absent key and a present one of the
    // wrong kind have different outcomes here.
    const auto found = map.constFind(key);
    if (found == map.constEnd())
        return std::optional<QVariant>();
    if (platform::PropertyList::kindOf(*found) != kind)
        return malformedRecordError(kCaptureImageRecord, QStringLiteral("\"%1\" is not %2").arg(key, kindName));
    return std::optional<QVariant>(*found);
}

} // namespace

QVariantMap KLCaptureImage::toPropertyList() const
{
    // Widening the float to double loses nothing, so the scale reads back as the same float.
    QVariantMap map { { kImageScaleKey, double(imageScale) } };
    if (capturedImage)
        map.insert(kCapturedImageKey, *capturedImage);
    if (captureTitle)
        map.insert(kCaptureTitleKey, *captureTitle);
    // Written only when true; false is told by the absence of the key.
    if (scaleDownImage)
        map.insert(kScaleDownImageKey, true);
    if (captureIdentifier)
        map.insert(kCaptureIdentifierKey, *captureIdentifier);
    return map;
}

platform::Result<KLCaptureImage> KLCaptureImage::fromPropertyList(const QVariant &dictionary)
{
    if (platform::PropertyList::kindOf(dictionary) != Kind::Dictionary)
        return malformedRecordError(kCaptureImageRecord, QStringLiteral("it is not a dictionary"));
    const QVariantMap map = dictionary.toMap();
    KLCaptureImage image;

    const auto data = valueOfKind(map, kCapturedImageKey, Kind::Data, QStringLiteral("data"));
    // Two layers to unwrap: the Result tells whether the value was acceptable, the optional inside
    // it whether the key was there at all.
    if (!data)
        return data.error();
    if (*data)
        image.capturedImage = (*data)->toByteArray();
    const auto title = valueOfKind(map, kCaptureTitleKey, Kind::String, QStringLiteral("a string"));
    if (!title)
        return title.error();
    if (*title)
        image.captureTitle = (*title)->toString();
    const auto scaleDown = valueOfKind(map, kScaleDownImageKey, Kind::Boolean, QStringLiteral("a boolean"));
    if (!scaleDown)
        return scaleDown.error();
    // An absent key and a stored false both give false.
    image.scaleDownImage = *scaleDown && (*scaleDown)->toBool();
    const auto identifier = valueOfKind(map, kCaptureIdentifierKey, Kind::String, QStringLiteral("a string"));
    if (!identifier)
        return identifier.error();
    if (*identifier) {
        // It names a file of the kept captures: nothing but a UUID.
        if (!KLKeptCaptures::isIdentifier((*identifier)->toString()))
            return malformedRecordError(kCaptureImageRecord, QStringLiteral("\"%1\" is not a UUID").arg(kCaptureIdentifierKey));
        // Kept in the case it came in; the kept captures lower it when they build the file name.
        image.captureIdentifier = (*identifier)->toString();
    }

    // Without the key the scale keeps the default of the member.
    if (const auto scale = map.constFind(kImageScaleKey); scale != map.constEnd()) {
        const Kind kind = platform::PropertyList::kindOf(*scale);
        // An integer counts as a number too, so a scale stored as 2 reads like 2.0.
        if (kind != Kind::Real && kind != Kind::Integer)
            return malformedRecordError(kCaptureImageRecord, QStringLiteral("\"%1\" is not a number").arg(kImageScaleKey));
        image.imageScale = float(scale->toDouble());
    }
    return image;
}
