#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace platform {

// What a page says of itself: its address and title, and the name and
// content of each meta element among the children of its head, in order
// (empty texts where an attribute is missing).
struct WebPageFacts
{
    QUrl url;
    QString title;
    QList<QPair<QString, QString>> headMetaElements;

    bool operator==(const WebPageFacts &) const = default;
};

} // namespace platform
