/*
 * Holds the control groups that property panels are built from: a matrix of type cells, stroke,
 * fill and blur controls, and a slider row with a read-out. Each group reports a user's choice
 * through a callback such as onWidth or onStyle, which may be left unset. The show and select
 * methods go the other way and put a stored value on the control without calling back, so that
 * loading a panel does not write to it. The stroke and fill groups take their wells from a shared
 * colour controller. layOutFillAndStroke() stacks these two and fits the outline row to them.
 */
#include "app/inspectors/KLPanelControls.h"

#include "KLColorButtonTypes.h"

#include "app/inspectors/KLCustomColorWellController.h"
#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertiesPanel.h"
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"
#include "shared/values/KLValue.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace {

constexpr int kFillRowHeight = 28;
constexpr int kColorRowHeight = 28;

} // namespace

KLTypeMatrix::KLTypeMatrix(const QList<Cell> &cells, int columns, QWidget *parent)
    : QWidget(parent), mGroup(new QButtonGroup(this))
{
    mGroup->setExclusive(true);
    constexpr int kCell = 34;
    for (qsizetype index = 0; index < cells.size(); ++index) {
        auto *button = new QToolButton(this);
        button->setCheckable(true);
        button->setText(cells[index].title);
        button->setToolTip(cells[index].toolTip);
        // The title is often a symbol; a screen reader reads the words.
        button->setAccessibleName(cells[index].toolTip);
        button->setObjectName(QStringLiteral("cell%1").arg(cells[index].tag));
        // Cells are 34 wide in steps of 38. With 4 columns, index 5 lands in column 1 of row 1, at
        // 38, 38.
        button->setGeometry(int(index % columns) * (kCell + 4), int(index / columns) * (kCell + 4), kCell, kCell);
        mGroup->addButton(button, int(cells[index].tag));
    }
    // Rounds up, so 5 cells in 4 columns take 2 rows. The number of columns must not be zero.
    const int rows = int((cells.size() + columns - 1) / columns);
    setFixedSize(columns * (kCell + 4), rows * (kCell + 4));
    // idClicked comes from a click only, so selectTag() does not set off onChoice.
    connect(mGroup, &QButtonGroup::idClicked, this, [this](int tag) {
        if (onChoice)
            onChoice(tag);
    });
}

KLTypeMatrix *KLTypeMatrix::areaShapes(QWidget *parent)
{
    // The tags are the values passed to onChoice, not positions: the third cell has tag 3 and the
    // fourth has 5.
    return new KLTypeMatrix({ { 0, QStringLiteral("▭"), KLInspectorStrings::localized(QStringLiteral("Rectangle")) },
                              { 2, QStringLiteral("◯"), KLInspectorStrings::localized(QStringLiteral("Oval")) },
                              { 3, QStringLiteral("⬠"), KLInspectorStrings::localized(QStringLiteral("Polygon")) },
                              { 5, QStringLiteral("∿"), KLInspectorStrings::localized(QStringLiteral("Freehand")) } },
                            4, parent);
}

void KLTypeMatrix::selectTag(qint64 tag)
{
    if (QAbstractButton *cell = mGroup->button(int(tag))) {
        cell->setChecked(true);
        return;
    }
    if (QAbstractButton *checked = mGroup->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so the rule is lifted for a
        // moment. This is how a tag without a cell leaves the matrix with nothing chosen.
        mGroup->setExclusive(false);
        checked->setChecked(false);
        mGroup->setExclusive(true);
    }
}

qint64 KLTypeMatrix::selectedTag() const
{
    // Gives -1 when no cell is checked.
    return mGroup->checkedId();
}

QToolButton *KLTypeMatrix::cellWithTag(qint64 tag) const
{
    // The cast holds because the constructor puts only QToolButtons in the group. An unknown tag
    // gives null.
    return static_cast<QToolButton *>(mGroup->button(int(tag)));
}

