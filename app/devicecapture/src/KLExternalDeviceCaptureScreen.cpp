/*
 * Builds the widget tree of the capture screen and keeps it laid out. One content view holds the
 * scope bar and a rounded base view; the base view holds the preview container and, over it, the
 * record panel. A resize of the content view reaches eventFilter(), which calls layoutViews(), and
 * that places everything from stored state: the hidden bar, the wanted panel origin and the
 * running animations. The error view and the placeholder are parented to the preview container
 * only while they are in use.
 */
#include "app/devicecapture/KLExternalDeviceCaptureScreen.h"

#include "app/devicecapture/KLDeviceCaptureGeometry.h"
#include "app/devicecapture/KLInteractiveView.h"
#include "app/devicecapture/KLVolumeSlider.h"
#include "app/devicecapture/KLWebCamView.h"

#include "KLDeviceCaptureStrings.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLWebCamRecordingPanel.h"
#include "shared/values/KLValue.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kContentMargin = 10;
constexpr int kPanelBottomMargin = 20;

// The colour goes into the palette's Window role, which a plain child widget paints only with
// auto-fill on. With a null parent, the caller has to delete the view.
QWidget *blackView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::black);
    view->setPalette(palette);
    return view;
}

} // namespace

KLExternalDeviceCaptureScreen::KLExternalDeviceCaptureScreen()
{
    mContentView = new QWidget;
    mContentView->setObjectName(QStringLiteral("KLExternalDeviceCapture"));
    mContentBaseView = new KLInteractiveView(mContentView);
    mContentBaseView->setBackgroundColor(KLValue::externalDeviceBackgroundColor());
    mContentBaseView->setCornerRadius(4);
    mPreviewContainer = new QWidget(mContentBaseView);
    mDevicePreview = new KLWebCamView(mPreviewContainer);
    // Made without a parent, like the placeholder below: both are put into the preview container
    // to be shown and taken out again afterwards.
    mErrorView = blackView(nullptr);
    auto *errorText = new QLabel(localizedDeviceCaptureString(QStringLiteral("No Camera")), mErrorView);
    errorText->setAlignment(Qt::AlignCenter);
    errorText->setStyleSheet(QStringLiteral("color: #b0b0b0; font-size: 15px;"));
    auto *errorLayout = new QHBoxLayout(mErrorView);
    errorLayout->addWidget(errorText);
    mPlaceholder = blackView(nullptr);
    buildScopeBar();
    buildRecordPanel();
    mContentView->installEventFilter(this);
    mPreviewContainer->installEventFilter(this);
}

KLExternalDeviceCaptureScreen::~KLExternalDeviceCaptureScreen()
{
    // These two may have no parent at this moment, so deleting the content view would not free
    // them. Deleting them first also takes them out of the container if they are in it, so nothing
    // is deleted twice.
    delete mErrorView.data();
    delete mPlaceholder.data();
    delete mContentView.data();
}

void KLExternalDeviceCaptureScreen::buildScopeBar()
{
    mScopeBar = new QWidget(mContentView);
    mScopeBar->setObjectName(QStringLiteral("ScopeBar"));
    mScopeBar->setAttribute(Qt::WA_StyledBackground);
    const QColor bar = KLValue::externalDeviceCaptureUIScopeBarColor();
    // The #ScopeBar selector keeps the background off the labels inside, and HexArgb writes the
    // colour with its alpha, which a plain name() would drop.
    mScopeBar->setStyleSheet(QStringLiteral("#ScopeBar { background: %1; border-bottom-left-radius: 4px;"
                                            " border-bottom-right-radius: 4px; }"
                                            " QLabel { color: #262626; font-size: 13px; }")
                                 .arg(bar.name(QColor::HexArgb)));
    auto *layout = new QHBoxLayout(mScopeBar);
    layout->setContentsMargins(16, 4, 16, 4);
    mDeviceNameLabel = new QLabel(mScopeBar);
    mTimeLabel = new QLabel(QStringLiteral("00:00"), mScopeBar);
    mTimeLabel->setVisible(false);
    layout->addWidget(mDeviceNameLabel);
    layout->addStretch(1);
    layout->addWidget(mTimeLabel);
}

void KLExternalDeviceCaptureScreen::setDeviceName(const QString &name)
{
    mDeviceNameLabel->setText(name);
}

