#pragma once

#include "shared/movie/KLAssetsManager.h"
#include "shared/movie/KLMovieInterface.h"

#include <QSizeF>
#include <QString>

#include <memory>

class KLMovieClip;
class KLMovieTimeManager;

namespace bench {

// A movie project as the model needs one, loaded at its size, without a
// player.
class BenchMovieProject : public KLMovieInterface
{
public:
    static std::shared_ptr<BenchMovieProject> make(const QSizeF &size = { 1920, 1080 });

    std::shared_ptr<KLMovieTimeManager> timeManager() const override { return mManager; }
    KLAssetsManager &assetManager() override { return mAssets; }
    double currentTime() const override { return 0.0; }
    double duration() const override { return 0.0; }
    void setMovieTime(double) override {}
    void gotoBegining() override {}
    std::shared_ptr<KLMovieClip> baseClip() const override { return nullptr; }
    void loadAudioTrackOldVersionAttributesForMovieClip(const std::shared_ptr<KLMovieClip> &) override {}

private:
    std::shared_ptr<KLMovieTimeManager> mManager;
    KLAssetsManager mAssets;
};

// A dissolve of one second from the end of the first clip into the second,
// under the given instruction identifier.
void addDissolve(KLMovieTimeManager &manager, const KLMovieClip &first, const KLMovieClip &second, const QString &id);

} // namespace bench
