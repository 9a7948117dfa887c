#include "helper/recording/KLRecordingAssistantDesktopOptions.h"

#include "helper/recording/KLDesktopHideSettings.h"
#include "helper/recording/KLDesktopOverlayPreview.h"
#include "helper/recording/KLRecordingAssistantBuilder.h"
#include "helper/recording/KLRecordingPanelDelegate.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/capture/OverlayHostXcb.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Settings = KLDesktopHideSettings;

constexpr QSize kDesktopPreviewSize(160, 90);
constexpr int kPopupMargin = 23;

KLDesktopOverlayPreview *preview(QWidget *parent)
{
    auto *made = new KLDesktopOverlayPreview(parent);
    made->setFixedSize(kDesktopPreviewSize);
    return made;
}

void paintButton(QPushButton *button, const QColor &color)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid rgb(88, 88, 88); border-radius: 3px; }")
                              .arg(color.name(QColor::HexArgb)));
    button->setProperty("color", color);
}

// The one colour panel of the program.
QPointer<QColorDialog> &sharedPanel()
{
    static QPointer<QColorDialog> panel;
    return panel;
}

} // namespace

const QStringList &KLRecordingAssistantDesktopOptions::imageTypes()
{
    static const QStringList types = { "PNG", "JPG", "jpg", "JPEG", "jpeg", "TIF", "tif", "TIFF", "tiff",
                                       "PNG", "png", "GIF", "gif", "BMP", "bmp" };
    return types;
}

KLRecordingAssistantDesktopOptions::KLRecordingAssistantDesktopOptions(QWidget *page, KLRecordingPanelDelegate &delegate)
    : mDelegate(delegate)
{
    build(page);
    connectControls();
}

KLRecordingAssistantDesktopOptions::~KLRecordingAssistantDesktopOptions()
{
    closeColorPanel();
    if (mChooser)
        mChooser->deleteLater();
}