KLStrokeControls::KLStrokeControls(KLCustomColorWellController &colours, int maximumWidth, QWidget *parent)
    : QWidget(parent), mColours(colours), mWidthSlider(new QSlider(Qt::Horizontal, this)), mWidthField(new QLabel(this)), mStyleButton(new QComboBox(this))
{
    setFixedSize(222, 64);
    auto *label = new QLabel(KLInspectorStrings::localized(QStringLiteral("Stroke")), this);
    label->setGeometry(16, 4, 60, 18);
    mWidthSlider->setObjectName(QStringLiteral("strokeWidthSlider"));
    mWidthSlider->setRange(0, maximumWidth);
    mWidthSlider->setGeometry(16, 24, 120, 20);
    mWidthField->setGeometry(140, 24, 40, 20);
    QWidget *well = colours.getViewforButtonType(kStrokeColorButton);
    well->setParent(this);
    well->move(186, 24);
    mStyleButton->setObjectName(QStringLiteral("strokeStyle"));
    mStyleButton->setGeometry(80, 2, 100, 20);
    mStyleButton->addItem(KLInspectorStrings::localized(QStringLiteral("Solid")), 0);
    mStyleButton->addItem(KLInspectorStrings::localized(QStringLiteral("Dashed")), 1);
    mStyleButton->addItem(KLInspectorStrings::localized(QStringLiteral("Dotted")), 2);
    // valueChanged also fires when code sets the slider, so showWidth() has to block it. During a
    // drag onWidth is called for each new value, not just at the end.
    connect(mWidthSlider, &QSlider::valueChanged, this, [this](int width) {
        mWidthField->setText(KLInspectorStrings::widthText(width));
        if (onWidth)
            onWidth(width);
    });
    // activated comes only from the user, so showStyle() needs no blocker. The stored item data is
    // passed on instead of the position in the list.
    connect(mStyleButton, &QComboBox::activated, this, [this](int index) {
        if (onStyle)
            onStyle(mStyleButton->itemData(index).toLongLong());
    });
}

void KLStrokeControls::showWidth(qint64 width)
{
    const QSignalBlocker blocker(mWidthSlider);
    mWidthSlider->setValue(int(width));
    // The blocked slider does not run its handler, so the text is set here. The slider stops at
    // its maximum, while the text is made from the width as passed.
    mWidthField->setText(KLInspectorStrings::widthText(width));
}

void KLStrokeControls::showStyle(qint64 style)
{
    selectItemWithData(*mStyleButton, style);
}

void KLStrokeControls::showValues(const KLPropertiesPanel &panel)
{
    mColours.updateSelectedColor(KLPropertyValues::colour(panel.value(kStrokeColorKey)), kStrokeColorButton);
    showWidth(KLPropertyValues::integerNumber(panel.value(kStrokeWidthKey)));
    showStyle(KLPropertyValues::integerNumber(panel.value(kStrokeStyleKey)));
}

void KLStrokeControls::setControlsEnabled(bool enabled)
{
    mWidthSlider->setEnabled(enabled);
    mWidthField->setEnabled(enabled);
    mStyleButton->setEnabled(enabled);
    mColours.validateColorControls(enabled, kStrokeColorButton);
}

void KLStrokeControls::setControlsEnabledForWidth(bool enabled)
{
    setControlsEnabled(enabled);
    // At width 0 there is no stroke to style, so the style and the colour well go off while the
    // slider stays usable for choosing a width again. The width has to be shown before this call,
    // because it is read from the slider.
    if (enabled && mWidthSlider->value() == 0)
        validateStrokeControls(false);
}

void KLStrokeControls::validateStrokeControls(bool enabled)
{
    mStyleButton->setEnabled(enabled);
    mColours.validateColorControls(enabled, kStrokeColorButton);
}

