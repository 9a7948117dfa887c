/*
 * Shows and edits the shadow of the handler given to setCurrentPropHandler, using a three by three
 * grid of positions, a colour well, two sliders and buttons to copy, paste and reset. User changes
 * go straight to the handler; showShadowWindow works the other way and loads the controls from it.
 * Grid tags run from 100 to 108, row by row from the top left, and stand for offsets of -2, 0 or 2
 * on each axis, with positive vertical offsets in the top row.
 */
#include "app/inspectors/KLShadowViewController.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLPropertyValues.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <cmath>

namespace {

constexpr int kShadowColorButton = 4;

} // namespace

KLShadowViewController::KLShadowViewController()
    : mColorController(this)
{
    // Takes the colour well from mColorController, so it runs in the body, once the members exist.
    buildView();
}

KLShadowViewController::~KLShadowViewController()
{
    delete mShadowView.data();
}

int KLShadowViewController::shadowPositionForOffsets(double horizontal, double vertical)
{
    // Only the signs of the whole parts count. Offsets 5 and -1 give 108, while 0.9 and -3 become
    // 0 and -3 and give 107.
    const auto h = qint64(std::trunc(horizontal));
    const auto v = qint64(std::trunc(vertical));
    if (h < 0 && v < 0)
        return 106;
    if (h < 0 && v > 0)
        return 100;
    if (v < 0 && h > 0)
        return 108;
    if (h > 0 && v > 0)
        return 102;
    // The corners are dealt with above, so from here on at least one of the two offsets is 0.
    if (v > 0)
        return 101;
    if (v < 0)
        return 107;
    if (h == 0)
        return 104;
    return h > 0 ? 105 : 103;
}

QPointF KLShadowViewController::offsetsForPosition(int tag)
{
    // Tag 108 has index 8, so column 2 and row 2, giving 2 and -2; tag 104 gives 0 and 0. For all
    // nine tags shadowPositionForOffsets leads back to the same tag.
    const int index = tag - 100;
    return { double(index % 3 - 1) * 2, double(1 - index / 3) * 2 };
}

QString KLShadowViewController::percentText(double fraction)
{
    // Rounding to two decimals comes before the fraction is cut off, because 0.29 * 100 is a
    // little under 29 in floating point and would otherwise show as 28%. A real fraction is still
    // cut: 0.567 shows as 56%.
    const QString rounded = QString::asprintf("%1.2f", fraction * 100);
    return QString::number(qint64(rounded.toDouble())) + u'%';
}

