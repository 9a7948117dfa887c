#include "BenchMovieProject.h"

#include "shared/movie/KLMovieTimeManager.h"

namespace bench {

std::shared_ptr<BenchMovieProject> BenchMovieProject::make(const QSizeF &size)
{
    auto movie = std::make_shared<BenchMovieProject>();
    movie->mManager = KLMovieTimeManager::create(movie);
    movie->mManager->loadProjectOfSize(size);
    movie->mManager->refresh().finishLoading();
    return movie;
}

} // namespace bench
