/*
 * Holds one process-wide pointer in an atomic; it is null until set and owns nothing.
 */
#include "shared/movie/KLMovieDocuments.h"

#include <atomic>

namespace {
std::atomic<KLMovieDocuments *> sMovieDocuments { nullptr };
}

KLMovieDocuments *KLMovieDocuments::shared()
{
    return sMovieDocuments.load();
}

void KLMovieDocuments::setShared(KLMovieDocuments *documents)
{
    sMovieDocuments.store(documents);
}