void KLShadowViewController::buildView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("shadowView"));
    view->setFixedSize(222, kViewHeight);
    for (int tag = 100; tag <= 108; ++tag) {
        auto *button = new QToolButton(view);
        const int index = tag - 100;
        button->setGeometry(16 + index % 3 * 26, 10 + index / 3 * 26, 24, 24);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("shadowPosition%1").arg(tag));
        // With the view as context, Qt drops the connection when the view is deleted; the same
        // holds for the connections below.
        QObject::connect(button, &QToolButton::clicked, view, [this, tag] { applyShadow(tag); });
        mPositionButtons.insert(tag, button);
    }
    auto *colourLabel = new QLabel(KLInspectorStrings::localized(QStringLiteral("Color")), view);
    colourLabel->setGeometry(110, 14, 60, 16);
    QWidget *well = mColorController.getViewforButtonType(kShadowColorButton);
    well->setParent(view);
    well->move(176, 12);

    auto *opacityLabel = new QLabel(KLInspectorStrings::localized(QStringLiteral("Opacity")), view);
    opacityLabel->setGeometry(16, 96, 80, 16);
    mOpacitySlider = new QSlider(Qt::Horizontal, view);
    mOpacitySlider->setRange(0, 100);
    mOpacitySlider->setGeometry(16, 114, 150, 20);
    mOpacityField = new QLabel(view);
    mOpacityField->setGeometry(170, 114, 46, 20);
    // The slider counts whole percents while the handler stores a fraction: 35 becomes 0.35.
    QObject::connect(mOpacitySlider, &QSlider::valueChanged, view, [this](int value) { setOpacity(value / 100.0); });

    auto *blurLabel = new QLabel(KLInspectorStrings::localized(QStringLiteral("Blur")), view);
    blurLabel->setGeometry(16, 138, 80, 16);
    mBlurSlider = new QSlider(Qt::Horizontal, view);
    mBlurSlider->setRange(0, 20);
    mBlurSlider->setGeometry(16, 156, 150, 20);
    mBlurField = new QLabel(view);
    mBlurField->setGeometry(170, 156, 46, 20);
    QObject::connect(mBlurSlider, &QSlider::valueChanged, view, [this](int value) { setBlurRadius(value); });

    // Each title is also the lookup key for its localized text, and the order sets the places: x
    // is 16, 80 and 144.
    const QList<std::pair<QString, void (KLShadowViewController::*)()>> actions {
        { QStringLiteral("Copy"), &KLShadowViewController::copyShadowProp },
        { QStringLiteral("Paste"), &KLShadowViewController::pasteShadowProp },
        { QStringLiteral("Reset"), &KLShadowViewController::resetShadowProp },
    };
    int x = 16;
    for (const auto &[title, action] : actions) {
        auto *button = new QPushButton(KLInspectorStrings::localized(title), view);
        button->setGeometry(x, 188, 60, 24);
        // The init capture gives the lambda its own copy of the member pointer; before C++20 a
        // structured binding cannot be captured by its plain name.
        QObject::connect(button, &QPushButton::clicked, view, [this, action = action] { (this->*action)(); });
        mButtons.append(button);
        x += 64;
    }
    mShadowView = view;
}

void KLShadowViewController::setCurrentPropHandler(KLShadowPropertiesHandler *handler)
{
    // A plain pointer without ownership: a handler that creates this controller in shadowView owns
    // it, not the other way round.
    mHandler = handler;
}

void KLShadowViewController::turnPositionsOff()
{
    // setChecked does not emit clicked, so clearing the grid never runs applyShadow.
    for (QToolButton *button : std::as_const(mPositionButtons))
        button->setChecked(false);
}

void KLShadowViewController::showShadowWindow()
{
    turnPositionsOff();
    if (!mHandler)
        return;
    const QVariantMap shadow = mHandler->shadowPropDictionary().value_or(QVariantMap());
    // Without a readable colour the well keeps the one it last showed.
    if (const std::optional<platform::Color> colour = KLPropertyValues::colour(shadow.value(kShadowColorKey)))
        mColorController.updateSelectedColor(colour, kShadowColorButton);
    if (!mHandler->getShadowState()) {
        // While the shadow is off no button is checked.
        mShadowPosiState = kNoPosition;
    } else {
        mOffsets = { KLPropertyValues::number(shadow.value(kShadowHorizontalOffsetKey)),
                     KLPropertyValues::number(shadow.value(kShadowVerticalOffsetKey)) };
        mShadowPosiState = shadowPositionForOffsets(mOffsets.x(), mOffsets.y());
        // The lookup cannot give null: the position is one of 100 to 108, and buildView makes a
        // button for each of those tags.
        mPositionButtons.value(mShadowPosiState)->setChecked(true);
    }
    const double opacity = KLPropertyValues::number(shadow.value(kShadowOpacityKey));
    // Without the blocker, setValue would emit valueChanged and write the slider's rounded value
    // back to the handler. That is also why the text beside it is set by hand.
    const QSignalBlocker opacityBlocker(mOpacitySlider);
    mOpacitySlider->setValue(qRound(opacity * 100));
    mOpacityField->setText(percentText(opacity));
    // Cut to a whole number for display only: a stored 3.7 shows as 3 and remains 3.7 until the
    // slider is moved.
    const auto blur = int(KLPropertyValues::number(shadow.value(kShadowBlurkey)));
    const QSignalBlocker blurBlocker(mBlurSlider);
    mBlurSlider->setValue(blur);
    mBlurField->setText(QString::number(blur));
}

