/*
 * Gathers the texts under which annotations are written to XML and held in properties
 * dictionaries, so that writers and readers share one spelling. The two vocabularies overlap but
 * are not the same: some properties have one text for both, others a different text in each.
 * Choose a constant by where the value is stored, never by the likeness of its name. As inline
 * variables they have a single definition across all sources that include them.
 */
#pragma once

#include <QString>

// The names annotation documents and properties dictionaries use. Element,
// attribute and key texts are part of the document format: files written by
// other builds must open, so they stand exactly as they are.

// The current document version; files older than it have their paths
// converted as they are read.
inline const QString kDocumentVersion = QStringLiteral("4.0");

// Elements and attributes of an annotation's XML.
inline const QString kAnnotationElement = QStringLiteral("Annotation");
// Selects which kind of object is made for an annotation element, so its value has to be a class
// name the reader knows.
inline const QString kClassNameAttribute = QStringLiteral("ClassName");
inline const QString kToolIdAttribute = QStringLiteral("ToolId");
// May stand inside the annotation's element or directly after it; KLAnnotationElementObserver
// accepts both places.
inline const QString kAnnotationPropertyElement = QStringLiteral("AnnotationProperty");
inline const QString kBezierPathElement = QStringLiteral("BezierPath");
// Here the leading "k" belongs to the element's name in the document, unlike in the neighbouring
// names.
inline const QString kPathElementsElement = QStringLiteral("kPathElements");
inline const QString kTextElement = QStringLiteral("TextElement");
inline const QString kShapeLocationAttribute = QStringLiteral("Shape_Location");
inline const QString kShapeSizeAttribute = QStringLiteral("Shape_Size");
inline const QString kShapeRotationAngleAttribute = QStringLiteral("Shape_RotationAngle");
inline const QString kLockStateAttribute = QStringLiteral("LockState");
// The dictionary counterpart, kShapeTypeKey, has a different text, so an XML attribute cannot be
// copied into a dictionary under its own name.
inline const QString kShapeTypeAttribute = QStringLiteral("Shape_Type");
inline const QString kImageFileNameAttribute = QStringLiteral("ImageFileName");

// Keys of the basic-properties dictionary that copies and creators use.
inline const QString kShapeSizeKey = QStringLiteral("Shape_Size");
// Location, size and rotation angle have the same text here as their XML attributes, so a change
// to one constant of a pair would separate the two.
inline const QString kShapeLocationKey = QStringLiteral("Shape_Location");
inline const QString kShapeRotationAngleKey = QStringLiteral("Shape_RotationAngle");
// Differs from the XML attribute: the dictionary says "kToolId", the document "ToolId". Looking up
// one with the other's constant finds nothing.
inline const QString kToolIdKey = QStringLiteral("kToolId");
inline const QString kZoomFactorPropertyKey = QStringLiteral("ZoomFactor");

// Style keys of properties dictionaries.
inline const QString kStyleKey = QStringLiteral("kStyleKey");
inline const QString kFillStyleKey = QStringLiteral("kFillStyleKey");
inline const QString kFirstColorKey = QStringLiteral("kFirstColorKey");
inline const QString kSecondColorKey = QStringLiteral("kSecondColorKey");
inline const QString kSolidColorKey = QStringLiteral("kSolidColorKey");
inline const QString kStrokeColorKey = QStringLiteral("kStrokeColorKey");
inline const QString kColorMixtureRatioKey = QStringLiteral("kColorMixtureRatioKey");
// Shares the text "CommonStyle_Angle" with the XML attribute kCommonStyleAngle, whereas the style
// keys around it have texts of their own. In one dictionary both constants would name the same
// entry.
inline const QString kCommonStyleAngleKey = QStringLiteral("CommonStyle_Angle");
inline const QString kStrokeKey = QStringLiteral("kStrokeKey");
inline const QString kStrokeWidthKey = QStringLiteral("kStrokeWidthKey");
inline const QString kStrokeStyleKey = QStringLiteral("kStrokeStyleKey");
inline const QString kShadowKey = QStringLiteral("kShadowKey");
inline const QString kShadowColorKey = QStringLiteral("kShadowColorKey");
// The lower-case "k" in "key" is part of the stored text. QString comparison is case-sensitive, so
// "kShadowBlurKey" would be a different key.
inline const QString kShadowBlurkey = QStringLiteral("kShadowBlurkey");
inline const QString kShadowHorizontalOffsetKey = QStringLiteral("kShadowHorizontalOffsetKey");
inline const QString kShadowVerticalOffsetKey = QStringLiteral("kShadowVerticalOffsetKey");
inline const QString kShadowOpacityKey = QStringLiteral("kShadowOpacityKey");
inline const QString kImageOpacityKey = QStringLiteral("kImageOpacityKey");
inline const QString kShapeTypeKey = QStringLiteral("kShapeTypeKey");
inline const QString kCalloutTailLocationKey = QStringLiteral("kCalloutTailLocationKey");
// The same text as the element kBezierPathElement, though this one names a dictionary entry.
inline const QString kBezierPathKey = QStringLiteral("BezierPath");
// Stored without the "k" prefix and "Key" suffix of most neighbours, so the text cannot be derived
// from the constant's name.
inline const QString kCornerRadiusKey = QStringLiteral("CornerRadius");
inline const QString kFillImageKey = QStringLiteral("FillImageKey");
// Both the constant and its text go without the "Key" ending.
inline const QString kFillComposite = QStringLiteral("kFillComposite");
inline const QString kBlurTypeKey = QStringLiteral("kBlurTypeKey");
inline const QString kBlurIntensityKey = QStringLiteral("kBlurIntensityKey");
// A separate entry from kSolidColorKey: a colour stored under one is not found under the other.
inline const QString kFillColorKey = QStringLiteral("kFillColorKey");
inline const QString kBasePathKey = QStringLiteral("BasePath");
inline const QString kBrushColorKey = QStringLiteral("kBrushColorKey");
inline const QString kBrushSizeKey = QStringLiteral("kBrushSizeKey");
inline const QString kSprayTypeKey = QStringLiteral("kSprayTypeKey");
inline const QString kSprayNozzleSizeKey = QStringLiteral("kSprayNozzleSizeKey");
inline const QString kSprayFlowRateKey = QStringLiteral("kSprayFlowRateKey");
inline const QString kSpraySpreadRateKey = QStringLiteral("kSpraySpreadRateKey");
inline const QString kSprayOpacityKey = QStringLiteral("kSprayOpacityKey");
inline const QString kSprayColorKey = QStringLiteral("kSprayColorKey");
inline const QString kStampTypeKey = QStringLiteral("kStampTypeKey");
inline const QString kStampColorKey = QStringLiteral("kStampColorKey");
// The other stamp keys store their constant's own name; this one stores "StampTemplateName".
inline const QString kStampTemplateNameKey = QStringLiteral("StampTemplateName");
inline const QString kPaintColorKey = QStringLiteral("kPaintColorKey");
inline const QString kPaintToleranceKey = QStringLiteral("kPaintToleranceKey");
// Spelled so in documents.
inline const QString kPaintTranformationKey = QStringLiteral("kPaintTranformationKey");

