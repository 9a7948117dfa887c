/*
 * Decides which code points XML 1.0 allows and resolves the name between '&' and ';' to its
 * character, for the five predefined entities and for numeric references. Zero stands for "no such
 * character", which is unambiguous because zero is itself not allowed.
 */
#include "platform/foundation/XmlCharacters.h"

#include <utility>

namespace platform {

bool isXmlCharacter(char32_t code)
{
    return code == 0x9 || code == 0xa || code == 0xd || (code >= 0x20 && code <= 0xd7ff)
        || (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
}

char32_t xmlReferencedCharacter(QByteArrayView name)
{
    static const std::pair<QByteArrayView, char32_t> kEntities[] = {
        { "lt", '<' },
        { "gt", '>' },
        { "amp", '&' },
        { "quot", '"' },
        { "apos", '\'' },
    };
    for (const auto &[entity, character] : kEntities)
        if (name == entity)
            return character;
    // Nine characters leave at most eight decimal or seven hexadecimal digits, so the code can't
    // overflow 32 bits. "#x41" gives 0x41, 'A'.
    if (name.size() < 2 || name.size() > 9 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return 0;
        code = code * (hex ? 16 : 10) + char32_t(digit);
    }
    return !digits.isEmpty() && isXmlCharacter(code) ? code : 0;
}

} // namespace platform
