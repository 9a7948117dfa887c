#pragma once

#include "platform/camera/Cameras.h"

#include <QSize>
#include <QString>

#include <optional>

// The largest picture an H.264 profile level allows ("H264_Main_3_1" …); an
// empty size for a level not known, so that no format qualifies.
QSize maxResolutionForProfileLevel(const QString &profileLevel);

// The webcam format to record in: the largest (by height or by width) of the
// formats of heights 480, 720, 1080 and 1088 that fit the profile level
// (1920 × 1088 without one) and reach minFps; the later of two that tie.
// None when no format qualifies.
std::optional<qsizetype> highFrameRateFormatForProfile(const QList<platform::CameraFormat> &formats,
                                                       const QString &profileLevel, int minFps);
