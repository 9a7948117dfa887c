#pragma once

#include "app/mainwindow/KLBaseInfoController.h"

// The panel for movies, selections of movies and mixed selections: also the
// duration, the frame rate and the codecs of the movie file.
class KLVideoInfoController : public KLBaseInfoController
{
public:
    explicit KLVideoInfoController(platform::Clock &clock);
    QLabel *durationField() const { return mVideoDocDuration; }
    QLabel *frameRateField() const { return mVideoFPS; }
    QLabel *codecField() const { return mVideoCodecField; }

protected:
    void addOwnRows(QFormLayout *form) override;
    void clearOwnRows() override;
    void fillOwnRows(const Document &document) override;
    QString draggedOutText() const override;
    void docContentUpdated() override;
    // A movie's tags go into its file too ("user.xdg.tags"); a file that
    // cannot take them keeps them in the library only.
    void didWriteTags(const Document &document) override;
    void documentDidLoad(const Document &document) override;

private:
    // The engine's active movie's duration, when it has one.
    void updateDuration();

    QLabel *mVideoDocDuration = nullptr;
    QLabel *mVideoFPS = nullptr;
    QLabel *mVideoCodecField = nullptr;
};
