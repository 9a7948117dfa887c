/*
 * Callback interface for picture animations; the animation keeps only a plain pointer to it, so an
 * implementer must outlive the animation or be unset first.
 */
#pragma once

class KLImageViewAnimation;

// Hears each progress mark a KLImageViewAnimation reaches.
class KLImageViewAnimationDelegate
{
public:
    virtual ~KLImageViewAnimationDelegate() = default;

    virtual void animationDidReachProgressMark(KLImageViewAnimation &animation, double progress) = 0;

protected:
    KLImageViewAnimationDelegate() = default;
    KLImageViewAnimationDelegate(const KLImageViewAnimationDelegate &) = default;
    KLImageViewAnimationDelegate &operator=(const KLImageViewAnimationDelegate &) = default;
};
