#pragma once

#include "platform/graphics/AttributedString.h"

#include <QString>

// A link record: an address and the characters of a text that link to it.
class HyperLink
{
public:
    HyperLink(const QString &urlString, platform::TextRange urlRange) : mUrlString(urlString), mRange(urlRange) {}

    QString urlString() const { return mUrlString; }
    platform::TextRange range() const { return mRange; }

private:
    QString mUrlString;
    platform::TextRange mRange;
};
