/*
 * Strips control characters and bidirectional controls from a text and wraps it between a first
 * strong isolate (U+2068) and its closing mark (U+2069), so that its direction cannot reorder the
 * words around it.
 */
#include "platform/foundation/DisplayText.h"

namespace platform {

namespace {

bool isBidirectionalControl(QChar c)
{
    switch (c.direction()) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        // The left-to-right, right-to-left and Arabic letter marks.
        return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C);
    }
}

} // namespace

QString isolatedForDisplay(const QString &text)
{
    QString shown;
    shown.reserve(text.size() + 2);
    shown += QChar(0x2068);
    for (const QChar c : text) {
        // A U+2069 left inside would close the isolate early. Other_Control covers tabs and line
        // feeds as well.
        if (!isBidirectionalControl(c) && c.category() != QChar::Other_Control)
            shown += c;
    }
    shown += QChar(0x2069);
    return shown;
}

} // namespace platform