void KLShadowViewController::validateShadowControls(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *> { mOpacitySlider, mBlurSlider, mOpacityField, mBlurField })
        control->setEnabled(enabled);
    for (QPushButton *button : std::as_const(mButtons))
        button->setEnabled(enabled);
    for (QToolButton *button : std::as_const(mPositionButtons))
        button->setEnabled(enabled);
    mColorController.validateColorControls(enabled, kShadowColorButton);
}

void KLShadowViewController::applyShadow(int tag)
{
    if (!mHandler)
        return;
    QToolButton *newButton = mPositionButtons.value(tag);
    bool on = true;
    // A click on the current position switches the shadow off, or on again; a click on another
    // position moves the check mark and switches it on. With 108 active, one click on 108 turns
    // the shadow off and a second turns it on with offsets 2 and -2.
    if (tag == mShadowPosiState) {
        on = !mHandler->getShadowState();
    } else if (QToolButton *oldButton = mPositionButtons.value(mShadowPosiState)) {
        oldButton->setChecked(false);
    }
    // Qt has already flipped the checkable button by the time clicked arrives, so its state is set
    // explicitly to match the shadow.
    if (newButton)
        newButton->setChecked(on);
    mHandler->setShadowState(on);
    mShadowPosiState = tag;
    // Switching off leaves the handler's offsets untouched.
    if (!on)
        return;
    // A tag without a button reuses the last offsets.
    if (newButton)
        mOffsets = offsetsForPosition(tag);
    mHandler->setShadowVericalOffset(mOffsets.y());
    mHandler->setShadowHorizontalOffset(mOffsets.x());
}

void KLShadowViewController::setOpacity(double opacity)
{
    mOpacityField->setText(percentText(opacity));
    if (mHandler)
        mHandler->setShadowOpacity(opacity);
}

void KLShadowViewController::setBlurRadius(int radius)
{
    mBlurField->setText(QString::number(radius));
    if (mHandler)
        mHandler->setShadowBlur(radius);
}

void KLShadowViewController::copyShadowProp()
{
    if (!mHandler)
        return;
    // Starts from the previous copy, so a colour copied earlier stays if the current shadow has
    // none. The other four keys are overwritten each time.
    QVariantMap copy = mShadowCopy.value_or(QVariantMap());
    const QVariantMap shadow = mHandler->shadowPropDictionary().value_or(QVariantMap());
    if (shadow.value(kShadowColorKey).isValid())
        copy.insert(kShadowColorKey, shadow.value(kShadowColorKey));
    for (const QString &key : { kShadowHorizontalOffsetKey, kShadowVerticalOffsetKey, kShadowOpacityKey, kShadowBlurkey })
        copy.insert(key, shadow.value(key));
    mShadowCopy = copy;
}

void KLShadowViewController::pasteShadowProp()
{
    if (!mHandler || !mShadowCopy)
        return;
    const QVariantMap &copy = *mShadowCopy;
    // A copy without a colour leaves the handler's colour alone. Pasting does not change whether
    // the shadow is on.
    if (const std::optional<platform::Color> colour = KLPropertyValues::colour(copy.value(kShadowColorKey)))
        mHandler->setShadowColor(colour);
    mHandler->setShadowBlur(KLPropertyValues::number(copy.value(kShadowBlurkey)));
    mHandler->setShadowOpacity(KLPropertyValues::number(copy.value(kShadowOpacityKey)));
    mHandler->setShadowVericalOffset(KLPropertyValues::number(copy.value(kShadowVerticalOffsetKey)));
    mHandler->setShadowHorizontalOffset(KLPropertyValues::number(copy.value(kShadowHorizontalOffsetKey)));
    // Writing to the handler does not move the controls, so they are reloaded from it.
    showShadowWindow();
}

void KLShadowViewController::resetShadowProp()
{
    if (!mHandler)
        return;
    mHandler->setShadowProperties();
    showShadowWindow();
}

void KLShadowViewController::selectedColor(const platform::Color &color, int buttonType)
{
    // Colours reported for other button types are ignored.
    if (buttonType == kShadowColorButton && mHandler)
        mHandler->setShadowColor(color);
}
