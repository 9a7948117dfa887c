#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/AttributedString.h"

#include <QColorSpace>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

// App-wide free functions shared by both programs: geometry for fitting,
// filling and centring content, line intersections, text measurement, date
// texts, facts about the system and its screens, and the paths of the
// temporary recording document. All are stateless.
//
// Rectangles are in model coordinates (origin and size, y grows upwards).
// "content" is what is placed, "bounds" (W × H at X, Y) where it is placed.
// "Floored" means: converted to single precision, rounded down, converted back.
//
// Degenerate input: a content size with a zero or negative side cannot be
// scaled; every fitting function then answers the zero size (or the zero
// rect at the bounds' origin, or the identity transform) instead of a
// non-finite result.

// --- Sizes and rectangles ---------------------------------------------------

// A rect of `size` centred in `rect`, not rounded.
QRectF rectCenteredInRect(QSizeF size, const QRectF &rect);
// The content's size centred in bounds, not rounded.
QRectF CenterRect(const QRectF &content, const QRectF &bounds);
// (w, h) scaled so that its longer side becomes `target`.
QSizeF scaledSize(qreal w, qreal h, qreal target);
// Fits content into the viewport without enlarging it.
QSizeF scaledViewPortSize(QSizeF content, QSizeF viewport);
// The target when both are equal, else content scaled by min(W/w, H/h) (may enlarge).
QSizeF scaleSize(QSizeF content, QSizeF target);
// Fits content into maximum, keeping its aspect; one side equals the maximum's.
QSizeF aspectFitSize(QSizeF content, QSizeF maximum);
// Fits and centres content in bounds, floored.
QRectF AspectFitRect(const QRectF &content, const QRectF &bounds);
// Like AspectFitRect but unrounded and relative to the bounds' own origin.
QRectF AbsoluteAspectFitRect(const QRectF &content, const QRectF &bounds);
// Sizes content by its longer side to the bounds' matching side (the other
// side may overflow) and centres it, floored.
QRectF AspectFitMaxDimensionToRect(const QRectF &content, const QRectF &bounds);
// As above, then corrects an overflowing side; centred, floored.
QRectF AspectFitMaxDimensionToRect_v2(const QRectF &content, const QRectF &bounds);
// The size of _v2 at the content's own origin, unrounded.
QRectF AspectFitMaxDimensionToRect_v3(const QRectF &content, const QRectF &bounds);
// Scales content by max(W/w, H/h) and centres it, unrounded.
QRectF AspectFillRect(const QRectF &content, const QRectF &bounds);
// Scale by min(W/w, H/h) and centre; maps the content rect into bounds.
platform::AffineTransform AspectFitTransform(const QRectF &content, const QRectF &bounds);
// Scale by max(W/w, H/h) and centre.
platform::AffineTransform AspectFillTransform(const QRectF &content, const QRectF &bounds);
// Translation by ((W − w)/2 + X, (H − h)/2 + Y); the content's origin is not used.
platform::AffineTransform CenterTransform(const QRectF &content, const QRectF &bounds);
// The unit square centred on the origin: (−0.5, −0.5, 1, 1).
QRectF NSUnitRect();

// --- Lines and points -------------------------------------------------------

// Intersection of the infinite lines p1–p2 and p3–p4; non-finite for parallel lines.
QPointF IntersectionPoint(QPointF p1, QPointF p2, QPointF p3, QPointF p4);
// Whether p is finite and lies on the segment a–b in whole units.
bool IsvalidPoint(QPointF a, QPointF b, QPointF p);
qreal Linedistance(QPointF a, QPointF b);
// Where segment a–b crosses the rect's border (top, right, bottom, left edge
// tried in that order); (0, 0) when it does not.
QPointF PointIntersection(QPointF a, QPointF b, const QRectF &rect);

// --- Text -------------------------------------------------------------------