KLFillControls::KLFillControls(KLCustomColorWellController &colours, const QList<Fill> &fills, QWidget *parent)
    : QWidget(parent), mColours(colours), mStyleButton(new QComboBox(this))
{
    mStyleButton->setObjectName(QStringLiteral("fillStyle"));
    mStyleButton->setGeometry(16, 2, 130, 24);
    for (const Fill &fill : fills)
        mStyleButton->addItem(KLInspectorStrings::localized(QString::fromLatin1(fill.title)), fill.style);
    connect(mStyleButton, &QComboBox::activated, this, [this](int index) {
        if (onStyle)
            onStyle(mStyleButton->itemData(index).toLongLong());
    });
    mSolidColorView = colorRow({ kSolidColorButton });
    // Both rows are placed at the same spot under the style button, and showColorsForStyle() lets
    // at most one be seen.
    mGradientView = colorRow({ kFirstColorButton, kSecondColorButton });
    // As a child of the gradient row, the ratio slider is hidden and shown along with it.
    mRatioSlider = new QSlider(Qt::Horizontal, mGradientView);
    mRatioSlider->setRange(0, 100);
    mRatioSlider->setGeometry(140, 4, 70, 20);
    connect(mRatioSlider, &QSlider::valueChanged, this, [this](int ratio) {
        if (onRatio)
            onRatio(ratio / 100.0);
    });
    // No style is known yet, and -1 matches none, so both rows start hidden. Both have to exist
    // before this call.
    showColorsForStyle(-1);
}

QWidget *KLFillControls::colorRow(const QList<int> &types)
{
    auto *row = new QWidget(this);
    int x = 80;
    for (int type : types) {
        QWidget *well = mColours.getViewforButtonType(type);
        well->setParent(row);
        well->move(x, 4);
        // Wells are 26 apart: in the gradient row they sit at 80 and 106, which leaves room for
        // the ratio slider at 140.
        x += 26;
    }
    row->setFixedSize(KLPropertyOutlineView::kWidth, kColorRowHeight);
    row->move(0, kFillRowHeight);
    return row;
}

void KLFillControls::selectStyle(qint64 style)
{
    selectItemWithData(*mStyleButton, style);
}

void KLFillControls::showColorsForStyle(qint64 style)
{
    const bool gradient = style == 0 || style == 1;
    mGradientView->setVisible(gradient);
    mSolidColorView->setVisible(style == 2);
    // Styles 0, 1 and 2 have a colour row, so the height is 28 + 28 = 56, and for other values it
    // is 28. layOutFillAndStroke() reads this height, so the style has to be shown before the
    // layout is done.
    setFixedSize(KLPropertyOutlineView::kWidth, kFillRowHeight + (gradient || style == 2 ? kColorRowHeight : 0));
}

void KLFillControls::showRatio(double ratio)
{
    const QSignalBlocker blocker(mRatioSlider);
    // Rounding is needed because 0.29 * 100 comes out just under 29 in floating point and would be
    // cut to 28.
    mRatioSlider->setValue(qRound(ratio * 100));
}

void KLFillControls::showValues(const KLPropertiesPanel &panel)
{
    mColours.updateSelectedColor(KLPropertyValues::colour(panel.value(kSolidColorKey)), kSolidColorButton);
    mColours.updateSelectedColor(KLPropertyValues::colour(panel.value(kFirstColorKey)), kFirstColorButton);
    mColours.updateSelectedColor(KLPropertyValues::colour(panel.value(kSecondColorKey)), kSecondColorButton);
    showRatio(KLPropertyValues::number(panel.value(kColorMixtureRatioKey)));
}

void KLFillControls::setControlsEnabled(bool enabled)
{
    mStyleButton->setEnabled(enabled);
    // The wells of the hidden row are set as well, so that they are in the right state when a
    // change of style brings them into view.
    for (int type : { kSolidColorButton, kFirstColorButton, kSecondColorButton })
        mColours.validateColorControls(enabled, type);
    mRatioSlider->setEnabled(enabled);
}

