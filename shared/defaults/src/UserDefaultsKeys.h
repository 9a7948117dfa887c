#pragma once

#include <QString>

// Off until the user turns it on; while it is off, the first launch of a
// build gives the hot keys their alternative combinations.
inline const QString kEnableAssistiveDeviceStateKey = QStringLiteral("EnableAssistiveDeviceState");
