#pragma once

#include "app/inspectors/KLPropertiesPanel.h"

#include <QPointer>

class KLPropertyOutlineView;
class QLabel;
class QSlider;

// The eraser tool's panel: the eraser's size in pixels ("kStrokeWidthKey"),
// which the eraser creator reads at the start of every stroke. Nothing is
// bound to it; it stores its settings also when they are empty.
class KLEraserPropertiesHandler : public KLPropertiesPanel
{
public:
    static constexpr int kLargestSize = 100;

    KLEraserPropertiesHandler();
    ~KLEraserPropertiesHandler() override;

    void changeEraserSize(qint64 size);

    QSlider *sizeSlider() const { return mSizeSlider; }
    QLabel *sizeField() const { return mSizeField; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    bool savesEmptyProperties() const override { return true; }

private:
    QPointer<KLPropertyOutlineView> mOutline;
    QSlider *mSizeSlider = nullptr;
    QLabel *mSizeField = nullptr;
};