QToolButton *KLExternalDeviceCaptureScreen::panelButton(const QString &image, const QString &toolTip)
{
    auto *button = new QToolButton(mRecordPanel);
    button->setAutoRaise(true);
    button->setIcon(KLInterfaceImages::iconNamed(image));
    button->setIconSize(QSize(28, 28));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

void KLExternalDeviceCaptureScreen::buildRecordPanel()
{
    mRecordPanel = new KLWebCamRecordingPanel(mContentBaseView);
    auto *layout = new QHBoxLayout(mRecordPanel);
    layout->setContentsMargins(12, 6, 8, 6);
    layout->setSpacing(10);
    mRecordButton = panelButton(QStringLiteral("RecordButton"), localizedDeviceCaptureString(QStringLiteral("Record Video")));
    mCaptureButton = panelButton(QStringLiteral("CaptureButton"), localizedDeviceCaptureString(QStringLiteral("Capture Photo")));
    mSnapshotSeparator = new QWidget(mRecordPanel);
    mSnapshotSeparator->setFixedSize(1, 24);
    mSnapshotSeparator->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 90);"));
    mAudioMenuButton = panelButton(QStringLiteral("MicrophoneMenu"), localizedDeviceCaptureString(QStringLiteral("Choose Microphone")));
    mVolumeSlider = new KLVolumeSlider(mRecordPanel);
    mVolumeSlider->setFixedSize(96, 26);
    mVolumeSlider->setToolTip(localizedDeviceCaptureString(QStringLiteral("Recording Volume")));
    mVolumeSlider->setDoubleValue(0.5);
    mDoneButton = new QPushButton(localizedDeviceCaptureString(QStringLiteral("Done")), mRecordPanel);
    mDoneButton->setStyleSheet(QStringLiteral("QPushButton { background: #2e2e2e; color: white; border-radius: 4px;"
                                              " padding: 4px 14px; } QPushButton:disabled { color: #777777; }"));
    layout->addWidget(mRecordButton);
    layout->addWidget(mSnapshotSeparator);
    layout->addWidget(mCaptureButton);
    layout->addWidget(mAudioMenuButton);
    layout->addWidget(mVolumeSlider);
    layout->addSpacing(6);
    layout->addWidget(mDoneButton);
    // With the height fixed, adjustSize() only has the width to find from the layout.
    mRecordPanel->setFixedHeight(kPanelHeight);
    mRecordPanel->adjustSize();
}

void KLExternalDeviceCaptureScreen::setRecordingLook(bool recording)
{
    mRecordButton->setIcon(KLInterfaceImages::iconNamed(recording ? QStringLiteral("Stop") : QStringLiteral("RecordButton")));
    mRecordButton->setToolTip(localizedDeviceCaptureString(recording ? QStringLiteral("Stop Video")
                                                                     : QStringLiteral("Record Video")));
}

void KLExternalDeviceCaptureScreen::setHiddenScopeBar(bool hidden, bool animated, std::function<void()> completion)
{
    // Stored at once, before any slide ends, so that a layout in the meantime already knows the
    // final state.
    mScopeBarHidden = hidden;
    const QPoint target(kContentMargin, hidden ? -kScopeBarHeight : 0);
    if (mScopeBarSlide)
        mScopeBarSlide->stop();
    if (!animated) {
        mScopeBar->move(target);
        if (completion)
            completion();
        return;
    }
    // Only its place is animated: its width follows the screen's.
    mScopeBarSlide = new QPropertyAnimation(mScopeBar, "pos", mScopeBar);
    mScopeBarSlide->setDuration(kScopeBarMilliseconds);
    // Without a start value the animation begins at the bar's current place, so a slide stopped
    // half way turns round from there.
    mScopeBarSlide->setEndValue(target);
    mScopeBarSlide->start(QAbstractAnimation::DeleteWhenStopped);
    // The completion hangs on a timer as long as the slide, not on the animation's finished
    // signal. With the content view as context, it is dropped if that view is deleted first.
    QTimer::singleShot(kScopeBarMilliseconds, mContentView, [completion = std::move(completion)] {
        if (completion)
            completion();
    });
}

void KLExternalDeviceCaptureScreen::showErrorView(bool shown)
{
    if (!shown) {
        mErrorView->setParent(nullptr);
        mErrorView->hide();
        return;
    }
    mErrorView->setParent(mPreviewContainer);
    mErrorView->setGeometry(mDevicePreview->geometry());
    // setParent() hides a widget, so show() has to follow it; raise() then lifts the view above
    // the preview, its sibling.
    mErrorView->show();
    mErrorView->raise();
}

