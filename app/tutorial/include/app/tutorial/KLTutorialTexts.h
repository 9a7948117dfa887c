#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// The tutorial's texts (the bundle's "Tutorial" table) in its handwritten
// face, and the size a text takes at a width.
class KLTutorialTexts
{
public:
    KLTutorialTexts() = delete;

    static QString text(const QString &key);
    static QFont font(double pointSize);
    // The size of the key's text wrapped at width (a short text keeps its own width).
    static QSizeF fittingSize(const QString &key, double width, double pointSize = 20);
};
