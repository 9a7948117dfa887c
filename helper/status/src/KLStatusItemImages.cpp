/*
 * Chooses a picture's name by state and turns its SVG into an icon. Choosing and drawing are
 * separate: pictureForState gives a name and a template flag, and icon renders that picture at
 * several sizes. A template keeps just its shape, is filled with the text colour and gets a rim of
 * opposite lightness; other pictures are used as rendered.
 */
#include "helper/status/KLStatusItemImages.h"

#include "platform/foundation/Bundle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// Edge lengths in pixels; an icon holds one pixmap of each, so the panel can pick a near size
// instead of scaling.
constexpr int kPanelSizes[] = { 16, 22, 24, 32, 44, 48 };

// The glyph over a thin rim of the opposite lightness: the panel's colour is
// not known (a light panel may come with a dark theme's light text), and the
// glyph reads on either.
QImage withHalo(const QImage &glyph, const QColor &textColor)
{
    QImage rim(glyph.size(), QImage::Format_ARGB32_Premultiplied);
    rim.fill(Qt::transparent);
    QPainter painter(&rim);
    // The rim grows with the size: 16 / 22 is 0 and is raised to 1 pixel, 32 gives 1, and 44 and
    // 48 give 2.
    const int width = std::max(1, glyph.width() / 22);
    for (int dx = -width; dx <= width; ++dx) {
        for (int dy = -width; dy <= width; ++dy) {
            if (dx != 0 || dy != 0)
                painter.drawImage(dx, dy, glyph);
        }
    }
    // The shifted copies have built up the widened shape; SourceIn now replaces their colour and
    // keeps their coverage. The glyph itself goes on top afterwards, or the rim would hide it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(rim.rect(), textColor.lightness() < 128 ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 200));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, glyph);
    return rim;
}

QImage rendered(QSvgRenderer &renderer, int size, bool isTemplate, const QColor &textColor)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    if (!isTemplate)
        return image;
    // Only the picture's coverage counts: every pixel becomes the text colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), textColor);
    // The painter must let go of the image before withHalo reads it.
    painter.end();
    return withHalo(image, textColor);
}

} // namespace

KLStatusItemImages::Picture KLStatusItemImages::pictureForState(State state, bool buttonOn, bool darkMode)
{
    switch (state) {
    case Idle:
        // The open menu's picture brings its own blue background, so it keeps its colours and is
        // no template.
        return { buttonOn ? QStringLiteral("Status_item_icon_blue_BG") : QStringLiteral("Status_item_icon"), !buttonOn };
    case Recording:
        // On a dark panel the recording pictures are templates too.
        return { buttonOn ? QStringLiteral("statusBar_recording_blue_BG") : QStringLiteral("statusBar_recording"),
                 darkMode && !buttonOn };
    case RecordingGlow:
        // The dark glow has no variant for an open menu, so buttonOn does not count here.
        if (darkMode)
            return { QStringLiteral("statusBar_recording_glow_darkmode"), true };
        return { buttonOn ? QStringLiteral("statusBar_recording_glow_blue_BG") : QStringLiteral("statusBar_recording_glow"),
                 false };
    case Paused:
        return { buttonOn ? QStringLiteral("statusBar_pause_blue_BG") : QStringLiteral("statusBar_pause"), !buttonOn };
    }
    return {};
}

KLStatusItemImages::Picture KLStatusItemImages::recordingPicture(int phase, bool menuOpen, bool darkMode)
{
    return pictureForState(phase == 0 ? Recording : RecordingGlow, menuOpen, darkMode);
}

bool KLStatusItemImages::isDarkMode()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QIcon KLStatusItemImages::icon(const Picture &picture, const QColor &textColor)
{
    const QString path = platform::Bundle::mainBundle().pathForResource(picture.imageName, QStringLiteral("svg"));
    QSvgRenderer renderer(path);
    QIcon icon;
    // A picture that is missing or cannot be read gives a null icon.
    if (!renderer.isValid())
        return icon;
    for (const int size : kPanelSizes)
        icon.addPixmap(QPixmap::fromImage(rendered(renderer, size, picture.isTemplate, textColor)));
    return icon;
}

QIcon KLStatusItemImages::icon(const Picture &picture)
{
    return icon(picture, QGuiApplication::palette().color(QPalette::WindowText));
}
