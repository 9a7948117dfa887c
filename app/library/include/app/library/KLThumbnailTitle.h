#pragma once

#include <QStringList>

class QFont;

// The name under a thumbnail, in at most two lines of the given width:
// wrapped by words (anywhere within a word too long for a line), and when
// the rest does not fit the second line, that line loses its beginning, so
// that the end of the name, where the names of captures differ (the time,
// the number of a second one), stays in view.
class KLThumbnailTitle
{
public:
    KLThumbnailTitle() = delete;

    static QStringList lines(const QString &name, const QFont &font, qreal width);
};
