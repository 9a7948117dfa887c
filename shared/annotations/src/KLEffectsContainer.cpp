/*
 * Keeps an ordered list of effects and accepts any index: inserts are clamped to the ends, reads
 * outside give null and removals outside do nothing.
 */
#include "shared/annotations/KLEffectsContainer.h"

#include <algorithm>

void KLEffectsContainer::insertObject(const Effect &effect, qsizetype index)
{
    // With three effects, index 9 appends at 3 and index -2 inserts at 0.
    mEffects.insert(std::clamp<qsizetype>(index, 0, mEffects.size()), effect);
}

KLEffectsContainer::Effect KLEffectsContainer::objectAtIndex(qsizetype index) const
{
    return index >= 0 && index < mEffects.size() ? mEffects.at(index) : nullptr;
}

void KLEffectsContainer::removeObjectAtIndex(qsizetype index)
{
    if (index >= 0 && index < mEffects.size())
        mEffects.removeAt(index);
}
