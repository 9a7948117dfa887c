#pragma once

#include <QByteArrayView>

namespace platform {

// Whether code is a character XML 1.0 allows in a document.
bool isXmlCharacter(char32_t code);

// The character a reference between '&' and ';' stands for ("amp", "#60",
// "#x3C"): one of the five predefined entities or a character reference to a
// character XML allows; 0 for anything else.
char32_t xmlReferencedCharacter(QByteArrayView name);

} // namespace platform