QColorDialog *KLRecordingAssistantDesktopOptions::colorPanel()
{
    QPointer<QColorDialog> &panel = sharedPanel();
    if (!panel) {
        panel = new QColorDialog();
        panel->setOption(QColorDialog::NoButtons);
        panel->setOption(QColorDialog::DontUseNativeDialog);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return panel;
}

void KLRecordingAssistantDesktopOptions::closeColorPanel()
{
    if (QColorDialog *panel = sharedPanel()) {
        panel->disconnect();
        panel->hide();
    }
}

void KLRecordingAssistantDesktopOptions::build(QWidget *page)
{
    Outlets &o = mOutlets;
    o.section = new QFrame(page);
    o.section->setObjectName(QStringLiteral("box"));
    auto *column = new QVBoxLayout(o.section);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(6);
    auto *title = new QLabel(KLRecordingAssistantBuilder::text("DesktopSectionTitle"), o.section);
    title->setObjectName(QStringLiteral("sectionTitle"));
    column->addWidget(title);
    o.hideDeskTopCheckButton = new QCheckBox(KLRecordingAssistantBuilder::text("HideDesktopWhileRecording"), o.section);
    column->addWidget(o.hideDeskTopCheckButton);
    auto *choice = new QHBoxLayout();
    o.desktopDrawingMatrix = new QButtonGroup(o.section);
    for (const auto &[tag, key] : { std::pair(0, "DesktopWallpaper"), std::pair(1, "DesktopImage"), std::pair(2, "DesktopColor") }) {
        auto *cell = new QRadioButton(KLRecordingAssistantBuilder::text(key), o.section);
        o.desktopDrawingMatrix->addButton(cell, tag);
        choice->addWidget(cell);
    }
    column->addLayout(choice);
    o.verticalSeparator = new QFrame(o.section);
    o.verticalSeparator->setObjectName(QStringLiteral("separator"));
    o.verticalSeparator->setFixedHeight(1);
    column->addWidget(o.verticalSeparator);
    o.desktopPreviewContainerView = new QWidget(o.section);
    mContainerLayout = new QVBoxLayout(o.desktopPreviewContainerView);
    mContainerLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(o.desktopPreviewContainerView);
    for (int tag = 0; tag < 3; ++tag)
        optionView(tag);
    if (const QString reason = platform::OverlayHostXcb::unavailableReason(); !reason.isEmpty()) {
        o.hideDeskTopCheckButton->setEnabled(false);
        o.hideDeskTopCheckButton->setToolTip(KLRecordingAssistantBuilder::text("DesktopHideUnavailable").arg(reason));
    }
}

QWidget *KLRecordingAssistantDesktopOptions::optionView(int tag)
{
    Outlets &o = mOutlets;
    auto *view = new QWidget(o.desktopPreviewContainerView);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 4, 0, 4);
    KLDesktopOverlayPreview *shown = preview(view);
    column->addWidget(shown, 0, Qt::AlignHCenter);
    if (tag == 0) {
        o.deskTopView = view;
        o.deskTopPreview = shown;
    } else if (tag == 1) {
        o.pictureDesktopView = view;
        o.pictureDeskTopPreview = shown;
        o.chooseImageButton = new QPushButton(KLRecordingAssistantBuilder::text("ChooseImage"), view);
        o.chooseImageButton->setObjectName(QStringLiteral("choose"));
        column->addWidget(o.chooseImageButton);
        o.scalingRow = new QHBoxLayout();
        o.scalingTypePopupButton = new QComboBox(view);
        for (const auto &[option, key] : { std::pair(1, "ScaleStretch"), std::pair(2, "ScaleCentre"), std::pair(3, "ScaleFit"),
                                           std::pair(4, "ScaleFill"), std::pair(5, "ScaleTile") })
            o.scalingTypePopupButton->addItem(KLRecordingAssistantBuilder::text(key), option);
        o.customImagecolorPicker = new QPushButton(view);
        o.customImagecolorPicker->setFixedSize(20, 20);
        o.customImagecolorPicker->setToolTip(KLRecordingAssistantBuilder::text("DesktopImageFillColor"));
        o.scalingRow->addWidget(o.scalingTypePopupButton, 1);
        o.scalingRow->addWidget(o.customImagecolorPicker);
        column->addLayout(o.scalingRow);
    } else {
        o.colorDesktopView = view;
        o.colorDeskTopPreview = shown;
        o.customcolorPicker = new QPushButton(KLRecordingAssistantBuilder::text("ChooseColor"), view);
        o.customcolorPicker->setObjectName(QStringLiteral("choose"));
        column->addWidget(o.customcolorPicker);
    }
    view->hide();
    return view;
}

void KLRecordingAssistantDesktopOptions::connectControls()
{
    const Outlets &o = mOutlets;
    QObject::connect(o.hideDeskTopCheckButton, &QCheckBox::toggled, this, [this](bool on) { hideDesktopWhileRecording(on); });
    QObject::connect(o.desktopDrawingMatrix, &QButtonGroup::idClicked, this, [this](int tag) { selectDesktopHideType(tag); });
    QObject::connect(o.chooseImageButton, &QPushButton::clicked, this, [this] { chooseImage(); });
    QObject::connect(o.scalingTypePopupButton, &QComboBox::activated, this, [this](int index) { imagescalingOption(index); });
    for (QPushButton *button : { o.customImagecolorPicker, o.customcolorPicker })
        QObject::connect(button, &QPushButton::clicked, this, [this] { showcolorPanel(); });
}

void KLRecordingAssistantDesktopOptions::prepareDesktopHideUI()
{
    const bool on = Settings::shouldHideDesktop() && mOutlets.hideDeskTopCheckButton->isEnabled();
    {
        const QSignalBlocker quiet(mOutlets.hideDeskTopCheckButton);
        mOutlets.hideDeskTopCheckButton->setChecked(on);
    }
    updateDesktopUIState(on);
    setStateOfMatrix(Settings::drawingMatrix());
    updateDesktopHideUIWithOption(Settings::drawingMatrix());
}

void KLRecordingAssistantDesktopOptions::updateDesktopUIState(bool on)
{
    mOutlets.desktopPreviewContainerView->setVisible(on);
    mOutlets.verticalSeparator->setVisible(on);
    for (QAbstractButton *cell : mOutlets.desktopDrawingMatrix->buttons())
        cell->setEnabled(on);
}

