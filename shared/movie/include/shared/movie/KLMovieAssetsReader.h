#pragma once

#include "platform/foundation/XmlParser.h"

class KLAssetsManager;

// Reads the "Asset" elements of "MovieAssetsContainer" into an assets
// manager. It takes the parser over at the container's start and gives it
// back, with the container's end, to the delegate it took it from.
//
// Paths. A relative asset whose "RelativePath" would leave the document
// becomes an asset outside it (KLAsset::fromProject). The bookmark bytes are
// kept as they were read and never resolved.
class KLMovieAssetsReader : public platform::XmlParserDelegate
{
public:
    explicit KLMovieAssetsReader(KLAssetsManager &assets) : mAssets(assets) {}

    void startParsing(platform::XmlParser &parser);

    void parserDidStartElement(platform::XmlParser &parser, const QString &elementName,
                               const platform::XmlAttributes &attributes) override;
    void parserDidEndElement(platform::XmlParser &parser, const QString &elementName) override;

private:
    KLAssetsManager &mAssets;
    platform::XmlParserDelegate *mParent = nullptr;
    int mDepth = 0;
};