KLBlurControls::KLBlurControls(QWidget *parent)
    : QWidget(parent), mTypeButton(new QComboBox(this)), mIntensitySlider(new QSlider(Qt::Horizontal, this))
{
    setFixedSize(KLPropertyOutlineView::kWidth, 2 * kFillRowHeight);
    mTypeButton->setObjectName(QStringLiteral("blurType"));
    const QList<std::pair<const char *, int>> blurs { { "Box", 0 }, { "Gaussian", 1 }, { "Motion", 2 }, { "Pixellate", 3 } };
    for (const auto &[title, type] : blurs)
        mTypeButton->addItem(KLInspectorStrings::localized(QString::fromLatin1(title)), type);
    mTypeButton->setGeometry(16, 2, 130, 24);
    connect(mTypeButton, &QComboBox::activated, this, [this](int index) {
        if (onType)
            onType(mTypeButton->itemData(index).toLongLong());
    });
    mIntensitySlider->setObjectName(QStringLiteral("blurIntensity"));
    // The range is set before the handler is connected, so a value moved into the range here does
    // not reach onIntensity.
    mIntensitySlider->setRange(kSmallestIntensity, kLargestIntensity);
    mIntensitySlider->setGeometry(16, kFillRowHeight + 4, 180, 20);
    connect(mIntensitySlider, &QSlider::valueChanged, this, [this](int intensity) {
        if (onIntensity)
            onIntensity(intensity);
    });
}

void KLBlurControls::showType(qint64 type)
{
    selectItemWithData(*mTypeButton, type);
}

void KLBlurControls::showIntensity(qint64 intensity)
{
    const QSignalBlocker blocker(mIntensitySlider);
    mIntensitySlider->setValue(int(intensity));
}

void KLBlurControls::setControlsEnabled(bool enabled)
{
    mTypeButton->setEnabled(enabled);
    mIntensitySlider->setEnabled(enabled);
}

KLSliderRow KLSliderRow::add(QWidget &view, const QString &title, int titleWidth, int sliderWidth, int readOutWidth)
{
    constexpr int kLeft = 16;
    constexpr int kTop = 6;
    constexpr int kHeight = 20;
    auto *label = new QLabel(title, &view);
    label->setGeometry(kLeft, kTop, titleWidth, kHeight);
    // The row only holds pointers and the view owns the widgets, so copies of it are cheap but
    // valid no longer than the view. With a title of 60 and a slider of 100, the slider starts at
    // 76 and the read-out at 180.
    KLSliderRow row;
    row.slider = new QSlider(Qt::Horizontal, &view);
    row.slider->setGeometry(kLeft + titleWidth, kTop, sliderWidth, kHeight);
    row.readOut = new QLabel(&view);
    row.readOut->setGeometry(kLeft + titleWidth + sliderWidth + 4, kTop, readOutWidth, kHeight);
    return row;
}

void KLSliderRow::show(int position, const QString &text) const
{
    {
        // Keeps the slider's valueChanged handlers from taking a shown value for a user's change.
        // The block ends before the text is set.
        const QSignalBlocker blocker(slider);
        slider->setValue(position);
    }
    readOut->setText(text);
}

void KLSliderRow::setEnabled(bool enabled) const
{
    slider->setEnabled(enabled);
    readOut->setEnabled(enabled);
}

void selectItemWithData(QComboBox &popUp, qint64 value)
{
    // A value that no item holds gives index -1, which leaves the box with nothing chosen.
    popUp.setCurrentIndex(popUp.findData(value));
}

void layOutFillAndStroke(int top, KLFillControls &fill, KLStrokeControls &stroke, QWidget &propertyView, KLPropertyOutlineView &outline)
{
    // With top 40, a fill of 56 and a stroke of 64, the stroke starts at 96 and the view becomes
    // 160 high.
    int y = top;
    fill.move(0, y);
    y += fill.height();
    stroke.move(0, y);
    y += stroke.height();
    propertyView.setFixedSize(KLPropertyOutlineView::kWidth, y);
    // The outline needs at least one section here, while a section without a first child only
    // skips the height. The height has to be set before reloadData(), which comes last.
    if (KLPropertyNode *row = outline.sections().first()->childAtIndex(0))
        row->height = y + KLValue::propertyViewSeparatorOffset();
    outline.reloadData();
}
