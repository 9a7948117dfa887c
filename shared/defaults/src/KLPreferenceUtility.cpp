#include "shared/defaults/KLPreferenceUtility.h"

#include "shared/appservices/KLAppInfo.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

struct ExportFormat
{
    const char *extension;
    const char *mimeType;
};

// Codes 0 to 7; code 6 is the application's own document.
constexpr std::array<ExportFormat, 8> kExportFormats = { {
    { "png", "image/png" },
    { "jpg", "image/jpeg" },
    { "tiff", "image/tiff" },
    { "pdf", "application/pdf" },
    { "gif", "image/gif" },
    { "bmp", "image/bmp" },
    { nullptr, nullptr },
    { "png", "image/png" },
} };

const ExportFormat *exportFormat(qint32 code)
{
    if (code < 0 || code >= qint32(kExportFormats.size()) || !kExportFormats[code].extension)
        return nullptr;
    return &kExportFormats[code];
}

QFont systemFont(double pointSize, bool bold = false)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QColor controlTextColor()
{
    return QGuiApplication::palette().color(QPalette::ButtonText);
}

} // namespace

QString KLPreferenceUtility::getFileExtensionForType(qint32 formatCode)
{
    const ExportFormat *format = exportFormat(formatCode);
    return format ? QString::fromLatin1(format->extension) : KLAppInfo::appExtension();
}

QString KLPreferenceUtility::getFileFormatForType(qint32 formatCode)
{
    const ExportFormat *format = exportFormat(formatCode);
    return format ? QString::fromLatin1(format->mimeType) : KLAppInfo::appExtension();
}

QString KLPreferenceUtility::defaultFileExtensionForExportTarget(qint32 target)
{
    Q_UNUSED(target);
    return getFileExtensionForType(0);
}

QString KLPreferenceUtility::defaultFileTypeForTarget(qint32 target)
{
    Q_UNUSED(target);
    return getFileFormatForType(0);
}

std::optional<QString> KLPreferenceUtility::exportFormatKeyForTarget(qint32 target)
{
    switch (target) {
    case 0:
        return QStringLiteral("ClipboardDefaultFileFormat");
    case 1:
        return QStringLiteral("FileFormat");
    case 2:
        return QStringLiteral("PublishDefaultFileFormat");
    default:
        return std::nullopt;
    }
}

QString KLPreferenceUtility::codecForCompressionType(qint32 compressionType)
{
    return compressionType == 0 ? kVideoCodecH264 : kVideoCodecJPEG;
}

KLAttributedString KLPreferenceUtility::attributedStringValueForTopBarRecordMenu(const QString &string)
{
    return { string, systemFont(11), controlTextColor(), Qt::AlignLeft };
}

KLAttributedString KLPreferenceUtility::attributedStringValueForTopBar(const QString &string)
{
    return { string, systemFont(11), controlTextColor(), std::nullopt };
}

KLAttributedString KLPreferenceUtility::attributedStringValue(const QString &string)
{
    return { string, systemFont(12), std::nullopt, std::nullopt };
}

KLAttributedString KLPreferenceUtility::defaultAttributedStringValue(const QString &string)
{
    return { string, systemFont(11), QColor::fromRgbF(0.84375f, 0.84375f, 0.84375f), std::nullopt };
}

KLAttributedString KLPreferenceUtility::defaultFontforOutlineView(const QString &string)
{
    return attributedStringValue(string);
}

KLAttributedString KLPreferenceUtility::selectionFontforOutlineView(const QString &string)
{
    return { string, systemFont(12, true), std::nullopt, std::nullopt };
}
