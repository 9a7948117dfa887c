/*
 * Works out placement geometry, text measures, system facts and recording paths, keeping no
 * results between calls. The Aspect functions ask isScalable() before they divide, take a scale or
 * size from the private helpers, and place it with centredFloored() or rectCenteredInRect().
 * Questions about bundles, images, screens and processes go to the platform classes, and a failure
 * comes back as an empty, zero or false result. The recording paths build on
 * newTempDocumentPath(), which touches the disk only when asked to create.
 */
#include "shared/utilities/KLUtilities.h"

#include "QFBundle/BundleServices.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/MediumDateFormat.h"
#include "platform/graphics/ColorSpace.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/ImageIO.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/RunningPrograms.h"
#include "platform/system/ScreenFacts.h"
#include "shared/appservices/KLAppInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcUtilities, "pixmosa.shared.utilities")

using platform::AffineTransform;

namespace {

qreal floorSingle(qreal value)
{
    // Single precision absorbs tiny errors of the double arithmetic: 99.99999999 becomes 100
    // before rounding down, where a plain floor would give 99.
    return static_cast<qreal>(std::floor(static_cast<float>(value)));
}

const QSizeF kZeroSize(0.0, 0.0);

bool isScalable(QSizeF size)
{
    // NaN fails the comparisons and infinity the finite tests, so callers can divide by either
    // side afterwards.
    return size.width() > 0.0 && size.height() > 0.0 && std::isfinite(size.width()) && std::isfinite(size.height());
}

QRectF zeroRectAt(const QRectF &bounds)
{
    return { bounds.x(), bounds.y(), 0.0, 0.0 };
}

QRectF centredFloored(QSizeF size, const QRectF &bounds)
{
    // Only the margin is rounded down, before the origin is added, so a fractional origin
    // survives: a width of 50 in bounds 101 wide at 0.5 gives 25 + 0.5. The size is passed on as
    // it came.
    return { floorSingle((bounds.width() - size.width()) * 0.5) + bounds.x(),
             floorSingle((bounds.height() - size.height()) * 0.5) + bounds.y(), size.width(), size.height() };
}

// Tries the width first and falls back to the height: 100 × 200 in 100 × 100 starts at scale 1,
// would be 200 high, and ends at 0.5. The content must have passed isScalable().
qreal fitScale(QSizeF content, QSizeF bounds)
{
    qreal s = bounds.width() / content.width();
    if (content.height() * s > bounds.height())
        s = bounds.height() / content.height();
    return s;
}

// The longer side of the content takes the bounds' matching side.
QSizeF maxDimensionSize(QSizeF c, QSizeF b)
{
    // Square content takes the height. For example, 100 × 200 in 300 × 100 becomes 50 × 100.
    if (c.height() >= c.width())
        return { c.width() / c.height() * b.height(), b.height() };
    return { b.width(), c.height() / c.width() * b.width() };
}

QSizeF maxDimensionSizeCorrected(QSizeF c, QSizeF b)
{
    QSizeF size = maxDimensionSize(c, b);
    // Only the side that maxDimensionSize() derived can overflow, so that one is checked. 400 ×
    // 300 in 200 × 100 first gives 200 × 150, which is too high, and then about 133.3 × 100.
    if (c.height() >= c.width() && size.width() > b.width())
        size = { b.width(), c.height() / c.width() * b.width() };
    else if (c.height() < c.width() && size.height() > b.height())
        size = { c.width() / c.height() * b.height(), b.height() };
    return size;
}

AffineTransform scaledCentringTransform(qreal s, const QRectF &content, const QRectF &bounds)
{
    const qreal tx = (bounds.width() - content.width() * s) * 0.5 + bounds.x() - content.x();
    const qreal ty = (bounds.height() - content.height() * s) * 0.5 + bounds.y() - content.y();
    return { s, 0.0, 0.0, s, tx, ty };
}

int truncatedLength(QPointF a, QPointF b)
{
    return static_cast<int>(Linedistance(a, b));
}

} // namespace

