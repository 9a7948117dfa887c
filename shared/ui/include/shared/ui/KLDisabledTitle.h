#pragma once

#include "platform/graphics/AttributedString.h"

#include <QFont>
#include <QString>

// The title a disabled control of ours shows: grey (88/255) in the font
// given, cut with an ellipsis at the tail, aligned as given.
platform::AttributedString disabledControlTitle(const QString &title, const QFont &font,
                                                platform::TextAlignment alignment = platform::TextAlignment::Natural);
