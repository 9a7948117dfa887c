#include "platform/graphics/FontNames.h"

#include <QFontDatabase>

namespace platform {

namespace {

QString squeezed(QString text)
{
    text.remove(QLatin1Char(' '));
    return text.toCaseFolded();
}

QString installedFamily(const QString &name)
{
    const QString wanted = squeezed(name);
    const QStringList families = QFontDatabase::families();
    const auto found = std::find_if(families.begin(), families.end(),
                                    [&](const QString &family) { return squeezed(family) == wanted; });
    return found == families.end() ? QString() : *found;
}

QString installedStyle(const QString &family, const QString &style)
{
    const QString wanted = squeezed(style);
    const QStringList styles = QFontDatabase::styles(family);
    const auto found = std::find_if(styles.begin(), styles.end(),
                                    [&](const QString &s) { return squeezed(s) == wanted; });
    return found == styles.end() ? QString() : *found;
}

} // namespace

QFont fontWithName(const QString &name, qreal pointSize)
{
    QFont font;
    font.setPointSizeF(pointSize > 0.0 ? pointSize : 12.0);

    QString family = installedFamily(name);
    QString style;
    const qsizetype dash = name.lastIndexOf(QLatin1Char('-'));
    if (family.isEmpty() && dash > 0) {
        family = installedFamily(name.left(dash));
        if (!family.isEmpty())
            style = installedStyle(family, name.mid(dash + 1));
    }
    if (family.isEmpty()) {
        font.setFamily(dash > 0 ? name.left(dash) : name);
        return font;
    }
    if (style.isEmpty()) {
        font.setFamily(family);
        return font;
    }
    // The database's font of a style carries that style's weight and slant.
    QFont styled = QFontDatabase::font(family, style, 12);
    styled.setPointSizeF(font.pointSizeF());
    return styled;
}

} // namespace platform
