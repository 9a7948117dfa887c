#include "helper/selection/KLCaptureDimensionPanelController.h"

#include "KLSelectionStrings.h"

#include "helper/selection/KLCapturePlacement.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/capture/KLMultipleScreenCaptureUtility.h"

#include "platform/ui/ScreenSpace.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kLargestSide = 100000;

QLineEdit *sizeField(QWidget &panel)
{
    auto *field = new QLineEdit(&panel);
    field->setValidator(new QIntValidator(0, kLargestSide, field));
    field->setFixedWidth(56);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QLabel *fieldLabel(QWidget &panel, const QString &key)
{
    auto *label = new QLabel(localizedSelectionString(key), &panel);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

// The title a preset shows once chosen ("1920*1080" for the three largest).
QString chosenTitle(const KLCapturePlacement::SizePreset &preset)
{
    if (preset.tag > 3)
        return preset.tag == KLCapturePlacement::kCustomPresetTag ? localizedSelectionString(QStringLiteral("CUSTOM_PUBLISHER_MENU_ITEM"))
                                                                  : preset.title;
    return QString(preset.title).replace(u'x', u'*');
}

QString menuTitle(const KLCapturePlacement::SizePreset &preset)
{
    return preset.tag == KLCapturePlacement::kCustomPresetTag ? localizedSelectionString(QStringLiteral("CUSTOM_PUBLISHER_MENU_ITEM"))
                                                              : preset.title;
}

} // namespace

KLCaptureDimensionPanelController::KLCaptureDimensionPanelController(std::function<platform::DisplayGeometry()> displays)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), mDisplays(std::move(displays)), mWidthField(sizeField(*this)), mHeightField(sizeField(*this)), mCustomWidthHeight(new QComboBox(this)), mFeatureActionButton(new QPushButton(localizedSelectionString(QStringLiteral("RECORD_SELECTED_AREA")), this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(37, 37, 37, 242));
    setPalette(dark);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    layout->addWidget(fieldLabel(*this, QStringLiteral("width")));
    layout->addWidget(mWidthField);
    layout->addWidget(fieldLabel(*this, QStringLiteral("height")));
    layout->addWidget(mHeightField);
    layout->addWidget(mCustomWidthHeight);
    layout->addWidget(mFeatureActionButton);
    mFeatureActionButton->hide();
    mFeatureActionButton->setEnabled(false);
    connect(mFeatureActionButton, &QPushButton::clicked, this, [this] {
        if (mFeatureAction)
            mFeatureAction();
    });
    for (QLineEdit *field : { mWidthField, mHeightField })
        field->installEventFilter(this);
    connect(mWidthField, &QLineEdit::editingFinished, this, [this] { widthDidEndEditing(); });
    connect(mHeightField, &QLineEdit::editingFinished, this, [this] { heightDidEndEditing(); });
    connect(mCustomWidthHeight, &QComboBox::activated, this,
            [this](int index) { updateSelectedAreaSize(mCustomWidthHeight->itemData(index).toInt()); });
    rebuildPresets();
    adjustSize();
}

// Typing needs the keyboard, which the overlays hold until a field is clicked.
bool KLCaptureDimensionPanelController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        activateWindow();
        static_cast<QWidget *>(watched)->setFocus(Qt::MouseFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}

platform::DisplayGeometry KLCaptureDimensionPanelController::currentDisplays()
{
    return KLMultipleScreenCaptureUtility().geometry();
}

QRectF KLCaptureDimensionPanelController::objectBounds() const
{
    return mObject ? mObject->transformedPath().bounds().translated(mViewOrigin) : QRectF();
}

QSizeF KLCaptureDimensionPanelController::objectPixels() const
{
    return objectBounds().size() * mPixelsPerPoint;
}

void KLCaptureDimensionPanelController::setIntersectionScreen()
{
    if (!mIntersectionRect.isEmpty() || !mObject)
        return;
    const platform::DisplayGeometry geometry = mDisplays();
    const QPointF centre = objectBounds().center();
    mIntersectionRect = geometry.displayRectInScreenCoordinatesForPoint(centre).value_or(geometry.mainDisplayFrame());
    mPixelsPerPoint = geometry.pixelsPerPointAt(centre);
}

