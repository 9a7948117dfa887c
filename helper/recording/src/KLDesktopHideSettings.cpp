/*
 * Keeps the choices for covering the desktop in KLUserDefaults: whether to cover it, with what,
 * and in which colours. Each getter reads the store anew and falls back to a default where nothing
 * is stored. Colours are stored as text, written through textOf and read back through colorOfText.
 */
#include "helper/recording/KLDesktopHideSettings.h"

#include "RecordingLog.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/ColorStringConvertor.h"

namespace {

QString textOf(const QColor &color)
{
    // A colour that platform::Color cannot take is written as a default-made Color, so there is
    // text in any case.
    return ColorStringConvertor::stringValue(platform::Color::fromQColor(color).value_or(platform::Color {}));
}

// Falls back silently when nothing is stored, but with a warning when something is stored that is
// not a colour.
QColor storedColor(const QString &key, const QColor &registered)
{
    const QVariant stored = KLUserDefaults::objectForKey(key);
    if (!stored.isValid())
        return registered;
    if (std::optional<QColor> color = KLDesktopHideSettings::colorOfText(stored))
        return *color;
    qCWarning(lcRecording) << "the colour stored under" << key << "cannot be read; the covers use" << registered.name();
    return registered;
}

QVariant storedValue(const QString &key, const QVariant &registered)
{
    const QVariant stored = KLUserDefaults::objectForKey(key);
    // Only a missing value is replaced; a stored false or 0 is valid and stands.
    return stored.isValid() ? stored : registered;
}

} // namespace

// These values repeat the fallbacks in the getters below, so a change to one needs the same change
// to the other. The image path has no default here.
QVariantMap KLDesktopHideSettings::registeredDefaults()
{
    return {
        { kShouldHideDesktopKey, false },
        { kDrawingMatrixKey, qint64(DesktopPicture) },
        { kImageScalingKey, qint64(1) },
        { kImageFillColorKey, textOf(Qt::black) },
        { kFillingColorKey, textOf(Qt::white) },
    };
}

bool KLDesktopHideSettings::shouldHideDesktop()
{
    return storedValue(kShouldHideDesktopKey, false).toBool();
}

int KLDesktopHideSettings::drawingMatrix()
{
    // The number is not checked against the known choices; KLDesktopCovers::configure ignores
    // those it does not know.
    return int(storedValue(kDrawingMatrixKey, qint64(DesktopPicture)).toLongLong());
}

QString KLDesktopHideSettings::imagePath()
{
    return KLUserDefaults::stringForKey(kImagePathKey);
}

int KLDesktopHideSettings::imageScaling()
{
    return int(storedValue(kImageScalingKey, qint64(1)).toLongLong());
}

QColor KLDesktopHideSettings::imageFillColor()
{
    return storedColor(kImageFillColorKey, Qt::black);
}

QColor KLDesktopHideSettings::fillingColor()
{
    return storedColor(kFillingColorKey, Qt::white);
}

void KLDesktopHideSettings::setColor(const QColor &color, const QString &key)
{
    KLUserDefaults::setObject(textOf(color), key);
}

bool KLDesktopHideSettings::hasColor(const QString &key)
{
    // Tells that something is stored, not that it can be read: a stored number 5 gives true here,
    // while the getter for that key returns its default.
    return KLUserDefaults::objectForKey(key).isValid();
}

std::optional<QColor> KLDesktopHideSettings::colorOfText(const QVariant &stored)
{
    // A number would convert to text without complaint, so the type is tested before toString.
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const std::optional<platform::Color> color = ColorStringConvertor::colorWithString(stored.toString());
    if (!color)
        return std::nullopt;
    const QColor drawn = color->toQColor();
    return drawn.isValid() ? std::optional<QColor>(drawn) : std::nullopt;
}
