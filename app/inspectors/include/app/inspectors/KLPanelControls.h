#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class KLCustomColorWellController;
class KLPropertiesPanel;
class KLPropertyOutlineView;
class QButtonGroup;
class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

// A row of exclusive choice buttons, each tagged with the value it stands
// for (a shape, line or arrow type).
class KLTypeMatrix : public QWidget
{
public:
    struct Cell
    {
        qint64 tag;
        QString title;
        QString toolTip;
    };

    KLTypeMatrix(const QList<Cell> &cells, int columns, QWidget *parent = nullptr);
    // The shapes of an area in one row: 0 rectangle, 2 oval, 3 clicked
    // polygon, 5 freehand.
    static KLTypeMatrix *areaShapes(QWidget *parent);

    // Called with the tag of a clicked cell.
    std::function<void(qint64)> onChoice;
    // Shows the cell of the tag chosen; no cell for a tag without one.
    void selectTag(qint64 tag);
    qint64 selectedTag() const;
    QToolButton *cellWithTag(qint64 tag) const;

private:
    QButtonGroup *mGroup;
};

// The stroke controls of a panel: the width slider with its read-out
// ("5 px"), the colour well of button type 0 and the dash-style pop-up
// (0 solid, 1 dashed, 2 dotted, item data the style).
class KLStrokeControls : public QWidget
{
public:
    KLStrokeControls(KLCustomColorWellController &colours, int maximumWidth, QWidget *parent = nullptr);

    std::function<void(qint64)> onWidth;
    std::function<void(qint64)> onStyle;

    void showWidth(qint64 width);
    void showStyle(qint64 style);
    // Shows the panel's stroke colour, width and dash style.
    void showValues(const KLPropertiesPanel &panel);
    void setControlsEnabled(bool enabled);
    // As setControlsEnabled(), the colour and the dash style left off while
    // the width is 0.
    void setControlsEnabledForWidth(bool enabled);
    // Enables the colour and the dash style (a width of 0 draws no stroke).
    void validateStrokeControls(bool enabled);

    QSlider *widthSlider() const { return mWidthSlider; }
    QLabel *widthField() const { return mWidthField; }
    QComboBox *styleButton() const { return mStyleButton; }

private:
    KLCustomColorWellController &mColours;
    QSlider *mWidthSlider;
    QLabel *mWidthField;
    QComboBox *mStyleButton;
};

// The fill controls of a panel: the fill-style pop-up (item data the
// style) above the colours of the style shown: for 0 and 1 (radial and
// linear gradient) the wells of button types 2 and 3 with the colour-stop
// slider, for 2 (solid) the well of type 1, for any other style none. Its
// height follows the style shown.
class KLFillControls : public QWidget
{
public:
    struct Fill
    {
        const char *title;
        qint64 style;
    };

    KLFillControls(KLCustomColorWellController &colours, const QList<Fill> &fills, QWidget *parent = nullptr);

    std::function<void(qint64)> onStyle;
    // The colour stop, 0 to 1.
    std::function<void(double)> onRatio;

    void selectStyle(qint64 style);
    void showColorsForStyle(qint64 style);
    void showRatio(double ratio);
    // Shows the panel's solid colour, the gradient's two colours and its
    // colour stop.
    void showValues(const KLPropertiesPanel &panel);
    void setControlsEnabled(bool enabled);

    QComboBox *styleButton() const { return mStyleButton; }
    QSlider *ratioSlider() const { return mRatioSlider; }

private:
    QWidget *colorRow(const QList<int> &types);

    KLCustomColorWellController &mColours;
    QComboBox *mStyleButton;
    QWidget *mSolidColorView;
    QWidget *mGradientView;
    QSlider *mRatioSlider;
};

// The blur controls of a panel: the blur-type pop-up (0 box, 1 Gaussian,
// 2 motion, 3 pixellate; item data the type) and the intensity slider.
class KLBlurControls : public QWidget
{
public:
    static constexpr int kSmallestIntensity = 1;
    static constexpr int kLargestIntensity = 100;

    explicit KLBlurControls(QWidget *parent = nullptr);

    std::function<void(qint64)> onType;
    std::function<void(qint64)> onIntensity;

    void showType(qint64 type);
    void showIntensity(qint64 intensity);
    void setControlsEnabled(bool enabled);

    QComboBox *typeButton() const { return mTypeButton; }
    QSlider *intensitySlider() const { return mIntensitySlider; }

private:
    QComboBox *mTypeButton;
    QSlider *mIntensitySlider;
};

// A row at the top of a panel's view: its title from x 16, a slider after
// the title and, 4 further, the read-out of the slider's value.
struct KLSliderRow
{
    QSlider *slider = nullptr;
    QLabel *readOut = nullptr;

    static KLSliderRow add(QWidget &view, const QString &title, int titleWidth, int sliderWidth, int readOutWidth);
    // Moves the slider to the position without reporting it and shows the
    // text in the read-out.
    void show(int position, const QString &text) const;
    void setEnabled(bool enabled) const;
};

// Selects the item whose data is the value; no item for none.
void selectItemWithData(QComboBox &popUp, qint64 value);

// Stacks the fill controls from `top` and the stroke controls below them in
// a panel's Properties view, sizes the view to them and gives the outline's
// Properties row that height.
void layOutFillAndStroke(int top, KLFillControls &fill, KLStrokeControls &stroke, QWidget &propertyView, KLPropertyOutlineView &outline);
