#pragma once

#include "helper/recording/RecordingSetup.h"

#include "platform/av/MovieWriter.h"
#include "platform/capture/Display.h"
#include "platform/capture/ScreenStream.h"

#include <QList>
#include <QRectF>
#include <QSize>
#include <QVariantMap>

#include <optional>

// The recording settings: the record info made from the recording
// assistant's values, the area chosen and the user defaults, with the
// recorded rectangle and the pixel size of the movie; and what the screen's
// stream and the movie's video track are made of a recording's setup.
class KLRecordingSettings
{
public:
    // What the area selection chose: in the global coordinates of the
    // capture code (points, origin at the main display's top-left corner, y
    // down), with the display under it.
    struct RecordArea
    {
        quint32 displayId = 0;
        QRectF displayBounds;
        // The area's bounds; empty for the whole display.
        QRectF areaBounds;
        // Device pixels per point of the display.
        qreal scale = 1.0;
        // The display's modes, in pixels, in the order the system lists them.
        QList<QSize> displayModes;
        std::optional<qint64> windowId;
        // The main screen's frame in points and its scale, for the pixel budget.
        QSizeF mainScreenSize;
        qreal mainScreenScale = 1.0;
    };

    // The pixel budgets of a movie: a main screen beyond 3840 × 2160 pixels
    // keeps its movies within a little less.
    static constexpr double kPixelBudget = 9'437'200;
    static constexpr double kReducedPixelBudget = 9'216'000;

    // The record info for the values and the area (the stored recording
    // settings give the frame rate, the codec and the scaling down), with the
    // default output device of this moment when it is known.
    static QVariantMap generateRecordingInfo(const QVariantMap &values, const RecordArea &area,
                                             std::optional<quint32> defaultOutputDevice);

    // The recorded rectangle relative to its display's top-left corner, in
    // whole units: the area cut to the display, moved, truncated and made
    // integral.
    static QRectF recordAreaInView(const QRectF &displayBounds, const QRectF &areaBounds);
    static bool shouldReduceResolution(const QSizeF &mainScreenSize, qreal scale);
    // The movie's pixel size for an area of `areaSize` points.
    static QSize outputSize(const QSizeF &areaSize, bool scaleDown, qreal scale, const QList<QSize> &modes, bool reduceResolution);
    // A size within the pixel budget: `size` itself when it is within it;
    // else scaled, keeping its aspect, to the pixel count of the largest mode
    // below both the budget and the size (the budget when none is). Both
    // sides even, as 4:2:0 pictures need them.
    static QSize outputSizeFromDisplayModes(const QList<QSize> &modes, const QSizeF &size, double budget);

    // The screen stream and the movie's video track a recording's setup asks
    // for, over the displays as they are. The track: the output size and
    // frame rate, the codec, no B-frames, a key frame every second, on the
    // graphics hardware where there is one.
    struct ScreenSettings
    {
        platform::ScreenStreamSettings stream;
        platform::VideoTrackSettings track;
    };
    static ScreenSettings screenSettings(const RecordingSetup &setup, const QList<platform::Display> &displays);
    // The speed libx264 encodes recordings at: of those measured, the one that
    // keeps most frames of a 1920 × 1080 area at 30 frames a second on two
    // busy cores, at no more CPU than ffmpeg's (bench/ScreenRecordingBench.cpp).
    inline static const QString kRecordingPreset = QStringLiteral("ultrafast");
    // A rectangle relative to a display's top-left corner (y down) in the
    // global y-up points of the display's frame.
    static QRectF globalArea(const QRectF &inView, const QRectF &displayFrame);
};
