#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/Layer.h"

#include <QRectF>
#include <memory>

// A light-weight cell that is no view: it owns one layer, the cell layer,
// and keeps its own frame, visibility and alpha value beside it. The view
// hosting the cells adds cellLayer() to its layer tree and moves, shows and
// hides cells through this class. Subclasses add their sublayers in
// addContentLayer() and may change the defaults of defaultAlphaValue() and
// isShadowEnabled(); they call init() once made, as the constructor of this
// class does for a plain cell.
class KLCell
{
public:
    explicit KLCell(platform::Clock &clock = platform::Clock::steady());
    virtual ~KLCell();
    KLCell(const KLCell &) = delete;
    KLCell &operator=(const KLCell &) = delete;

    // A plain cell, made and set up.
    static std::unique_ptr<KLCell> initWithRect(const QRectF &rect,
                                                platform::Clock &clock = platform::Clock::steady());

    const std::shared_ptr<platform::Layer> &cellLayer() const { return mCellLayer; }
    QRectF frame() const { return mFrame; }
    bool isHidden() const { return mIsHidden; }
    double alphaValue() const { return mAlphaValue; }

    void updateDirtyRect();
    // Moves the layer too: with its implicit animation, or at once.
    virtual void setFrame(const QRectF &frame, bool animated);
    void setFrame(const QRectF &frame) { setFrame(frame, true); }
    // Hides or shows the layer too; hiding sets the alpha value to 0,
    // showing to defaultAlphaValue().
    virtual void setIsHidden(bool hidden);
    void setIsHidden(bool hidden, bool animated);
    // Only kept: the layer's opacity stays as it is.
    virtual void setAlphaValue(double alpha);
    void setAlphaValue(double alpha, bool animated);

    virtual double defaultAlphaValue() const { return 1.0; }
    virtual bool isShadowEnabled() const { return true; }

protected:
    // Stores the frame, shows the cell at the default alpha, then makes the
    // cell layer and its content layers. Called once, by whoever makes the
    // cell.
    void init(const QRectF &rect);
    void addBaseLayer();
    virtual void addContentLayer() {}

private:
    platform::Clock &mClock;
    std::shared_ptr<platform::Layer> mCellLayer;
    QRectF mFrame;
    bool mIsHidden = false;
    double mAlphaValue = 0.0;
};