QRectF rectCenteredInRect(QSizeF size, const QRectF &rect)
{
    // A size larger than the rect gets a negative margin and sticks out equally on both sides: 120
    // in a width of 100 starts 10 before the rect.
    return { rect.x() + (rect.width() - size.width()) * 0.5, rect.y() + (rect.height() - size.height()) * 0.5,
             size.width(), size.height() };
}

QRectF CenterRect(const QRectF &content, const QRectF &bounds)
{
    return rectCenteredInRect(content.size(), bounds);
}

QSizeF scaledSize(qreal w, qreal h, qreal target)
{
    const qreal longer = std::max(w, h);
    // Written as a negation so that a NaN longer side ends here too, instead of spreading into the
    // result.
    if (!(longer > 0.0))
        return kZeroSize;
    const qreal s = target / longer;
    return { w * s, h * s };
}

QSizeF scaledViewPortSize(QSizeF content, QSizeF viewport)
{
    // The viewport is checked as well, because its height is a divisor below.
    if (!isScalable(content) || !isScalable(viewport))
        return kZeroSize;
    const qreal w = content.width();
    const qreal h = content.height();
    // Content relatively wider than the viewport is limited by its width: 800 × 200 in 400 × 400
    // becomes 400 × 100. The min() leaves smaller content at its own size.
    if (w / h > viewport.width() / viewport.height()) {
        const qreal width = std::min(viewport.width(), w);
        return { width, h * width / w };
    }
    const qreal height = std::min(viewport.height(), h);
    return { w * height / h, height };
}

QSizeF scaleSize(QSizeF content, QSizeF target)
{
    // Comes before the scalable test, so equal sizes are answered even when they are empty. QSizeF
    // compares with a small tolerance, and returning the target gives its exact numbers.
    if (content == target)
        return target;
    if (!isScalable(content))
        return kZeroSize;
    const qreal s = std::min(target.width() / content.width(), target.height() / content.height());
    return { content.width() * s, content.height() * s };
}

QSizeF aspectFitSize(QSizeF content, QSizeF maximum)
{
    if (!isScalable(content))
        return kZeroSize;
    const qreal w = content.width();
    const qreal h = content.height();
    const qreal W = maximum.width();
    const qreal H = maximum.height();
    if (h >= w) {
        const qreal fittedWidth = w / h * H;
        // The fitted width is too large, so both sides shrink by W / fittedWidth: 100 × 200 into
        // 50 × 400 first gives 200 × 400, then 50 × 100.
        if (fittedWidth > W)
            return { W, H / fittedWidth * W };
        return { fittedWidth, H };
    }
    const qreal fittedHeight = h / w * W;
    if (fittedHeight > H)
        return { W / fittedHeight * H, H };
    return { W, fittedHeight };
}

QRectF AspectFitRect(const QRectF &content, const QRectF &bounds)
{
    if (!isScalable(content.size()))
        return zeroRectAt(bounds);
    const qreal s = fitScale(content.size(), bounds.size());
    // The size is rounded down before it is centred, so the margins belong to the final size: 3 ×
    // 2 in 100 × 100 becomes 100 × 66 with 17 above and below.
    const QSizeF size(floorSingle(content.width() * s), floorSingle(content.height() * s));
    return centredFloored(size, bounds);
}

QRectF AbsoluteAspectFitRect(const QRectF &content, const QRectF &bounds)
{
    // The result is relative to the bounds, so the zero rect lies at (0, 0) and not at the bounds'
    // origin.
    if (!isScalable(content.size()))
        return {};
    const qreal s = fitScale(content.size(), bounds.size());
    const qreal width = content.width() * s;
    const qreal height = content.height() * s;
    return { (bounds.width() - width) * 0.5, (bounds.height() - height) * 0.5, width, height };
}

QRectF AspectFitMaxDimensionToRect(const QRectF &content, const QRectF &bounds)
{
    if (!isScalable(content.size()))
        return zeroRectAt(bounds);
    return centredFloored(maxDimensionSize(content.size(), bounds.size()), bounds);
}

