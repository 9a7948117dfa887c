#pragma once

#include "app/mainwindow/KLBaseInfoController.h"

// The panel for movies, selections of movies and mixed selections: also the
// duration, the frame rate and the codecs of the movie file.
class KLVideoInfoController : public KLBaseInfoController
{
public:
    KLVideoInfoController();
    QLabel *durationField() const { return mVideoDocDuration; }
    QLabel *frameRateField() const { return mVideoFPS; }
    QLabel *codecField() const { return mVideoCodecField; }

protected:
    void addOwnRows(QFormLayout *form) override;
    void clearOwnRows() override;
    void fillOwnRows(const Document &document) override;
    QString draggedOutText() const override;

private:
    QLabel *mVideoDocDuration = nullptr;
    QLabel *mVideoFPS = nullptr;
    QLabel *mVideoCodecField = nullptr;
};
