#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>

// The stored choices of the covers that hide the desktop while a screen is
// recorded, as the record controller, the covers and the recording
// assistant all read them: whether to hide it, what the covers show
// ("DesktopDrawingMatrix": 0 the desktop's picture, 1 a chosen image, 2 a
// plain colour), the image with its scaling and the two colours. The
// colours are stored as ColorStringConvertor's text ("1 1 1 1"); a value
// that does not read as a colour counts as the registered one (black
// around the image, white as the plain colour), and is logged.
class KLDesktopHideSettings
{
public:
    inline static const QString kShouldHideDesktopKey = QStringLiteral("ShouldHideDesktopWhileRecording");
    inline static const QString kDrawingMatrixKey = QStringLiteral("DesktopDrawingMatrix");
    inline static const QString kImagePathKey = QStringLiteral("CustomDesktopImagePath");
    inline static const QString kImageScalingKey = QStringLiteral("CustomDesktopImageScaling");
    inline static const QString kImageFillColorKey = QStringLiteral("CustomDesktopImageFillColor");
    inline static const QString kFillingColorKey = QStringLiteral("CustomDesktopFillingColor");

    enum Mode { DesktopPicture = 0,
                ChosenImage = 1,
                PlainColour = 2 };

    KLDesktopHideSettings() = delete;

    static QVariantMap registeredDefaults();

    static bool shouldHideDesktop();
    static int drawingMatrix();
    static QString imagePath();
    static int imageScaling();
    static QColor imageFillColor();
    static QColor fillingColor();
    // Stores the colour in its text form under kImageFillColorKey or kFillingColorKey.
    static void setColor(const QColor &color, const QString &key);
    // Whether a colour is stored under the key, readable or not.
    static bool hasColor(const QString &key);

    // The colour of a stored text; nothing for an unreadable one.
    static std::optional<QColor> colorOfText(const QVariant &stored);
};
