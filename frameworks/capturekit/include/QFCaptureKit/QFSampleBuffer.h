#pragma once

#include "QFCaptureKit/QFCaptureKitExport.h"

#include "platform/av/MediaTime.h"
#include "platform/av/VideoFrame.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QVariantMap>

#include <memory>
#include <vector>

// The attachment of a sample that says whether it needs others to be decoded.
inline const QString kQFSampleAttachmentDependsOnOthers = QStringLiteral("DependsOnOthers");

// What kind of samples a stream gives: pictures of a size, or sound of a rate
// and channel count.
struct QFCAPTUREKIT_EXPORT QFFormatDescription
{
    enum class MediaType {
        Video,
        Audio,
    };
    // How the bytes of a compressed picture are coded.
    enum class Codec {
        H264, // an access unit in Annex B form; a key frame carries its parameter sets
        Jpeg, // a whole JPEG
    };

    MediaType mediaType = MediaType::Video;
    QSize dimensions;
    bool compressed = false;
    int sampleRate = 0;
    int channels = 0;
    // The coding of compressedData, for a compressed stream.
    Codec codec = Codec::H264;

    bool operator==(const QFFormatDescription &) const = default;
};

// One sample of a capture: a picture (decoded, and for a compressed stream
// also its bytes as they came) or a piece of sound (interleaved floats),
// with the time it was taken on the monotonic clock.
struct QFCAPTUREKIT_EXPORT QFSampleBuffer
{
    QFFormatDescription format;
    platform::MediaTime presentationTime;
    platform::MediaTime duration;
    platform::VideoFrame picture;
    QByteArray compressedData;
    std::vector<float> audio;
    // The sample's attachments; the first says whether it depends on others.
    QList<QVariantMap> attachments;

    bool isVideo() const { return format.mediaType == QFFormatDescription::MediaType::Video; }
};

using QFSampleBufferRef = std::shared_ptr<const QFSampleBuffer>;

// The unit sample times are counted in: nanoseconds.
inline constexpr qint32 kQFSampleTimescale = 1000000000;
