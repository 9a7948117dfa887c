/*
 * Accepts bytes from 33 to 126 that are no separators: “Content-Type” passes, while “Host:” and an
 * empty text do not.
 */
#include "HttpSyntax.h"

#include <algorithm>

namespace platform {

bool isHttpToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](char character) {
        const auto c = static_cast<unsigned char>(character);
        return c > 32 && c < 127 && !QByteArrayView("()<>@,;:\\\"/[]?={}").contains(character);
    });
}

} // namespace platform
