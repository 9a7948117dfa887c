/*
 * Reads the asset elements of a project document into the asset collection. It takes over as the
 * parser's delegate for one nested section, counts open elements to notice the section's end, and
 * then gives the parser back to the delegate it displaced.
 */
#include "shared/movie/KLMovieAssetsReader.h"

#include "MovieProjectNames.h"

#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLMovieProjectValues.h"

#include <algorithm>

using namespace projectxml;

void KLMovieAssetsReader::startParsing(platform::XmlParser &parser)
{
    mParent = parser.delegate();
    mDepth = 0;
    parser.setDelegate(this);
}

void KLMovieAssetsReader::parserDidStartElement(platform::XmlParser &, const QString &elementName,
                                                const platform::XmlAttributes &attributes)
{
    ++mDepth;
    if (elementName != kAsset)
        return;
    using Values = KLMovieProjectValues;
    // Clamped before the unsigned conversion, because -1 would otherwise turn into a huge type
    // value.
    const quint64 type = quint64(std::max<qint64>(0, Values::integerValue(attributes, kType)));
    const std::shared_ptr<KLAsset> asset = KLAsset::fromProject(Values::text(attributes, kAssetPath), type,
                                                                Values::boolValue(attributes, kRelative, true),
                                                                attributes.value(kRelativePath));
    asset->setOriginalAssetDuration(Values::doubleValue(attributes, kRealDuration));
    if (const std::optional<QString> bookmark = attributes.value(kBookmark))
        asset->setBookmarkData(QByteArray::fromBase64(bookmark->toLatin1()));
    mAssets.addAsset(asset);
}

void KLMovieAssetsReader::parserDidEndElement(platform::XmlParser &parser, const QString &elementName)
{
    // Elements opened since startParsing() bring the depth back to 0; an end tag arriving at 0
    // closes the element that was already open before it. For one asset inside the section the
    // depth goes 0, 1, 0, and the next end tag hands over.
    if (mDepth-- > 0)
        return;
    // The former delegate is restored before it is told of the end tag, so it sees its own element
    // close and is free to install another delegate while doing so.
    parser.setDelegate(mParent);
    if (mParent)
        mParent->parserDidEndElement(parser, elementName);
}
