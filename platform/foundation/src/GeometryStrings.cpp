#include "platform/foundation/GeometryStrings.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {

namespace {
QString numberText(qreal value)
{
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

QString stringFromSize(QSizeF size)
{
    return QStringLiteral("{%1, %2}").arg(numberText(size.width()), numberText(size.height()));
}

QSizeF sizeFromString(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    qreal values[2] = { 0.0, 0.0 };
    auto match = number.globalMatch(text);
    for (qreal &value : values) {
        if (!match.hasNext())
            break;
        value = QLocale::c().toDouble(match.next().captured());
    }
    return { values[0], values[1] };
}

} // namespace platform
