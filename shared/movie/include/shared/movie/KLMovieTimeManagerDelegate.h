#pragma once

class KLMovieTimeManager;

// What changed since the last refresh: the composition (what plays where),
// the sound, the pictures, the length.
struct KLMovieUpdate
{
    bool composition = false;
    bool audio = false;
    bool video = false;
    bool duration = false;

    bool operator==(const KLMovieUpdate &) const = default;
};

// The movie, told once per turn of the main event loop that the model
// changed, with everything raised since the last time.
class KLMovieTimeManagerDelegate
{
public:
    virtual ~KLMovieTimeManagerDelegate() = default;
    virtual void timeManagerDidUpdate(KLMovieTimeManager &, const KLMovieUpdate &) {}
};