// Keys of lines and arrows, in properties dictionaries and the XML.
inline const QString kLineTypeKey = QStringLiteral("kLineTypeKey");
// Since lines and arrows use these texts in both places, changing one affects saved documents as
// well as dictionaries in memory.
inline const QString kLineColorKey = QStringLiteral("kLineColorKey");
inline const QString kLineThicknessKey = QStringLiteral("kLineThicknessKey");
inline const QString kArrowKey = QStringLiteral("kArrowKey");
inline const QString kArrowStyleKey = QStringLiteral("kArrowStyleKey");
inline const QString kDoubleEndedKey = QStringLiteral("kDoubleEndedKey");
// From here to the knot hash the texts drop the "k" and "Key" that the line and arrow keys above
// carry.
inline const QString kArrowHeadSizeKey = QStringLiteral("ArrowHeadSize");
inline const QString kKnotPointsKey = QStringLiteral("KnotPoints");
inline const QString kKnotPointHashKey = QStringLiteral("KnotPointHash");

// The knots of a smooth line.
inline const QString kKnotElement = QStringLiteral("Knot");
// Compare whole names: a prefix test for "Knot" would also match "Knots".
inline const QString kKnotsElement = QStringLiteral("Knots");
inline const QString kKnotIdentifierAttribute = QStringLiteral("Identifier");
// "Type" and "Point" are general words without a prefix, so they identify a knot's data only when
// read from a knot's element.
inline const QString kKnotTypeAttribute = QStringLiteral("Type");
inline const QString kKnotPointAttribute = QStringLiteral("Point");
inline const QString kKnotParentAttribute = QStringLiteral("ParentKnot");
inline const QString kKnotChildrenAttribute = QStringLiteral("ChildKnots");

// Files of this version kept the dash style of lines and arrows in their
// line or arrow type; their readers convert it.
inline const QString kFirstDocumentVersion = QStringLiteral("1.0");

// Style attributes of the annotation XML.
inline const QString kCommonStyleStyle = QStringLiteral("CommonStyle_Style");
inline const QString kCommonStyleFillStyle = QStringLiteral("CommonStyle_FillStyle");
inline const QString kCommonStyleFillColor = QStringLiteral("CommonStyle_FillColor");
// The extra "l" in "Startl" is part of the attribute's text; a corrected spelling would not match
// it.
inline const QString kCommonStyleStartlColor = QStringLiteral("CommonStyle_StartlColor");
inline const QString kCommonStyleEndColor = QStringLiteral("CommonStyle_EndColor");
inline const QString kCommonStyleColorStop = QStringLiteral("CommonStyle_ColorStop");
inline const QString kCommonStyleAngle = QStringLiteral("CommonStyle_Angle");
inline const QString kCommonStyleStroke = QStringLiteral("CommonStyle_Stroke");
// The stroke's width, although the text does not say so; its dictionary counterpart is
// kStrokeWidthKey.
inline const QString kCommonStyleWidth = QStringLiteral("CommonStyle_Width");
inline const QString kCommonStyleIsShadowSet = QStringLiteral("CommonStyle_IsShadowSet");
// This text and "CommonStyle_IsShadowSet" have no underscore after "Shadow", while the single
// shadow values below begin with "CommonStyle_Shadow_". A search by that prefix therefore misses
// these two.
inline const QString kCommonStyleShadowElement = QStringLiteral("CommonStyle_ShadowElement");
inline const QString kCommonStyleShadowColor = QStringLiteral("CommonStyle_Shadow_Color");
inline const QString kCommonStyleShadowBlurRadius = QStringLiteral("CommonStyle_Shadow_BlurRadius");
inline const QString kCommonStyleShadowHorizontalOffset = QStringLiteral("CommonStyle_Shadow_HorizontalOffset");
inline const QString kCommonStyleShadowVerticalOffset = QStringLiteral("CommonStyle_Shadow_VerticalOffset");
inline const QString kCommonStyleShadowOpacity = QStringLiteral("CommonStyle_Shadow_Opacity");
