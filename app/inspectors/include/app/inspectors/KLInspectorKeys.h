#pragma once

#include "shared/capturedocuments/KLFlattenRequest.h"

#include <QString>

// Names the property panels and the palette share with the rest of the
// program.

// Posted when the application quits; the panels save their settings.
inline const QString kKelvanoQuitNotification = QStringLiteral("kKelvanoQuitNotification");
// Posted when the lock state of an annotation changed (no user information).
inline const QString kKLAnnotationUpdateLockNotification = QStringLiteral("KLAnnotationUpdateLockNotification");
inline const QString kEffectAnnotationSelectionChangedNotification
    = QStringLiteral("Effect_Annotation_selection_changed");
// Asks the palette for the select tool without an engine action, with one,
// or for the tool under kActivateToolActionType.
inline const QString kActivateSelectToolNotification = QStringLiteral("ActivateSelectNotification");
inline const QString kActivateSelectToolActionNotification = QStringLiteral("ActivateSelectToolActionNotification");
inline const QString kActivateToolActionNotification = QStringLiteral("ActivateToolActionNotification");
inline const QString kActivateToolActionType = QStringLiteral("ActivateToolActionType");
// Posted by the shape panel with the side count of the next regular polygon.
inline const QString kKLPolygonSideDidUpdateNotification = QStringLiteral("KLPolygonSideDidUpdateNotification");
inline const QString kPolygonSides = QStringLiteral("mPolygonSides");

// The sections of a panel's defaults.
inline const QString kProperties = QStringLiteral("kProperties");
inline const QString kShadowProperty = QStringLiteral("kShadowProperty");
// The shadow dictionary's on/off entry of the common panel.
inline const QString kCommonShadowCheck = QStringLiteral("shadowCheck");

// The numbering style (digits, small or capital letters) of the number tool.
inline const QString kNumberingStyle = QStringLiteral("kNumberingStyle");
// The callout type of the callout tools.
inline const QString kCalloutKey = QStringLiteral("kCalloutKey");
// The opacity of the area selection's outline.
inline const QString kOpacityKey = QStringLiteral("kOpacityKey");
// The colour shown around the crop shape.
inline const QString kCropBackgroundColorKey = QStringLiteral("kCropBackgroundColorKey");
