#pragma once

#include <QChar>

namespace platform {

// An ASCII decimal digit. QChar::isDigit() would also take other scripts'
// digits, which format directives, numbers and version strings never hold.
inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace platform