void KLExternalDeviceCaptureScreen::showPlaceholderView(bool shown, bool animated, const QSizeF &videoSize)
{
    // A shrink stopped early does not emit finished, so its handler cannot hide a placeholder that
    // is about to be shown again.
    if (mPlaceholderShrink)
        mPlaceholderShrink->stop();
    if (shown) {
        mPlaceholder->setParent(mPreviewContainer);
        mPlaceholder->setGeometry(mPreviewContainer->rect());
        mPlaceholder->show();
        mPlaceholder->raise();
        return;
    }
    if (!mPlaceholder->isVisible())
        return;
    const QRect target = KLDeviceCaptureGeometry::placeholderShrinkFrame(videoSize, mPreviewContainer->size()).toRect();
    if (!animated) {
        mPlaceholder->hide();
        mPlaceholder->setParent(nullptr);
        return;
    }
    mPlaceholderShrink = new QPropertyAnimation(mPlaceholder, "geometry", mPlaceholder);
    mPlaceholderShrink->setDuration(kPlaceholderShrinkMilliseconds);
    mPlaceholderShrink->setEndValue(target);
    connect(mPlaceholderShrink, &QPropertyAnimation::finished, mPlaceholder, [this] {
        mPlaceholder->hide();
        mPlaceholder->setParent(nullptr);
    });
    mPlaceholderShrink->start(QAbstractAnimation::DeleteWhenStopped);
}

// A null origin sends the panel back to its standard place. The origin is stored as given and
// clamped afresh in each layout, so a panel pushed inwards by a small window returns when the
// window grows.
void KLExternalDeviceCaptureScreen::setRecordPanelOrigin(const std::optional<QPointF> &origin)
{
    mPanelOrigin = origin;
    layoutViews();
}

// The preview's geometry is relative to its container; adding the container's position gives base
// view coordinates, the ones the record panel is moved in.
QRectF KLExternalDeviceCaptureScreen::previewFrameInContentBase() const
{
    return QRectF(mDevicePreview->geometry()).translated(mPreviewContainer->pos());
}

void KLExternalDeviceCaptureScreen::layoutViews()
{
    // The panel fits the controls it shows now.
    mRecordPanel->adjustSize();
    const QRect content = mContentView->rect();
    // Outer views come before inner ones, as each takes its size from the one before. A content
    // view of 800 by 600 gives a base view of 780 by 580 at (10, 10), which container and preview
    // then fill.
    mContentBaseView->setGeometry(content.adjusted(kContentMargin, kContentMargin, -kContentMargin, -kContentMargin));
    mPreviewContainer->setGeometry(mContentBaseView->rect());
    mDevicePreview->setGeometry(mPreviewContainer->rect());
    if (mErrorView->parent() == mPreviewContainer)
        mErrorView->setGeometry(mDevicePreview->geometry());
    // A shrinking placeholder is left to its animation; the full size set here would undo the
    // shrink.
    if (mPlaceholder->parent() == mPreviewContainer && !mPlaceholderShrink)
        mPlaceholder->setGeometry(mPreviewContainer->rect());
    mScopeBar->resize(content.width() - 2 * kContentMargin, kScopeBarHeight);
    if (!mScopeBarSlide)
        mScopeBar->move(kContentMargin, mScopeBarHidden ? -kScopeBarHeight : 0);
    mScopeBar->raise();
    const QSizeF panel = mRecordPanel->size();
    const QRectF limit = previewFrameInContentBase();
    // Centred, 20 above the lower edge: in a preview of 780 by 580, a panel of 300 by 40 gets x =
    // 390 - 150 = 240 and y = 580 - 40 - 20 = 520. A stored origin replaces this, and either one
    // is clamped to the preview's frame.
    const QPointF standard(limit.center().x() - panel.width() / 2, limit.bottom() - panel.height() - kPanelBottomMargin);
    const QPointF origin = KLDeviceCaptureGeometry::clampedPanelOrigin(mPanelOrigin.value_or(standard), panel, limit);
    mRecordPanel->move(origin.toPoint());
    mRecordPanel->raise();
}

bool KLExternalDeviceCaptureScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The container is resized by layoutViews() itself, so answering its resize too would call the
    // layout from within the layout. The base class returns false, which lets the event go on to
    // the view.
    if (event->type() == QEvent::Resize && watched == mContentView)
        layoutViews();
    return QObject::eventFilter(watched, event);
}
