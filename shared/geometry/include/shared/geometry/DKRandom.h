#pragma once

// Pseudo-random numbers for roughening and jitter, from the C library's
// random() generator, seeded once per process with the current time in whole
// seconds (two processes starting in the same second draw the same numbers).
// Safe to use from any thread.
class DKRandom
{
public:
    // In [0, 1).
    static double randomNumber();
    // In [−0.5, 0.5).
    static double randomPositiveOrNegativeNumber();
};
