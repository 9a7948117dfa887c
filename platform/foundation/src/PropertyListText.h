#pragma once

#include "platform/foundation/PropertyList.h"

#include <QString>
#include <QStringView>

namespace platform {

// The one rule for text in property lists: what is read can be written. A
// form cannot write U+0000 or an unpaired surrogate, and XML cannot hold the
// other control characters (but tab, line feed and carriage return) nor
// U+FFFE and U+FFFF, which the binary form can. Writing refuses such text;
// reading replaces each such character with U+FFFD.
class PropertyListText
{
public:
    // The index of the first character `form` cannot write, or -1.
    static qsizetype firstUnwritable(QStringView text, PropertyList::Format form);
    // UTF-8 as text, a leading U+FEFF kept as the character it is (Qt's
    // decoder would drop it as a byte-order mark).
    static QString fromUtf8(QByteArrayView bytes);
    // The text with each character `form` cannot write replaced by U+FFFD.
    static QString writable(QString text, PropertyList::Format form);
    // Why `form` cannot write the text; empty when it can.
    static QString problem(QStringView text, PropertyList::Format form);
};

} // namespace platform
