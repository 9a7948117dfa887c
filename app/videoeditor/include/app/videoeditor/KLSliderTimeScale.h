#pragma once

// Times of a movie as positions of a time slider, whose range is an int:
// milliseconds while the movie lasts up to 24.8 days, else as many steps
// across the movie as the range holds.
class KLSliderTimeScale
{
public:
    KLSliderTimeScale() = default;
    explicit KLSliderTimeScale(double duration);

    // The position of the movie's end.
    int maximum() const { return positionOf(mDuration); }
    // The position of a time, within the range (0 before the start).
    int positionOf(double seconds) const;
    double secondsAt(int position) const { return position * mSecondsPerStep; }

private:
    double mDuration = 0;
    double mSecondsPerStep = 0.001;
};
