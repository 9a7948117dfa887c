#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

// A text with the attributes the program's standard titles give it; an
// attribute left empty is the text system's default.
struct KLAttributedString
{
    QString string;
    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;
    std::optional<Qt::Alignment> alignment;
};

// Stateless helpers of the export formats and of the standard titles. The
// titles of buttons are set by shared/ui's KLButtonTitle.
//
// Export format codes: 0 PNG, 1 JPEG, 2 TIFF, 3 PDF, 4 GIF, 5 BMP, 6 the
// application's own document, 7 the source format unchanged (written as PNG).
// File types are MIME types; the application's document and codes outside
// 0 to 7 answer the document extension for both.
class KLPreferenceUtility
{
public:
    KLPreferenceUtility() = delete;

    inline static const QString kVideoCodecH264 = QStringLiteral("h264");
    inline static const QString kVideoCodecJPEG = QStringLiteral("mjpeg");

    static QString getFileExtensionForType(qint32 formatCode);
    static QString getFileFormatForType(qint32 formatCode);
    // The extension and type of PNG, whatever the target.
    static QString defaultFileExtensionForExportTarget(qint32 target);
    static QString defaultFileTypeForTarget(qint32 target);
    // The settings key of an export target's format: 0 the clipboard, 1 files,
    // 2 publishing; nothing for other targets.
    static std::optional<QString> exportFormatKeyForTarget(qint32 target);
    // The encoder of a recording's compression type: H.264 for 0, Motion JPEG
    // for any other.
    static QString codecForCompressionType(qint32 compressionType);

    // System font 11, control text colour, left-aligned.
    static KLAttributedString attributedStringValueForTopBarRecordMenu(const QString &string);
    // System font 11, control text colour.
    static KLAttributedString attributedStringValueForTopBar(const QString &string);
    // System font 12.
    static KLAttributedString attributedStringValue(const QString &string);
    // System font 11, grey 0.84375.
    static KLAttributedString defaultAttributedStringValue(const QString &string);
    // System font 12, and its bold form for a selected row.
    static KLAttributedString defaultFontforOutlineView(const QString &string);
    static KLAttributedString selectionFontforOutlineView(const QString &string);
};
