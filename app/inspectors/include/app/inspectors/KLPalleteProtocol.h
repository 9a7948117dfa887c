#pragma once

#include <QRect>

#include <functional>
#include <memory>

class KLDocument;
class QWidget;

// The side palette of an editor as the edit-mode container uses it; the
// image editor's and the video editor's palettes answer it.
class KLPalleteProtocol
{
public:
    virtual ~KLPalleteProtocol() = default;

    // Places the palette in the container (mode 1 and the tool position on
    // the left decide the side it slides in from, in 0.5 s when animated).
    virtual void addToContainerView(QWidget *container, int mode, bool animated, std::function<void()> completion,
                                    bool toolPositionLeft)
        = 0;
    virtual void willChangeDocument() = 0;
    virtual void didChangeDocument(const std::shared_ptr<KLDocument> &document) = 0;
    virtual bool isSelectToolActive() const = 0;
    // Shows the panel of the current selection again (after undo and redo).
    virtual void updateProperties() = 0;
    virtual bool isEffectDirty() const { return false; }
    virtual void setEnabledImage() = 0;
    virtual void setDisabledImage() {}
    virtual void setControlState(bool) {}
    virtual QWidget *getPalleteView() const = 0;
    virtual bool isCropMode() const = 0;
    // The palette's frame in its window; empty while it is not placed.
    virtual QRect layoutFrame() const = 0;
};
