#include "app/videoeditor/KLVideoZoomAnimationPropertyHandler.h"

#include "app/videoeditor/KLZoomAnimationCreator.h"

#include "KLVideoEditorStrings.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/movie/KLMovieClip.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movie/KLMovieTimeQueries.h"
#include "shared/movie/KLMovieZoomAnimation.h"
#include "shared/movie/KLTimelineObjectTypes.h"
#include "shared/timeline/KLTimelineEditing.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int kZoomInMinimum = 100;
constexpr int kZoomInMaximum = 125;
constexpr int kZoomOutMinimum = 75;
constexpr int kZoomOutMaximum = 100;

QString percentText(double percent)
{
    return QString::asprintf("%.2f", percent);
}

} // namespace

KLVideoZoomAnimationPropertyHandler::KLVideoZoomAnimationPropertyHandler(KLTimelineEditing &editing,
                                                                         KLZoomAnimationCreator &creator)
    : mEditing(editing), mCreator(creator)
{
}

KLVideoZoomAnimationPropertyHandler::~KLVideoZoomAnimationPropertyHandler()
{
    delete mView.data();
}

QWidget *KLVideoZoomAnimationPropertyHandler::propertiesView()
{
    if (mView)
        return mView;
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("KLVideoZoomAnimationPropertyView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(makeSide(kZoomIn, QStringLiteral("Zoom In"), kZoomInMinimum, kZoomInMaximum));
    layout->addWidget(makeSide(kZoomOut, QStringLiteral("Zoom Out"), kZoomOutMinimum, kZoomOutMaximum));
    mMessageLabel = new QLabel;
    mMessageLabel->setObjectName(QStringLiteral("messageLabel"));
    mMessageLabel->setWordWrap(true);
    mMessageLabel->setStyleSheet(QStringLiteral("color: rgb(170, 170, 170);"));
    mMessageLabel->hide();
    layout->addWidget(mMessageLabel);
    layout->addStretch(1);
    mView = view;
    updateView();
    return view;
}

QWidget *KLVideoZoomAnimationPropertyHandler::makeSide(ZoomType type, const QString &titleKey, int minimum, int maximum)
{
    auto *side = new QWidget;
    auto *grid = new QGridLayout(side);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *check = new QCheckBox(videoEditorString(titleKey));
    check->setStyleSheet(QStringLiteral("color: rgb(220, 220, 220);"));
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    auto *field = new QLineEdit;
    field->setFixedWidth(64);
    field->setValidator(new QDoubleValidator(minimum, maximum, 2, field));
    auto *low = new QLabel(percentText(minimum));
    auto *high = new QLabel(percentText(maximum));
    for (QLabel *bound : { low, high })
        bound->setStyleSheet(QStringLiteral("color: rgb(150, 150, 150); font-size: 10px;"));
    grid->addWidget(check, 0, 0, 1, 2);
    grid->addWidget(field, 0, 2);
    grid->addWidget(slider, 1, 0, 1, 3);
    grid->addWidget(low, 2, 0, Qt::AlignLeft);
    grid->addWidget(high, 2, 2, Qt::AlignRight);
    QObject::connect(check, &QCheckBox::clicked, side, [this, type](bool checked) { didCheckZoom(type, checked); });
    QObject::connect(slider, &QSlider::sliderReleased, side, [this, type, slider] { changeZoomValue(type, slider->value()); });
    QObject::connect(field, &QLineEdit::editingFinished, side, [this, type, field] {
        changeZoomValue(type, field->text().toDouble());
    });
    mCheck[type] = check;
    mSlider[type] = slider;
    mField[type] = field;
    return side;
}

QCheckBox *KLVideoZoomAnimationPropertyHandler::checkBox(ZoomType type) const
{
    return mCheck[type];
}

QSlider *KLVideoZoomAnimationPropertyHandler::slider(ZoomType type) const
{
    return mSlider[type];
}

QLineEdit *KLVideoZoomAnimationPropertyHandler::valueField(ZoomType type) const
{
    return mField[type];
}

QLabel *KLVideoZoomAnimationPropertyHandler::messageLabel() const
{
    return mMessageLabel;
}

double KLVideoZoomAnimationPropertyHandler::currentTime() const
{
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    const std::shared_ptr<KLMovieInterface> movie = manager ? manager->movie() : nullptr;
    return movie ? movie->currentTime() : 0;
}

std::shared_ptr<KLMovieZoomAnimation> KLVideoZoomAnimationPropertyHandler::targetZoomAnimation() const
{
    const KLTimelineObjectList selected = mEditing.selectedZoomAnimationObjects();
    if (!selected.isEmpty())
        return std::dynamic_pointer_cast<KLMovieZoomAnimation>(selected.first());
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    if (!manager)
        return nullptr;
    const double now = currentTime();
    for (const std::shared_ptr<KLTimelineObject> &object : manager->queries().movieTimelineObjectsOfType(kKLZoomAnimationObjectType))
        if (const auto animation = std::dynamic_pointer_cast<KLMovieZoomAnimation>(object))
            if (animation->containsTimeInRealTimeline(now))
                return animation;
    return nullptr;
}

void KLVideoZoomAnimationPropertyHandler::showSide(ZoomType type, double percent, bool checked)
{
    const QSignalBlocker blocker(mSlider[type]);
    mCheck[type]->setChecked(checked);
    mSlider[type]->setValue(qRound(percent));
    mField[type]->setText(percentText(percent));
    mSlider[type]->setEnabled(checked);
    mField[type]->setEnabled(checked);
}

void KLVideoZoomAnimationPropertyHandler::updateView()
{
    if (!mView)
        return;
    const std::shared_ptr<KLMovieZoomAnimation> target = targetZoomAnimation();
    showSide(kZoomIn, kZoomInMaximum, false);
    showSide(kZoomOut, kZoomOutMinimum, false);
    if (target) {
        const auto type = target->zoomType() == kZoomOut ? kZoomOut : kZoomIn;
        showSide(type, target->zoomValue() * 100, true);
    }
}

QString KLVideoZoomAnimationPropertyHandler::messageForCode(int code)
{
    switch (code) {
    case KLZoomAnimationCreator::kNoTargetClip: return videoEditorString(QStringLiteral("Please select a clip to add Zoom Animation"));
    case KLZoomAnimationCreator::kNoSelectedClipAtPlayHead:
        return videoEditorString(QStringLiteral("There is no clip selected at the time where playhead is present"));
    case KLZoomAnimationCreator::kTooShortBeforeClipEnd:
        return videoEditorString(QStringLiteral("The minimum animation duration 0.3 sec does not fit at the current time of playhead."));
    default: return {};
    }
}

bool KLVideoZoomAnimationPropertyHandler::confirmKindChange(quint64 currentType) const
{
    KLAlertRequest alert;
    alert.informativeText = videoEditorString(currentType == kZoomIn
                                                  ? QStringLiteral("Are you sure you want to change zoom-in to zoom-out animation")
                                                  : QStringLiteral("Are you sure you want to change zoom-out to zoom-in animation"));
    alert.defaultButton = videoEditorString(QStringLiteral("OK"));
    alert.alternateButton = videoEditorString(QStringLiteral("CANCEL"));
    return KLAlertPresenter::ask(alert) == 0;
}

void KLVideoZoomAnimationPropertyHandler::didCheckZoom(ZoomType type, bool checked)
{
    const std::shared_ptr<KLMovieZoomAnimation> target = targetZoomAnimation();
    if (!checked) {
        if (const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock(); manager && target)
            manager->removeTimelineObject(target);
        updateView();
        return;
    }
    if (target && target->zoomType() != type && !confirmKindChange(target->zoomType())) {
        updateView();
        return;
    }
    if (!target) {
        const int code = mCreator.validateCreateZoomAnimationAt(currentTime());
        mMessageLabel->setText(messageForCode(code));
        mMessageLabel->setVisible(code != KLZoomAnimationCreator::kMayCreate);
        if (code != KLZoomAnimationCreator::kMayCreate) {
            updateView();
            return;
        }
    } else {
        target->setZoomType(type);
    }
    changeZoomValue(type, mSlider[type]->value());
    updateView();
}

void KLVideoZoomAnimationPropertyHandler::changeZoomValue(ZoomType type, double percent)
{
    const double factor = percent / 100;
    if (const std::shared_ptr<KLMovieZoomAnimation> target = targetZoomAnimation()) {
        target->setZoomValue(factor);
        const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
        const KLClipList clips = manager ? manager->queries().movieClips() : KLClipList();
        platform::NotificationCenter::defaultCenter().post(KLCompositionInstructionDidChangeNotification,
                                                           clips.isEmpty() ? nullptr : clips.first().get());
    } else if (mCreator.validateCreateZoomAnimationAt(currentTime()) == KLZoomAnimationCreator::kMayCreate) {
        mCreator.addZoomAnimationEffectAtTime(currentTime(), factor, type);
    }
    mField[type]->setText(percentText(percent));
}