QRectF AspectFitMaxDimensionToRect_v2(const QRectF &content, const QRectF &bounds)
{
    if (!isScalable(content.size()))
        return zeroRectAt(bounds);
    return centredFloored(maxDimensionSizeCorrected(content.size(), bounds.size()), bounds);
}

QRectF AspectFitMaxDimensionToRect_v3(const QRectF &content, const QRectF &bounds)
{
    if (!isScalable(content.size()))
        return { content.topLeft(), kZeroSize };
    return { content.topLeft(), maxDimensionSizeCorrected(content.size(), bounds.size()) };
}

QRectF AspectFillRect(const QRectF &content, const QRectF &bounds)
{
    if (!isScalable(content.size()))
        return zeroRectAt(bounds);
    // The larger scale covers both sides, and the excess sticks out: 200 × 100 over 100 × 100
    // keeps scale 1 and starts 50 to the left.
    const qreal s = std::max(bounds.width() / content.width(), bounds.height() / content.height());
    return rectCenteredInRect(content.size() * s, bounds);
}

AffineTransform AspectFitTransform(const QRectF &content, const QRectF &bounds)
{
    if (!isScalable(content.size()))
        return AffineTransform::identity();
    const qreal s = std::min(bounds.width() / content.width(), bounds.height() / content.height());
    return scaledCentringTransform(s, content, bounds);
}

AffineTransform AspectFillTransform(const QRectF &content, const QRectF &bounds)
{
    if (!isScalable(content.size()))
        return AffineTransform::identity();
    const qreal s = std::max(bounds.width() / content.width(), bounds.height() / content.height());
    return scaledCentringTransform(s, content, bounds);
}

AffineTransform CenterTransform(const QRectF &content, const QRectF &bounds)
{
    return AffineTransform::translation(
        (bounds.width() - content.width()) * 0.5 + bounds.x(), (bounds.height() - content.height()) * 0.5 + bounds.y());
}

QRectF NSUnitRect()
{
    return { -0.5, -0.5, 1.0, 1.0 };
}

QPointF IntersectionPoint(QPointF p1, QPointF p2, QPointF p3, QPointF p4)
{
    const qreal d1 = p1.x() * p2.y() - p1.y() * p2.x();
    const qreal d2 = p3.x() * p4.y() - p3.y() * p4.x();
    // The common divisor is 0 for parallel lines, and the division then gives infinity or NaN,
    // which IsvalidPoint() turns down. For (0, 0)–(2, 2) and (0, 2)–(2, 0), d1 is 0, d2 is −4 and
    // d is −8, which gives (1, 1).
    const qreal d = (p1.x() - p2.x()) * (p3.y() - p4.y()) - (p1.y() - p2.y()) * (p3.x() - p4.x());
    return { (d1 * (p3.x() - p4.x()) - (p1.x() - p2.x()) * d2) / d,
             (d1 * (p3.y() - p4.y()) - (p1.y() - p2.y()) * d2) / d };
}

bool IsvalidPoint(QPointF a, QPointF b, QPointF p)
{
    // Must come before the lengths are compared, since converting a non-finite length to int is
    // undefined.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
        return false;
    return truncatedLength(a, b) == truncatedLength(a, p) + truncatedLength(p, b);
}

