#pragma once

#include <QString>

// The keys of the text of text-bearing annotations: their style records'
// flat dictionaries, their XML attributes and their copies. Part of the
// document format: the texts stand exactly as documents write them.

inline const QString kTextDisplayTypeKey = QStringLiteral("kTextDisplayTypeKey");
inline const QString kFontXRadiusKey = QStringLiteral("kFontXRadiusKey");
inline const QString kFontYRadiusKey = QStringLiteral("kFontYRadiusKey");
inline const QString kFontAlignmentKey = QStringLiteral("kFontAlignmentKey");
inline const QString kTextStyleKey = QStringLiteral("kTextStyleKey");
inline const QString kFontWeight = QStringLiteral("kFontWeight");
inline const QString kFontSizeKey = QStringLiteral("kFontSizeKey");
inline const QString kTextColorKey = QStringLiteral("kTextColorKey");
inline const QString kFontNameKey = QStringLiteral("kFontNameKey");
inline const QString kTextStrokeColorKey = QStringLiteral("kTextStrokeColorKey");
inline const QString kTextStrikeColorKey = QStringLiteral("kTextStrikeColorKey");
inline const QString kTextUnderLineColorKey = QStringLiteral("kTextUnderLineColorKey");
inline const QString kTextShadowColorKey = QStringLiteral("kTextShadowColorKey");
inline const QString kTextShadowBlurkey = QStringLiteral("kTextShadowBlurkey");
inline const QString kTextShadowHorizontalOffsetKey = QStringLiteral("kTextShadowHorizontalOffsetKey");
inline const QString kTextShadowVerticalOffsetKey = QStringLiteral("kTextShadowVerticalOffsetKey");
inline const QString kTextShadowOpacityKey = QStringLiteral("kTextShadowOpacityKey");

// XML only: the text colour and the version of the text attributes.
inline const QString kText_Color = QStringLiteral("TextColor");
inline const QString kTextVersionKey = QStringLiteral("TextVersionKey");
inline const QString kTextVersionValue = QStringLiteral("2.0");

// Where the text tool's defaults stand in the per-tool defaults.
inline const QString kDefaultTextProperties = QStringLiteral("KLDefaultTextPropertiesHandler.kProperties");

// The text of an annotation in copies.
inline const QString kTextStringKey = QStringLiteral("TextStringKey");
// The tool identifier in a tool panel's properties.
inline const QString kToolActionId = QStringLiteral("kToolActionId");

// Posted by a text-bearing annotation (the sender) after its font size
// changed while it was resized; the new size, single precision, stands under
// kFontSizeKey. The property panels refresh on it.
inline const QString kAnnotationPropertyChangedFromModalNotification
    = QStringLiteral("kAnnotationPropertyChangedFromModalNotification");
