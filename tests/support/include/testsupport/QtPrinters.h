#pragma once

// Qt values as text in the messages of failing assertions, as qDebug() writes
// them ("QPointF(1,2)"; an image by its size and format), where Google Test
// would print their bytes. It finds
// these functions by the argument's type; every source of a test program
// includes this header first (pixmosa_test() gives it the TESTS precompiled
// header), so that all of them print a type the same way.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <iosfwd>

class QColor;
class QDate;
class QDateTime;
class QImage;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QUrl;

void PrintTo(const QString &value, std::ostream *out);
void PrintTo(const QByteArray &value, std::ostream *out);
void PrintTo(const QVariant &value, std::ostream *out);
void PrintTo(const QVariantMap &value, std::ostream *out);
void PrintTo(const QPoint &value, std::ostream *out);
void PrintTo(const QPointF &value, std::ostream *out);
void PrintTo(const QSize &value, std::ostream *out);
void PrintTo(const QSizeF &value, std::ostream *out);
void PrintTo(const QRect &value, std::ostream *out);
void PrintTo(const QRectF &value, std::ostream *out);
void PrintTo(const QColor &value, std::ostream *out);
void PrintTo(const QDate &value, std::ostream *out);
void PrintTo(const QDateTime &value, std::ostream *out);
void PrintTo(const QImage &value, std::ostream *out);
void PrintTo(const QUrl &value, std::ostream *out);