qreal Linedistance(QPointF a, QPointF b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

QPointF PointIntersection(QPointF a, QPointF b, const QRectF &rect)
{
    using namespace platform::geom;
    // The corners run from top left clockwise, with maxY as the top because y grows upwards. Each
    // edge joins a corner to the next, and the modulo leads the last one back to the first for the
    // left edge.
    const QPointF corners[4] = { { minX(rect), maxY(rect) }, { maxX(rect), maxY(rect) }, { maxX(rect), minY(rect) }, { minX(rect), minY(rect) } };
    for (int i = 0; i < 4; ++i) {
        const QPointF point = IntersectionPoint(a, b, corners[i], corners[(i + 1) % 4]);
        if (IsvalidPoint(a, b, point))
            return point;
    }
    return {};
}

platform::AttributedString attributedStringValue(const QString &string)
{
    platform::TextAttributes attributes;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(11.0);
    attributes.font = font;
    attributes.foregroundColor = QColor(Qt::white);
    attributes.paragraphStyle
        = platform::ParagraphStyle { platform::TextAlignment::Center, platform::LineBreakMode::TruncatingTail };
    return platform::AttributedString(string, attributes);
}

qreal heightForAttributedStringDrawing(const platform::AttributedString &text, qreal width)
{
    return platform::TextLayout::sizeForWidth(text, width).height();
}

qreal heightForStringDrawing(const QString &string, const QFont &font, qreal width)
{
    platform::TextAttributes attributes;
    attributes.font = font;
    // Goes through the attributed version, so plain and attributed text are measured by the same
    // layout.
    return heightForAttributedStringDrawing(platform::AttributedString(string, attributes), width);
}

QString dateStringWithSystemFormat(const QDateTime &date)
{
    return dateStringWithSystemFormat(date, QLocale::system());
}

QString dateStringWithSystemFormat(const QDateTime &date, const QLocale &locale)
{
    // Converted to local time before the date is taken: 23:30 UTC is already the next day two
    // hours further east.
    return locale.toString(date.toLocalTime().date(), platform::mediumDateFormat(locale));
}

double timestampForDateString(const QString &timeText)
{
    // The time of day alone fixes no moment, so today's date is put in front of it.
    const QString text
        = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) % QLatin1Char(' ') % timeText.trimmed();
    // The fixed English locale lets "AM" and "PM" be read whatever language the user has set.
    const QDateTime parsed
        = QLocale(QStringLiteral("en_US")).toDateTime(text, QStringLiteral("yyyy-MM-dd hh:mm:ss AP"));
    if (!parsed.isValid())
        return 0.0;
    return static_cast<double>(parsed.toMSecsSinceEpoch()) / 1000.0;
}

QString AppVersionIdentifier()
{
    return platform::Bundle::mainBundle()
        .objectForInfoDictionaryKey(QStringLiteral("CFBundleShortVersionString"))
        .toString()
        .remove(QLatin1Char('.'));
}

std::optional<QString> PreferredLanguageIdentifier(const QStringList &languages)
{
    if (languages.isEmpty())
        return std::nullopt;
    const QString first = languages.first();
    // "en-US" becomes "en", while "de" stays as it is.
    return first.size() >= 3 ? first.left(2) : first;
}

std::optional<QString> PreferredLanguageIdentifier()
{
    return PreferredLanguageIdentifier(QLocale::system().uiLanguages());
}

QString UserHomeDirectory()
{
    return platform::FileUtilities::userHomeDirectory();
}

bool checkIfLocationIsValid(const QString &path)
{
    return platform::FileUtilities::isWritableByUser(path);
}

QSizeF getDimensionsForImageAtPath(const QString &path)
{
    const auto size = platform::ImageIO::readPixelSize(path);
    return size ? QSizeF(*size) : QSizeF(0.0, 0.0);
}

QImage imageRefWithName(const QString &name, const QString &type)
{
    const QString path = platform::Bundle::mainBundle().pathForResource(name, type);
    if (path.isEmpty())
        return {};
    const auto image = platform::ImageIO::read(path);
    return image ? *image : QImage();
}

bool isTargetDisplayRetina(const QString &screenName)
{
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen->name() == screenName)
            return platform::ScreenFacts::isRetina(screen->devicePixelRatio());
    }
    return false;
}

bool isDisplayRetina()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the answer is false.
    return screen && isTargetDisplayRetina(screen->name());
}

bool isMainScreenRetina()
{
    return platform::ScreenFacts::isMainScreenRetina();
}

QColorSpace CreateSystemColorSpace()
{
    return platform::displayColorSpace();
}

bool isAppleSiliconSystem()
{
    return isAppleSiliconSystem(QSysInfo::currentCpuArchitecture());
}