// The string in the 11-point system font, white, centred, truncated at its
// tail when it does not fit.
platform::AttributedString attributedStringValue(const QString &string);
// Height of the text laid out at `width` with unlimited height and no padding;
// 0 for empty text or a width that is not positive.
qreal heightForAttributedStringDrawing(const platform::AttributedString &text, qreal width);
qreal heightForStringDrawing(const QString &string, const QFont &font, qreal width);
// The local date in the user's medium date style, no time: the month's
// abbreviated name, the day and the year in the order of the locale
// ("Dec 17, 2026"; see platform::mediumDateFormat).
QString dateStringWithSystemFormat(const QDateTime &date);
// The same in a given locale (what the above uses with the system's).
QString dateStringWithSystemFormat(const QDateTime &date, const QLocale &locale);
// Seconds since 1970 of today (local time) at the given "hh:mm:ss AM" time of
// day, fractions kept; 0 when the text cannot be read.
double timestampForDateString(const QString &timeText);

// --- System and screens -----------------------------------------------------

// The main bundle's "CFBundleShortVersionString" with every "." removed ("2.3.1" → "231").
QString AppVersionIdentifier();
// The first preferred UI language cut to two letters when longer; empty when none.
std::optional<QString> PreferredLanguageIdentifier();
// The same rule applied to a given language list (what the above uses).
std::optional<QString> PreferredLanguageIdentifier(const QStringList &languages);
// The current user's home folder from the user database (falls back to $HOME).
QString UserHomeDirectory();
// Whether the current user may write at the path.
bool checkIfLocationIsValid(const QString &path);
// Pixel size of the first image in the file; (0, 0) when it cannot be read.
QSizeF getDimensionsForImageAtPath(const QString &path);
// The first image of the main bundle's resource `name`.`type`; null when it
// is missing or unreadable.
QImage imageRefWithName(const QString &name, const QString &type);
// Whether the screen of that name has a scale factor of 2 or more.
bool isTargetDisplayRetina(const QString &screenName);
bool isDisplayRetina();
bool isMainScreenRetina();
// The colour space of the main display, for the caller to keep: sRGB, the
// drawing layer's (see platform::displayColorSpace).
QColorSpace CreateSystemColorSpace();
// True on a 64-bit ARM processor (QSysInfo's architecture name "arm64"),
// false on x86 and others.
bool isAppleSiliconSystem();
bool isAppleSiliconSystem(const QString &cpuArchitecture);
// Whether the application may drive other applications' interfaces: always
// true on X11, which has no per-application trust.
bool isUIElementEnabled();
// Writes one diagnostic line to the console; no file is written.
void logMessage(const QString &message);

// --- Installed and running programs -------------------------------------------
//
// The suite's programs are known by their bundles (see platform::Bundle): the
// installed programs are the bundle folders beside the main bundle, the running
// ones those of the current user's processes.

// "CFBundleShortVersionString" of the installed program of that name; absent when
// no such program is installed, it names no version, or the name is not a plain
// folder name.
std::optional<QString> applicationVersion(const QString &applicationName);
// Whether a process of the current user runs a program with that bundle identifier.
bool isApplicationRunning(const QString &bundleIdentifier);
// The bundle identifier of the program the process runs; absent when the process
// cannot be read, its program has no bundle, or the bundle names no identifier.
std::optional<QString> CreateApplicationBundleIDFromPSN(qint64 pid);

// --- Temporary recording document -------------------------------------------

inline const QString kTempFolderName = QStringLiteral("Temp");
inline const QString kTempDocumentName = QStringLiteral("TEMP");
inline const QString kOriginalFolderName = QStringLiteral("Original");

// "<libraryLocation>/Temp/TEMP.<extension>"; with create, the folder is made
// (with intermediate folders) when nothing exists there; a failure to create
// it is logged and the path returned all the same.
QString newTempDocumentPath(const QString &libraryLocation, const QString &documentExtension, bool create);
QString recordDocumentPath(const QString &libraryLocation, const QString &documentExtension);
QString recordFilePath(const QString &libraryLocation, const QString &documentExtension);
// The same under the default library location, with the document extension.
QString newTempDocumentPath(bool create);
QString recordDocumentPath();
QString recordFilePath();
// "<documentPath>/Original/TEMP.mov".
QString movieTempDocumentPath(const QString &documentPath);
