/*
 * Finds what lies behind the desktop's windows by asking three sources in turn: GNOME's settings,
 * Xfce's settings, then the pixmap that the X root window names. The first to yield a background
 * wins; a helper answers nullopt to pass the question on. Settings are read by running the
 * desktop's command-line tool and waiting for it, so a call blocks meanwhile. When no source
 * answers, the result is a default DesktopBackground.
 */
#include "platform/capture/DesktopBackground.h"

#include "CaptureLog.h"
#include "XcbConnection.h"
#include "XcbImageReader.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

#include <optional>

namespace platform {

namespace {

// Limits each wait, not the whole call: a tool that hangs costs this long before the kill, and at
// most as long again while it ends.
constexpr int kToolTimeoutMs = 3000;
const QString kGnomeSchema = QStringLiteral("org.gnome.desktop.background");

// What a settings tool printed for its arguments; empty when it is missing or failed.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    // The wait also fails when the program could not be started, so a missing tool takes the same
    // way out as one that hangs, crashes or exits with an error code.
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(kToolTimeoutMs);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// A GVariant string as gsettings prints it: 'text'.
QString gnomeSetting(const QString &key)
{
    QString value = runTool(QStringLiteral("gsettings"), { QStringLiteral("get"), kGnomeSchema, key });
    // A lone quote both starts and ends the value, hence the size check before two characters are
    // cut. A quoted 'zoom' has six characters and keeps the middle four.
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The variable can hold several names separated by colons: "ubuntu:GNOME" matches GNOME, in upper
// or lower case.
bool desktopIs(const QString &name)
{
    const QString current = QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_CURRENT_DESKTOP"));
    return current.split(u':').contains(name, Qt::CaseInsensitive);
}

QString localPath(const QString &uriOrPath)
{
    const QUrl url(uriOrPath);
    return url.isLocalFile() ? url.toLocalFile() : uriOrPath;
}

std::optional<DesktopBackground> gnomeBackground(bool darkStyle)
{
    if (!desktopIs(QStringLiteral("GNOME")))
        return std::nullopt;
    // An empty answer for the dark picture, be it unset or a failed read, falls through to the
    // ordinary picture.
    QString uri = darkStyle ? gnomeSetting(QStringLiteral("picture-uri-dark")) : QString();
    if (uri.isEmpty())
        uri = gnomeSetting(QStringLiteral("picture-uri"));
    DesktopBackground background;
    const QColor colour(gnomeSetting(QStringLiteral("primary-color")));
    if (colour.isValid())
        background.colour = colour;
    background.scaling = DesktopBackground::scalingOfGnomeOption(gnomeSetting(QStringLiteral("picture-options")));
    background.image = QImage(localPath(uri));
    // A valid colour is enough for a background without a picture; only when both are lacking is
    // the next source asked.
    if (background.image.isNull() && !colour.isValid())
        return std::nullopt;
    background.source = QStringLiteral("gsettings");
    return background;
}

std::optional<DesktopBackground> xfceBackground(const QString &outputName)
{
    // The output's name is part of the property path below, so without it there is nothing to look
    // up.
    if (!desktopIs(QStringLiteral("XFCE")) || outputName.isEmpty())
        return std::nullopt;
    const QString base = QStringLiteral("/backdrop/screen0/monitor%1/workspace0/").arg(outputName);
    const auto property = [&base](const QString &name) {
        return runTool(QStringLiteral("xfconf-query"), { QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"), base + name });
    };
    DesktopBackground background;
    // No colour is read here, so a picture that does not load passes the question on to the next
    // source.
    background.image = QImage(property(QStringLiteral("last-image")));
    if (background.image.isNull())
        return std::nullopt;
    // toInt() gives 0 for text that is no number, and 0 is also the style for no picture. The flag
    // keeps a failed read apart from a real 0 and lets it end in Fill.
    bool known = false;
    const int style = property(QStringLiteral("image-style")).toInt(&known);
    background.scaling = known ? DesktopBackground::scalingOfXfceStyle(style) : int(DesktopBackground::Fill);
    background.source = QStringLiteral("xfconf");
    return background;
}

std::optional<DesktopBackground> rootPixmapBackground(const QRect &pixels)
{
    const std::unique_ptr<XcbConnection> connection = XcbConnection::connect();
    if (connection->check(QStringLiteral("desktop background")))
        return std::nullopt;
    const QList<quint32> pixmap = connection->property32(connection->root(), connection->atom("_XROOTPMAP_ID"), XCB_ATOM_PIXMAP);
    if (pixmap.isEmpty() || pixmap.first() == 0)
        return std::nullopt;
    xcb_connection_t *c = connection->get();
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap.first()), nullptr));
    if (!geometry)
        return std::nullopt;
    // The pixmap need not cover the display. For a display 1920 wide at x 1920 and a pixmap 2560
    // wide, only the 640 columns from 1920 on are read; with no overlap there is no background.
    const QRect area = pixels.intersected(QRect(0, 0, geometry->width, geometry->height));
    if (area.isEmpty())
        return std::nullopt;
    XcbImageReader reader(*connection);
    Result<QImage> image = reader.read(pixmap.first(), area, geometry->depth);
    if (!image)
        return std::nullopt;
    DesktopBackground background;
    background.image = image->convertToFormat(QImage::Format_RGB32);
    // The image is already cut to the part under this display, so it is to fill the display as a
    // whole.
    background.scaling = DesktopBackground::Stretch;
    background.source = QStringLiteral("root pixmap");
    return background;
}

} // namespace

DesktopBackground DesktopBackground::forDisplay(const QRect &pixels, const QString &outputName, bool darkStyle)
{
    if (std::optional<DesktopBackground> gnome = gnomeBackground(darkStyle))
        return *gnome;
    if (std::optional<DesktopBackground> xfce = xfceBackground(outputName))
        return *xfce;
    if (std::optional<DesktopBackground> root = rootPixmapBackground(pixels))
        return *root;
    // Static, so the message is logged once in the program's life, however many displays or calls
    // find nothing.
    static bool told = false;
    if (!told) {
        told = true;
        qCInfo(lcCapture) << "the desktop tells no background picture; the covers are black";
    }
    return {};
}

// Any word not listed, including the empty string of a failed read, ends in Fill.
int DesktopBackground::scalingOfGnomeOption(const QString &option)
{
    if (option == u"none")
        return None;
    if (option == u"wallpaper")
        return Tile;
    if (option == u"centered")
        return Centre;
    if (option == u"scaled")
        return Fit;
    if (option == u"stretched")
        return Stretch;
    return Fill; // "zoom", and "spanned" on one display
}

int DesktopBackground::scalingOfXfceStyle(int style)
{
    switch (style) {
    case 0:
        return None;
    case 1:
        return Centre;
    case 2:
        return Tile;
    case 3:
        return Stretch;
    case 4:
        return Fit;
    default:
        return Fill; // 5 zoomed, 6 spanning
    }
}

} // namespace platform
