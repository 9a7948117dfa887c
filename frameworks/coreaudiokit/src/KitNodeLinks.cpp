#include "KitNodeLinks.h"

platform::AudioStatus connectKitLinks(platform::AudioGraph &graph, std::initializer_list<KitNodeLink> links, const KitLogSite &site)
{
    for (const KitNodeLink &link : links)
        if (const platform::AudioStatus status = loggedStatus(site, graph.connect(link.from, link.fromBus, link.to, link.toBus), __LINE__))
            return status;
    return platform::audiostatus::kNoError;
}