void KLRecordingAssistantDesktopOptions::hideDesktopWhileRecording(bool on)
{
    KLUserDefaults::setBool(on, Settings::kShouldHideDesktopKey);
    mDelegate.prepareDesktopHideSettings();
    updateDesktopUIState(Settings::shouldHideDesktop());
    if (Settings::shouldHideDesktop())
        updateDesktopHideUIWithOption(Settings::drawingMatrix());
}

void KLRecordingAssistantDesktopOptions::selectDesktopHideType(int tag)
{
    setStateOfMatrix(tag);
    KLUserDefaults::setInteger(tag, Settings::kDrawingMatrixKey);
    updateDesktopHideUIWithOption(Settings::drawingMatrix());
}

void KLRecordingAssistantDesktopOptions::setStateOfMatrix(int tag)
{
    for (QAbstractButton *cell : mOutlets.desktopDrawingMatrix->buttons()) {
        const QSignalBlocker quiet(cell);
        cell->setChecked(mOutlets.desktopDrawingMatrix->id(cell) == tag);
    }
}

void KLRecordingAssistantDesktopOptions::updateDesktopHideUIWithOption(int option)
{
    closeColorPanel();
    for (QWidget *view : { mOutlets.deskTopView, mOutlets.pictureDesktopView, mOutlets.colorDesktopView }) {
        mContainerLayout->removeWidget(view);
        view->hide();
    }
    const Outlets &o = mOutlets;
    if (option == Settings::DesktopPicture) {
        addDeskTopPreviewSubView(o.deskTopView);
        o.deskTopPreview->update();
    } else if (option == Settings::ChosenImage) {
        addDeskTopPreviewSubView(o.pictureDesktopView);
        if (Settings::hasColor(Settings::kImageFillColorKey)) {
            paintButton(o.customImagecolorPicker, Settings::imageFillColor());
            o.pictureDeskTopPreview->setFillColor(Settings::imageFillColor());
        }
        o.pictureDeskTopPreview->setImagePath(Settings::imagePath());
        o.scalingTypePopupButton->setCurrentIndex(o.scalingTypePopupButton->findData(Settings::imageScaling()));
        o.pictureDeskTopPreview->setImagescalingOption(Settings::imageScaling());
        validateDesktopImageOverlayOptions();
    } else if (option == Settings::PlainColour) {
        addDeskTopPreviewSubView(o.colorDesktopView);
        if (Settings::hasColor(Settings::kFillingColorKey))
            o.colorDeskTopPreview->setFillColor(Settings::fillingColor());
    }
    reflectChangesOnScreen();
}

void KLRecordingAssistantDesktopOptions::addDeskTopPreviewSubView(QWidget *view)
{
    mContainerLayout->addWidget(view);
    view->show();
}

void KLRecordingAssistantDesktopOptions::reflectChangesOnScreen()
{
    const Outlets &o = mOutlets;
    switch (Settings::drawingMatrix()) {
    case Settings::DesktopPicture:
        mDelegate.changeDesktopHideSettings();
        break;
    case Settings::ChosenImage:
        if (!Settings::hasColor(Settings::kImageFillColorKey))
            break;
        o.pictureDeskTopPreview->setImagePath(Settings::imagePath());
        o.pictureDeskTopPreview->setFillColor(Settings::imageFillColor());
        o.pictureDeskTopPreview->setImagescalingOption(Settings::imageScaling());
        mDelegate.changeDesktopHideSettings();
        break;
    case Settings::PlainColour:
        if (!Settings::hasColor(Settings::kFillingColorKey))
            break;
        o.colorDeskTopPreview->setFillColor(Settings::fillingColor());
        mDelegate.changeDesktopHideSettings();
        break;
    default:
        break;
    }
}

QPair<int, int> KLRecordingAssistantDesktopOptions::scalingPopupMargins(int option)
{
    return option == 2 || option == 3 ? QPair<int, int>(kPopupMargin, 0) : QPair<int, int>(0, kPopupMargin);
}

