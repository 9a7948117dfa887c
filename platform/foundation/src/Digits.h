#pragma once

#include <QChar>

namespace platform {

// An ASCII decimal digit (QChar::isDigit() also takes the digits of other
// scripts, which none of these texts may use).
inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace platform
