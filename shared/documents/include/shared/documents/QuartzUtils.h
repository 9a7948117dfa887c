#pragma once

#include "platform/graphics/Pattern.h"

#include <QImage>
#include <QString>

// Image and pattern helpers of the documents and the canvas: decoding a file
// whole or as a thumbnail, and the named images and tiling patterns of the
// program's bundle, each made once and kept for the life of the process.
// Images are values, so nothing here is released by the caller. Safe to call
// from any thread.

// The first image of the file at full size, pixels as stored (no
// orientation applied); a null image when the file cannot be read as one.
QImage CreateCGImageFromFile(const QString &path);

// The first image of the file reduced so that its longer side is at most
// `maxPixelSize` (smaller images come back as they are); a null image when
// the file cannot be read as one.
QImage CreateCGImageWithPathAndSize(const QString &path, int maxPixelSize);

// The bundle image resource of that file name ("Checker.png"), or the image
// at an absolute path, read on first use. A resource the bundle lacks is a
// fault of the installation: it is logged with its name and answered as a
// null image.
QImage GetCGImageNamed(const QString &name);

// The pattern that tiles GetCGImageNamed(name) at one unit per pixel; a null
// pattern when the image is missing.
platform::Pattern GetCGPatternNamed(const QString &name);

// A new pattern that tiles the image at one unit per pixel.
platform::Pattern CreatePatternColor(const QImage &image);
