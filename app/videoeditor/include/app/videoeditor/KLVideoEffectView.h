#pragma once

#include "app/videoeditor/KLOverlayTrackView.h"

#include "platform/ui/View.h"

#include <memory>

class KLEffectDataSource;
class KLEffectLayer;

// The view of one overlay track that blurs the playing video under the
// track's blur annotations; its drawing is a KLEffectLayer. It covers the
// movie area, is transparent where no blur lies and takes no mouse input.
// Its layer draws the blurs of the view's track (trackIndex()).
class KLVideoEffectView : public platform::View, public KLOverlayTrackView
{
public:
    explicit KLVideoEffectView(QWidget *parent = nullptr);
    ~KLVideoEffectView() override;
    static KLVideoEffectView *effectView(QWidget *parent = nullptr) { return new KLVideoEffectView(parent); }

    KLEffectLayer &effectLayer() const { return *mLayer; }
    KLEffectDataSource *dataSource() const;
    void setDataSource(KLEffectDataSource *dataSource);
    void clearcache();

    // --- As an overlay view: the session's annotations() of this surface
    // are the blurs; the view draws those the data source names.
    Kind overlayKind() const override { return Kind::Effect; }
    QWidget *overlayWidget() override { return this; }
    void setNeedsDisplayInCanvasRect(const QRectF &) override { setNeedsDisplay(true); }
    // Clicks pass through the view: it has no handler.
    void setEventHandler(const std::weak_ptr<KLOverlayEventHandler> &) override {}
    void cleanUp() override;

    void drawRect(const QRectF &dirtyRect) override;

protected:
    bool event(QEvent *event) override;

private:
    std::unique_ptr<KLEffectLayer> mLayer;
};
