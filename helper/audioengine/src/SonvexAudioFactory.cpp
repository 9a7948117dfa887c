#include "helper/audioengine/SonvexAudioFactory.h"

#include "helper/audioengine/QFAudioComponentDescription.h"
#include "helper/audioengine/QFOutputUnit.h"

std::shared_ptr<QFDestinationUnit> SonvexAudioFactory::defaultSystemUnit()
{
    return std::static_pointer_cast<QFDestinationUnit>(unitWithType(QFOutputUnit::kUnitType));
}

std::shared_ptr<QFSourceUnit> SonvexAudioFactory::defaultSourceUnit()
{
    return std::make_shared<QFSourceUnit>(QFAudioComponentDescription::multiChannelMixerComponentDescription());
}

std::shared_ptr<QFDestinationUnit> SonvexAudioFactory::genericOutput()
{
    return std::make_shared<QFDestinationUnit>(QFAudioComponentDescription::getGenericOutputDescription());
}

// The equalizer, 3D and band units come with the effects; their codes make nothing yet.
std::shared_ptr<SonvexEffect> SonvexAudioFactory::unitWithType(qint64 type)
{
    if (type != QFOutputUnit::kUnitType)
        return nullptr;
    return std::make_shared<QFOutputUnit>();
}
