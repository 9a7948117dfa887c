#pragma once

#include <QString>

namespace platform {

// A text from outside (a device's name, say) made safe to show inside other
// text: its bidirectional controls (embeddings, overrides, isolates and the
// direction marks) and control characters are dropped, and the rest is
// isolated (U+2068 … U+2069), so that it can neither reorder nor hide what
// stands around it nor be shown in an order other than its own.
QString isolatedForDisplay(const QString &text);

} // namespace platform
