#pragma once

#include "shared/values/KLBuildSwitches.h"
#include "shared/values/KLInterfaceColors.h"
#include "shared/values/KLLayoutMetrics.h"
#include "shared/values/KLProductAddresses.h"
#include "shared/values/KLTimelineMetrics.h"

#include <QSizeF>
#include <QString>
#include <QtGlobal>
#include <optional>

// The suite's table of fixed values: colours and layout metrics of the
// interface, the timeline's metrics, bundle identifiers, web addresses,
// disk-space thresholds, usage-statistics settings and build switches.
// Callers name every value through KLValue; each group is kept in a part of
// its own, and the thresholds and usage-statistics settings here.
//
// Static members only; no state. Every call computes its value anew (a colour
// call returns a new colour) and derived metrics call the metrics they are
// derived from, so a change of a base value moves every value built on it.
// Safe to call from any thread, except the disk-space thresholds, which read
// the main screen and belong on the main thread.
class KLValue : public KLInterfaceColors,
                public KLLayoutMetrics,
                public KLTimelineMetrics,
                public KLProductAddresses,
                public KLBuildSwitches
{
public:
    KLValue() = delete;

    // Camera and phone capture screen.
    static double defaultExternalDeviceRecordVolumeLevel();

    // Thresholds (bytes) and usage-statistics settings.
    static double minimumDiskSpace();
    static double criticalDiskSpace();
    static double minimumDiskSpaceForImageCapture();
    // True when a main screen of this size (points) counts as large for the
    // disk-space thresholds; false without a screen.
    static bool isLargeScreen(const std::optional<QSizeF> &screenSize);
    static double minimumDiskSpace(bool largeScreen);
    static double criticalDiskSpace(bool largeScreen);
    static double countlySessionDurationEventInterval(); // seconds
    static double countlyEventsThreshold();
    static int trackingVersion();
    static bool isCountlyAnalyticsServiceOptedOut(qint64 state);
    static QString countlyAppKey();
    static QString countlyAPIKey();
};
