/*
 * Turns the assistant's values and the chosen area into the settings of a recording, and those in
 * turn into what the screen stream and the video track need. The area is first cut to its display
 * and made relative to it; the output size is then derived from that area, its scale and a pixel
 * budget. Later the relative area is placed back on the display with y pointing up. Sizes are made
 * even before they reach the encoder.
 */
#include "helper/recording/KLRecordingSettings.h"

#include "helper/recording/KLRecordingKeys.h"

#include "platform/graphics/Geometry.h"
#include "shared/defaults/KLPreferenceUtility.h"
#include "shared/defaults/KLRecordingSettingsSchema.h"

#include <cmath>

namespace {

// Divides evenly by the usual frame rates: a frame lasts 3750 ticks at 24 per second, 3000 at 30
// and 1500 at 60.
constexpr qint32 kVideoTimescale = 90000;

int even(double value)
{
    // Rounds down to an even number, as the usual subsampled colour needs, but never below 2:
    // 1079.8 gives 1078, and 0 or 1.5 gives 2.
    return std::max(2, int(std::floor(value / 2)) * 2);
}

// The values the recorders read of the assistant's, as they are or as a default.
void copyValues(const QVariantMap &values, QVariantMap &settings)
{
    // Keys that are absent stay absent, so a reader can tell "not chosen" from a value; the ones
    // below always get an entry.
    for (const QString &key : { kCaptureMouseCursorKey, kSelectedAudioDeviceUIDKey, kRecordAudioDeviceListKey, kSystemAudioDeviceIdKey, kCameraKey })
        if (values.contains(key))
            settings.insert(key, values.value(key));
    settings.insert(kHeighlightMouseCursorKey, values.value(kHeighlightMouseCursorKey, qint64(0)).toLongLong());
    settings.insert(kRemoveDuplicateFrameKey, values.value(kRemoveDuplicateFrameKey, qint64(0)).toLongLong());
    settings.insert(kFollowMouseCursorKey, false);
    const bool systemAudio = values.value(kRecordSystemAudioKey).toLongLong() != 0;
    settings.insert(kRecordSystemAudioKey, values.value(kRecordSystemAudioKey, qint64(0)));
    // The device is passed on only when computer sound is on, so a device left from an earlier
    // choice is not taken up.
    if (systemAudio && values.contains(kSystemAudioDeviceUIdKey))
        settings.insert(kSystemAudioDeviceUIdKey, values.value(kSystemAudioDeviceUIdKey));
}

} // namespace

QVariantMap KLRecordingSettings::generateRecordingInfo(const QVariantMap &values, const RecordArea &area,
                                                       std::optional<quint32> defaultOutputDevice)
{
    QVariantMap settings;
    // No chosen area means the whole display.
    const QRectF bounds = area.areaBounds.isEmpty() ? area.displayBounds : area.areaBounds;
    const QRectF inView = recordAreaInView(area.displayBounds, bounds);
    settings.insert(kRecordAreaInViewKey, inView);
    // The same area in the coordinates of the whole desktop: the display's origin, taken off for
    // the view, is added back.
    settings.insert(kRecordingAreaKey, QRectF(inView.topLeft() + area.displayBounds.topLeft(), inView.size()));
    settings.insert(kDisplayIDKey, qint64(area.displayId));
    const bool reduce = shouldReduceResolution(area.mainScreenSize, area.mainScreenScale);
    const bool scaleDown = recordingsettings::kScaleDown.read();
    settings.insert(kRecordingOutputSizeKey,
                    platform::geom::stringFromSize(outputSize(inView.size(), scaleDown, area.scale, area.displayModes, reduce)));
    settings.insert(kRecordFPSKey, recordingsettings::kFramesPerSecond.read());
    const qint32 compression = qint32(recordingsettings::kCompressionType.read());
    settings.insert(kRecordVideoCodecKey, KLPreferenceUtility::codecForCompressionType(compression));
    copyValues(values, settings);
    // Without a default output device the key is left out, not set to 0.
    if (defaultOutputDevice)
        settings.insert(kRecordOutputDeviceIdKey, qint64(*defaultOutputDevice));
    if (area.windowId)
        settings.insert(kWindowIDKey, *area.windowId);
    return settings;
}

QRectF KLRecordingSettings::recordAreaInView(const QRectF &displayBounds, const QRectF &areaBounds)
{
    const QRectF cut = displayBounds.intersected(areaBounds);
    if (cut.isEmpty())
        return {};
    // A display at x 1920 and an area from (1820, 100.5) sized 300.5 x 200 leave a cut 200.5 wide.
    // Relative to the display that is (0, 100), and rounding the far edges up gives 201 x 200.
    const QRectF moved(std::trunc(cut.x() - displayBounds.x()), std::trunc(cut.y() - displayBounds.y()), cut.width(), cut.height());
    const double left = std::floor(moved.x());
    const double top = std::floor(moved.y());
    return QRectF(left, top, std::ceil(moved.x() + moved.width()) - left, std::ceil(moved.y() + moved.height()) - top);
}

