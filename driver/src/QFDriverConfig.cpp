/*
 * Holds the driver's fixed facts: the manufacturer name set at build time and one list of sample
 * rates, 8000 to 192000, that both checks search.
 */
#include "SonvexAudio/QFDriverConfig.h"

namespace sonvexaudio {

QString QFDriverConfig::ManufacturerName()
{
    return QStringLiteral(SONVEXAUDIO_MANUFACTURER);
}

const QList<double> &QFDriverConfig::SupportedSampleRates()
{
    static const QList<double> rates { 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 88200, 96000, 176400, 192000 };
    return rates;
}

// The comparison is exact, so 44100.5 is refused.
bool QFDriverConfig::IsSampleRateSupported(double rate)
{
    return SupportedSampleRates().contains(rate);
}

bool QFDriverConfig::IsAbsoluteSampleRateSupported(quint64 rate)
{
    for (const double supported : SupportedSampleRates())
        if (quint64(supported) == rate)
            return true;
    return false;
}

} // namespace sonvexaudio
