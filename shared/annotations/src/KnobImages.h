#pragma once

#include <QString>

// The bundle images of the knobs annotations draw.
inline const QString kSelKnobImage = QStringLiteral("SelKnob");
inline const QString kControlKnobImage = QStringLiteral("Control_Knob");
inline const QString kLockImage = QStringLiteral("Lock");
