/*
 * Sets up an equalizer effect with 16 bands; after a successful load it sends the band count to
 * the unit and initializes the parameters again before passing the result to the caller.
 */
#include "helper/audioengine/QFCustomEqualizerUnit.h"

#include "helper/audioengine/QFAudioComponentDescription.h"

QFCustomEqualizerUnit::QFCustomEqualizerUnit(qint64 unitType)
    : SonvexEqualizerEffect(unitType, QFAudioComponentDescription::getCustomEqualizerDescription())
{
    setNumberOfBands(16);
    initializeParameters();
}

void QFCustomEqualizerUnit::loadUnitIntoEngine(QFAudioEngine &engine, Completion completion)
{
    SonvexEqualizerEffect::loadUnitIntoEngine(engine, [this, completion](const platform::Error &error) {
        if (!error) {
            setUnitParameter(kNumberOfBandsParameter, float(numberOfBands()));
            initializeParameters();
        }
        completion(error);
    });
}
