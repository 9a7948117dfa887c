#pragma once

#include "app/inspectors/KLCustomColorWellController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

class KLShadowPropertiesHandler;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class QWidget;

// The shadow editor a panel places in its "Shadow" section: a 3 × 3 grid of
// positions (tags 100 to 108), an opacity slider with its percent, a blur
// slider with its number, the shadow colour, and copy, paste and reset. It
// edits its current panel.
class KLShadowViewController : public KLCustomColorWellControllerDelegate
{
public:
    KLShadowViewController();
    ~KLShadowViewController() override;

    static constexpr int kNoPosition = 109;
    static constexpr int kViewHeight = 226;

    // The position tag of a pair of offsets (each cut to a whole number).
    static int shadowPositionForOffsets(double horizontal, double vertical);
    // The offsets of a position tag (100 to 108).
    static QPointF offsetsForPosition(int tag);
    // "60%" for 0.6: rounded to two decimals, then cut.
    static QString percentText(double fraction);

    void setCurrentPropHandler(KLShadowPropertiesHandler *handler);
    QWidget *shadowView() const { return mShadowView; }
    // Loads the controls from the panel.
    void showShadowWindow();
    void validateShadowControls(bool enabled);
    int shadowPosiState() const { return mShadowPosiState; }

    // The controls' actions.
    void applyShadow(int tag);
    void setOpacity(double opacity);
    void setBlurRadius(int radius);
    void copyShadowProp();
    void pasteShadowProp();
    void resetShadowProp();

    void selectedColor(const platform::Color &color, int buttonType) override;

    QToolButton *positionButton(int tag) const { return mPositionButtons.value(tag); }
    QSlider *opacitySlider() const { return mOpacitySlider; }
    QSlider *blurSlider() const { return mBlurSlider; }
    QLabel *opacityField() const { return mOpacityField; }
    QLabel *blurField() const { return mBlurField; }

private:
    void buildView();
    void turnPositionsOff();

    KLShadowPropertiesHandler *mHandler = nullptr;
    QPointer<QWidget> mShadowView;
    KLCustomColorWellController mColorController;
    QHash<int, QToolButton *> mPositionButtons;
    QSlider *mOpacitySlider = nullptr;
    QSlider *mBlurSlider = nullptr;
    QLabel *mOpacityField = nullptr;
    QLabel *mBlurField = nullptr;
    QList<QPushButton *> mButtons;
    int mShadowPosiState = kNoPosition;
    QPointF mOffsets;
    std::optional<QVariantMap> mShadowCopy;
};
