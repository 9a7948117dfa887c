#pragma once

class KLMovie;

// Told before and after each seek of a movie's player (the video editor's
// player controller).
class KLMovieTimeObserver
{
public:
    virtual ~KLMovieTimeObserver() = default;
    virtual void willUpdateTime(double seconds) = 0;
    virtual void movieDidUpdateTime(KLMovie &movie, double seconds) = 0;
};
