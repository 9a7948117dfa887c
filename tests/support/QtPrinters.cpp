/*
 * Shows Qt values as readable text in GoogleTest's messages. GoogleTest finds a PrintTo() by the
 * namespace of its argument, so the overloads stand in the global namespace beside Qt's types.
 * Each passes its value to one template, which uses the type's QDebug output.
 */
#include "testsupport/QtPrinters.h"

#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUrl>

#include <ostream>

namespace {

// The template is local to this file, so a further type needs its own overload below and a
// declaration that the tests can see.
template<typename T>
void printAsDebugText(const T &value, std::ostream *out)
{
    QString text;
    // The QDebug object is gone at the end of this statement, so the text is complete when it is
    // read. Without nospace() a blank could follow the value.
    QDebug(&text).nospace() << value;
    *out << text.toStdString();
}

} // namespace

// QDebug puts strings in quotes and escapes control characters, so blanks at the ends and newlines
// can be seen.
void PrintTo(const QString &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QByteArray &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QVariant &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QVariantMap &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QPoint &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QPointF &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QSize &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QSizeF &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QRect &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QRectF &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QColor &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QDate &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QDateTime &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QImage &value, std::ostream *out) { printAsDebugText(value, out); }
void PrintTo(const QUrl &value, std::ostream *out) { printAsDebugText(value, out); }