bool isAppleSiliconSystem(const QString &cpuArchitecture)
{
    return cpuArchitecture.startsWith(QLatin1String("arm64"));
}

bool isUIElementEnabled()
{
    return true;
}

void logMessage(const QString &message)
{
    qCInfo(lcUtilities).noquote() << message;
}

namespace {

// A name that stays inside the folder it is looked up in.
bool isPlainFolderName(const QString &name)
{
    // Callers append the name to a folder path, where a slash or ".." would lead somewhere else
    // and "." to the folder itself.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/'));
}

// Lets callers tell a missing value by the optional alone, without a second test for empty text.
std::optional<QString> unlessEmpty(const QString &value)
{
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QString> applicationVersion(const QString &applicationName)
{
    if (!isPlainFolderName(applicationName))
        return std::nullopt;
    // absolutePath() is the folder that holds the bundle: for "/opt/suite/App" it is "/opt/suite",
    // where the sibling programs are looked up.
    const QFileInfo mainBundle(platform::Bundle::mainBundle().bundlePath());
    const auto bundle
        = platform::Bundle::bundleWithPath(mainBundle.absolutePath() % QLatin1Char('/') % applicationName);
    if (!bundle)
        return std::nullopt;
    return unlessEmpty(BundleServices::applicationVersion(*bundle));
}

bool isApplicationRunning(const QString &bundleIdentifier)
{
    // Otherwise a running bundle whose identifier is empty would match.
    if (bundleIdentifier.isEmpty())
        return false;
    const QStringList bundlePaths = platform::RunningPrograms().runningBundlePaths();
    return std::any_of(bundlePaths.cbegin(), bundlePaths.cend(),
                       [&](const QString &path) { return platform::Bundle(path).bundleIdentifier() == bundleIdentifier; });
}

std::optional<QString> CreateApplicationBundleIDFromPSN(qint64 pid)
{
    const std::optional<QString> bundlePath = platform::RunningPrograms().bundlePathForProcess(pid);
    if (!bundlePath)
        return std::nullopt;
    const auto bundle = platform::Bundle::bundleWithPath(*bundlePath);
    if (!bundle)
        return std::nullopt;
    return unlessEmpty(bundle->bundleIdentifier());
}

QString newTempDocumentPath(const QString &libraryLocation, const QString &documentExtension, bool create)
{
    const QString path = libraryLocation % QLatin1Char('/') % kTempFolderName % QLatin1Char('/') % kTempDocumentName
        % QLatin1Char('.') % documentExtension;
    // The document is itself a folder, so the whole path is created, extension included. Anything
    // already there, even a plain file, is left untouched.
    if (create && !QFileInfo::exists(path)) {
        if (const platform::Error error = platform::FileUtilities::createDirectory(path))
            qCWarning(lcUtilities) << "Could not create the recording folder" << path << error.localizedDescription();
    }
    return path;
}

QString recordDocumentPath(const QString &libraryLocation, const QString &documentExtension)
{
    return newTempDocumentPath(libraryLocation, documentExtension, false);
}

QString recordFilePath(const QString &libraryLocation, const QString &documentExtension)
{
    // With "/lib" and "ext" this gives "/lib/Temp/TEMP.ext/Original/TEMP.mov"; nothing is created
    // on the way.
    return movieTempDocumentPath(recordDocumentPath(libraryLocation, documentExtension));
}

QString newTempDocumentPath(bool create)
{
    return newTempDocumentPath(KLAppInfo::defaultPackageLocation(), KLAppInfo::appExtension(), create);
}

QString recordDocumentPath()
{
    return newTempDocumentPath(false);
}

QString recordFilePath()
{
    return movieTempDocumentPath(recordDocumentPath());
}

QString movieTempDocumentPath(const QString &documentPath)
{
    return documentPath % QLatin1Char('/') % kOriginalFolderName % QLatin1Char('/') % kTempDocumentName
        % QStringLiteral(".mov");
}