void KLRecordingAssistantDesktopOptions::validateDesktopImageOverlayOptions()
{
    const int option = Settings::imageScaling();
    const QPair<int, int> margins = scalingPopupMargins(option);
    mOutlets.scalingRow->setContentsMargins(margins.first, 0, margins.second, 0);
    mOutlets.customImagecolorPicker->setVisible(option == 2 || option == 3);
    if (Settings::hasColor(Settings::kImageFillColorKey))
        paintButton(mOutlets.customImagecolorPicker, Settings::imageFillColor());
}

void KLRecordingAssistantDesktopOptions::imagescalingOption(int index)
{
    closeColorPanel();
    KLUserDefaults::setInteger(mOutlets.scalingTypePopupButton->itemData(index).toInt(), Settings::kImageScalingKey);
    validateDesktopImageOverlayOptions();
    mOutlets.pictureDeskTopPreview->update();
    reflectChangesOnScreen();
}

void KLRecordingAssistantDesktopOptions::chooseImage()
{
    closeColorPanel();
    setStateOfMatrix(Settings::ChosenImage);
    if (mChooser)
        return;
    QStringList patterns;
    for (const QString &type : imageTypes())
        patterns.append(QStringLiteral("*.") + type);
    mChooser = new QFileDialog(mOutlets.section->window(), KLRecordingAssistantBuilder::text("Choose"));
    mChooser->setFileMode(QFileDialog::ExistingFile);
    mChooser->setNameFilter(KLRecordingAssistantBuilder::text("DesktopImageTypes") + QStringLiteral(" (") + patterns.join(u' ') + u')');
    mChooser->setLabelText(QFileDialog::Accept, KLRecordingAssistantBuilder::text("Choose"));
    mChooser->setOption(QFileDialog::ReadOnly);
    mChooser->setWindowModality(Qt::WindowModal);
    QObject::connect(mChooser, &QFileDialog::finished, this, [this](int result) { chooserEnded(result); });
    mChooser->open();
}

void KLRecordingAssistantDesktopOptions::chooserEnded(int result)
{
    const QStringList chosen = mChooser ? mChooser->selectedFiles() : QStringList();
    if (mChooser)
        mChooser->deleteLater();
    mChooser = nullptr;
    if (result != QDialog::Accepted || chosen.isEmpty()) {
        // Nothing chosen: the mark goes back to what is stored.
        setStateOfMatrix(Settings::drawingMatrix());
        return;
    }
    KLUserDefaults::setInteger(Settings::ChosenImage, Settings::kDrawingMatrixKey);
    KLUserDefaults::setObject(chosen.first(), Settings::kImagePathKey);
    mOutlets.pictureDeskTopPreview->setImagePath(chosen.first());
    KLUserDefaults::synchronize();
    updateDesktopHideUIWithOption(Settings::ChosenImage);
}

void KLRecordingAssistantDesktopOptions::showcolorPanel()
{
    QColorDialog *panel = colorPanel();
    panel->disconnect();
    const int tag = mOutlets.desktopDrawingMatrix->checkedId();
    panel->setCurrentColor(tag == Settings::ChosenImage ? Settings::imageFillColor() : Settings::fillingColor());
    QObject::connect(panel, &QColorDialog::currentColorChanged, this, [this](const QColor &color) { colorUpdate(color); });
    panel->setParent(mOutlets.section->window(), Qt::Tool);
    panel->show();
    panel->raise();
}

void KLRecordingAssistantDesktopOptions::colorUpdate(const QColor &color)
{
    const int tag = mOutlets.desktopDrawingMatrix->checkedId();
    if (tag == Settings::ChosenImage) {
        Settings::setColor(color, Settings::kImageFillColorKey);
        paintButton(mOutlets.customImagecolorPicker, color);
        mOutlets.pictureDeskTopPreview->setFillColor(color);
    } else if (tag == Settings::PlainColour) {
        Settings::setColor(color, Settings::kFillingColorKey);
        mOutlets.colorDeskTopPreview->setFillColor(color);
    }
    reflectChangesOnScreen();
}
