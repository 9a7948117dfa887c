#pragma once

#include "platform/ui/View.h"

#include <QList>

#include <memory>

class KLDrawableObject;
class KLEffectDataSource;
class KLEffectLayer;

// The view of one overlay track that blurs the playing video under the
// track's blur annotations; its drawing is a KLEffectLayer. It covers the
// movie area, is transparent where no blur lies and takes no mouse input.
class KLVideoEffectView : public platform::View
{
public:
    explicit KLVideoEffectView(QWidget *parent = nullptr);
    ~KLVideoEffectView() override;
    static KLVideoEffectView *effectView(QWidget *parent = nullptr) { return new KLVideoEffectView(parent); }

    KLEffectLayer &effectLayer() const { return *mLayer; }
    KLEffectDataSource *dataSource() const;
    // Also gives the layer the view's track.
    void setDataSource(KLEffectDataSource *dataSource);
    qint64 trackIndex() const { return mTrackIndex; }
    void setTrackIndex(qint64 trackIndex);
    // The blurs the session placed on this surface; the view draws what the
    // data source names.
    const QList<std::shared_ptr<KLDrawableObject>> &annotations() const { return mAnnotations; }
    void setAnnotations(const QList<std::shared_ptr<KLDrawableObject>> &annotations) { mAnnotations = annotations; }
    void clearcache();

    void drawRect(const QRectF &dirtyRect) override;

protected:
    bool event(QEvent *event) override;

private:
    std::unique_ptr<KLEffectLayer> mLayer;
    qint64 mTrackIndex = 0;
    QList<std::shared_ptr<KLDrawableObject>> mAnnotations;
};
