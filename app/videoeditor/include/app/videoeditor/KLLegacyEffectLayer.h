#pragma once

#include "app/videoeditor/KLEffectLayerProtocol.h"

// A second drawing of the effect view's blurs that keeps nothing: every
// display asks for the frame and draws each blur over it straight into the
// current graphics context. Without a frame no blur draws, but the data
// source still hears that a draw began and ended. Main thread.
class KLLegacyEffectLayer : public KLEffectLayerProtocol
{
public:
    void resetContext() override {}
    void clearcache() override {}
    KLEffectDataSource *dataSource() const override { return mDataSource; }
    void setDataSource(KLEffectDataSource *dataSource) override { mDataSource = dataSource; }
    qint64 trackIndex() const override { return mTrackIndex; }
    void setTrackIndex(qint64 trackIndex) override { mTrackIndex = trackIndex; }
    void display(const QRectF &bounds, qreal pixelRatio) override;

private:
    KLEffectDataSource *mDataSource = nullptr;
    qint64 mTrackIndex = 0;
};
