/*
 * Looks up the tutorial's localized texts and supplies the handwriting-style font in which they
 * are measured.
 */
#include "app/tutorial/KLTutorialTexts.h"

#include "platform/foundation/Bundle.h"

#include <QFontMetricsF>

#include <cmath>

QString KLTutorialTexts::text(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Tutorial"));
}

QFont KLTutorialTexts::font(double pointSize)
{
    QFont font;
    font.setFamilies({ QStringLiteral("Noteworthy"), QStringLiteral("Z003"), QStringLiteral("URW Chancery L") });
    font.setStyleHint(QFont::Cursive);
    font.setPointSizeF(pointSize);
    return font;
}

QSizeF KLTutorialTexts::fittingSize(const QString &key, double width, double pointSize)
{
    const QFontMetricsF metrics(font(pointSize));
    // The height of 1e6 leaves the text free to wrap at the given width. Bounds of 100.2 by 40.5
    // come back as 105 by 41.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text(key));
    return { std::ceil(bounds.width()) + 4, std::ceil(bounds.height()) };
}