bool KLRecordingSettings::shouldReduceResolution(const QSizeF &mainScreenSize, qreal scale)
{
    // Both sides must exceed the limit: exactly 3840 x 2160 is not reduced, nor is a wide 5120 x
    // 1440.
    return mainScreenSize.width() * scale > 3840 && mainScreenSize.height() * scale > 2160;
}

QSize KLRecordingSettings::outputSize(const QSizeF &areaSize, bool scaleDown, qreal scale, const QList<QSize> &modes, bool reduceResolution)
{
    // Scaling down means taking the area's size without the display's scale; neither the modes nor
    // the budget matter then.
    if (scaleDown)
        return QSize(even(areaSize.width()), even(areaSize.height()));
    return outputSizeFromDisplayModes(modes, areaSize * scale, reduceResolution ? kReducedPixelBudget : kPixelBudget);
}

QSize KLRecordingSettings::outputSizeFromDisplayModes(const QList<QSize> &modes, const QSizeF &size, double budget)
{
    const double pixels = size.width() * size.height();
    // A size within the budget is kept apart from the rounding, whatever modes the display has.
    if (pixels <= budget)
        return QSize(even(size.width()), even(size.height()));
    double best = 0;
    for (const QSize &mode : modes) {
        const double count = double(mode.width()) * mode.height();
        // Looks for the largest mode below both limits. With a budget of 9000000 and an area of
        // 5120 x 2880, a 3840 x 2160 mode wins with 8294400 pixels; the factor is the root of
        // 0.5625, 0.75, and the result 3840 x 2160.
        if (count < budget && count < pixels && count > best)
            best = count;
    }
    // With no mode small enough the budget itself is the target.
    const double target = best > 0 ? best : budget;
    // Scaled as a whole: the area keeps its aspect (a mode's own aspect would
    // stretch a wide area).
    const double factor = std::sqrt(target / pixels);
    return QSize(even(size.width() * factor), even(size.height() * factor));
}

QRectF KLRecordingSettings::globalArea(const QRectF &inView, const QRectF &displayFrame)
{
    // The view counts y from the display's top, the result from below. On a display 1080 high at y
    // 0, an area at y 100 and 200 high starts at 1080 - 100 - 200 = 780.
    return { displayFrame.x() + inView.x(), displayFrame.y() + displayFrame.height() - inView.y() - inView.height(), inView.width(),
             inView.height() };
}

namespace {

platform::ScreenStreamSettings streamSettings(const RecordingSetup &setup, const QList<platform::Display> &displays)
{
    platform::ScreenStreamSettings stream;
    stream.displayId = setup.displayId;
    stream.framesPerSecond = setup.framesPerSecond;
    stream.drawsPointer = setup.capturesMouseCursor;
    stream.highlightsClicks = setup.highlightsMouseCursor;
    stream.followsPointer = setup.followsMouseCursor;
    stream.skipsUnchangedFrames = setup.removesDuplicateFrames;
    for (const platform::Display &display : displays) {
        // An id of 0 stands for the main display and is replaced by its real id. If no display
        // matches, the id stays as given and no area is set.
        if (display.id == stream.displayId || (stream.displayId == 0 && display.isMain)) {
            stream.displayId = display.id;
            // An empty area leaves the stream's own default in place.
            if (!setup.recordAreaInView.isEmpty())
                stream.area = KLRecordingSettings::globalArea(setup.recordAreaInView, display.frame);
            break;
        }
    }
    return stream;
}

platform::VideoTrackSettings videoTrackSettings(const RecordingSetup &setup)
{
    platform::VideoTrackSettings track;
    track.size = setup.outputSize;
    track.framesPerSecond = setup.framesPerSecond;
    track.timescale = kVideoTimescale;
    // Any codec other than JPEG is recorded as H.264, including values not known here.
    track.codec = setup.videoCodec == KLPreferenceUtility::kVideoCodecJPEG ? platform::VideoCodec::Jpeg : platform::VideoCodec::H264;
    track.reordersFrames = false;
    track.keyFrameInterval = 1.0;
    track.preset = KLRecordingSettings::kRecordingPreset;
    track.prefersHardwareEncoder = true;
    track.scalesFrames = true;
    track.colourMatrix = platform::ColourMatrix::Bt709;
    // Two threads: on a busy machine the encoder then gets its share of the
    // processors twice over and keeps up; the grabbing, which sleeps between
    // its frames, still comes first when it wakes.
    track.encoderThreads = 2;
    return track;
}

} // namespace

KLRecordingSettings::ScreenSettings KLRecordingSettings::screenSettings(const RecordingSetup &setup, const QList<platform::Display> &displays)
{
    // The displays matter only to the stream; the track's size comes from the setup, so it does
    // not change if the display is not found.
    return { streamSettings(setup, displays), videoTrackSettings(setup) };
}
