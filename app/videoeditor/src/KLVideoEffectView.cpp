/*
 * Hosts an effect layer in a view that lets mouse events through. Drawing, the data source and the
 * caches are passed on to the layer, which asks back for a repaint through the handler set in the
 * constructor.
 */
#include "app/videoeditor/KLVideoEffectView.h"

#include "app/videoeditor/KLEffectLayer.h"

#include <QEvent>

KLVideoEffectView::KLVideoEffectView(QWidget *parent) : platform::View(parent), mLayer(std::make_unique<KLEffectLayer>())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mLayer->setNeedsDisplayHandler([this] { setNeedsDisplay(true); });
}

KLVideoEffectView::~KLVideoEffectView() = default;

KLEffectDataSource *KLVideoEffectView::dataSource() const
{
    return mLayer->dataSource();
}

void KLVideoEffectView::setDataSource(KLEffectDataSource *dataSource)
{
    mLayer->setDataSource(dataSource);
}

void KLVideoEffectView::clearcache()
{
    mLayer->clearcache();
}

void KLVideoEffectView::cleanUp()
{
    mLayer->clearcache();
    mLayer->resetContext();
}

// The dirty rectangle is ignored: the layer draws the full bounds each time, with the track index
// read anew, so a view moved to another track needs no extra call.
void KLVideoEffectView::drawRect(const QRectF &)
{
    mLayer->setTrackIndex(trackIndex());
    mLayer->display(bounds(), devicePixelRatioF());
}

bool KLVideoEffectView::event(QEvent *event)
{
    // A view moved into another window draws with a new context there.
    if (event->type() == QEvent::ParentChange)
        mLayer->resetContext();
    return platform::View::event(event);
}
