#pragma once

#include <QByteArrayView>

namespace platform {

// Whether the text is an HTTP token, as a method or a header field's name
// must be: printable ASCII without separators.
bool isHttpToken(QByteArrayView text);

} // namespace platform
