#pragma once

#include "shared/annotations/KLEffect.h"

#include <QList>

#include <memory>

// The effects of a document, in the order they are applied.
class KLEffectsContainer
{
public:
    using Effect = std::shared_ptr<KLEffect>;

    qsizetype count() const { return mEffects.size(); }
    QList<Effect> effects() const { return mEffects; }
    void addObject(const Effect &effect) { mEffects.append(effect); }
    // At an index within the list or just past its end (kept within it).
    void insertObject(const Effect &effect, qsizetype index);
    void addObject(const Effect &effect, qsizetype index) { insertObject(effect, index); }
    // Null outside the list.
    Effect objectAtIndex(qsizetype index) const;
    void removeObjectAtIndex(qsizetype index);
    void removeObject(const Effect &effect) { mEffects.removeOne(effect); }
    // −1 when the effect is not in the list.
    qsizetype indexOfObject(const Effect &effect) const { return mEffects.indexOf(effect); }
    void removeAllObjects() { mEffects.clear(); }

private:
    QList<Effect> mEffects;
};
