/*
 * Gives random numbers from 0 up to but not including 1, or shifted down by 0.5, from a generator
 * seeded once.
 */
#include "shared/geometry/DKRandom.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

double DKRandom::randomNumber()
{
    static std::once_flag seeded;
    std::call_once(seeded, [] { srandom(static_cast<unsigned>(std::time(nullptr))); });
    return static_cast<double>(random()) / 2147483648.0;
}

double DKRandom::randomPositiveOrNegativeNumber()
{
    return randomNumber() - 0.5;
}