QList<int> KLCaptureDimensionPanelController::offeredTags() const
{
    QList<int> tags;
    for (int index = 0; index < mCustomWidthHeight->count(); ++index)
        tags.append(mCustomWidthHeight->itemData(index).toInt());
    return tags;
}

// The presets that fit the area's display, in its pixels.
void KLCaptureDimensionPanelController::rebuildPresets()
{
    mCustomWidthHeight->clear();
    const QSizeF display
        = mIntersectionRect.isEmpty() ? QSizeF(kLargestSide, kLargestSide) : mIntersectionRect.size() * mPixelsPerPoint;
    for (const KLCapturePlacement::SizePreset &preset : KLCapturePlacement::offeredPresets(display))
        mCustomWidthHeight->addItem(menuTitle(preset), preset.tag);
}

void KLCaptureDimensionPanelController::showFeatureActionButton()
{
    mFeatureActionButton->setEnabled(true);
    mFeatureActionButton->show();
    adjustSize();
}

void KLCaptureDimensionPanelController::showCoordinatePanel()
{
    if (!mObject)
        return;
    rebuildPresets();
    const QRectF area = objectBounds();
    const QRectF bounds = mOverlappingFrame ? mIntersectionRect : mDisplays().unionDisplayRect();
    const QSizeF pixels = objectPixels();
    mWidthField->setText(QString::number(pixels.width(), 'f', 0));
    mHeightField->setText(QString::number(pixels.height(), 'f', 0));
    const int index = mCustomWidthHeight->findData(KLCapturePlacement::presetTag(pixels.toSize()));
    mCustomWidthHeight->setCurrentIndex(index);
    if (index >= 0) {
        for (const KLCapturePlacement::SizePreset &preset : KLCapturePlacement::sizePresets()) {
            if (preset.tag == mCustomWidthHeight->itemData(index).toInt())
                mCustomWidthHeight->setItemText(index, chosenTitle(preset));
        }
    }
    const QPointF origin = KLCapturePlacement::dimensionPanelOrigin(area, QSizeF(size()), bounds, mOverlappingFrame);
    move(platform::ScreenSpace::rectToQt(QRectF(origin, QSizeF(size()))).topLeft().toPoint());
    show();
    raise();
}

void KLCaptureDimensionPanelController::closeCoordinatePanel()
{
    hide();
    mIntersectionRect = QRectF();
    mPixelsPerPoint = 1.0;
}

bool KLCaptureDimensionPanelController::containsPoint(const QPointF &screenPoint) const
{
    return platform::ScreenSpace::rectFromQt(QRectF(geometry())).contains(screenPoint);
}

void KLCaptureDimensionPanelController::updateSelectedAreaSize(int tag)
{
    for (const KLCapturePlacement::SizePreset &preset : KLCapturePlacement::sizePresets()) {
        if (preset.tag == tag)
            updateSize(tag == KLCapturePlacement::kCustomPresetTag ? objectBounds().size() : preset.size / mPixelsPerPoint);
    }
}

void KLCaptureDimensionPanelController::widthDidEndEditing()
{
    if (const std::optional<qreal> width = KLCapturePlacement::acceptedWidth(mWidthField->text().toDouble(), objectPixels()))
        updateSize({ *width / mPixelsPerPoint, objectBounds().height() });
}

void KLCaptureDimensionPanelController::heightDidEndEditing()
{
    if (const std::optional<qreal> height = KLCapturePlacement::acceptedHeight(mHeightField->text().toDouble()))
        updateSize({ objectBounds().width(), *height / mPixelsPerPoint });
}

// The top-left corner stays; a side as large as the display takes the display's.
void KLCaptureDimensionPanelController::updateSize(const QSizeF &size)
{
    if (!mObject)
        return;
    setIntersectionScreen();
    const QRectF resized = KLCapturePlacement::resizedArea(objectBounds(), size, mIntersectionRect).translated(-mViewOrigin);
    const QSizeF old = mObject->size();
    mObject->moveToLocation(resized.center());
    mObject->setSize({ std::copysign(resized.width(), old.width()), std::copysign(resized.height(), old.height()) });
    showCoordinatePanel();
}
