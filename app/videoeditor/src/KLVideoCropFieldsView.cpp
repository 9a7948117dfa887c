/*
 * Builds the crop controls, either as a one-row bar or as a grid: two size fields, a ratio check
 * box and buttons for reset, cancel and apply. User input leaves through the Actions callbacks,
 * and the owner writes results back with showCrop or setFieldValues. The view does no fitting
 * itself; its widgets hold the only copy of what is shown. Typed text goes through commitTyped,
 * which reports a given edit once.
 */
#include "app/videoeditor/KLVideoCropFieldsView.h"

#include "KLVideoEditorStrings.h"

#include "shared/values/KLValue.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kLargestTypedSide = 99999;
const QColor kGreyButton(46, 46, 46);
const QColor kApplyButton(12, 164, 235);

QLabel *fieldLabel(const QString &key)
{
    auto *label = new QLabel(videoEditorString(key));
    label->setStyleSheet(QStringLiteral("color: rgb(200, 200, 200);"));
    return label;
}

} // namespace

// The callbacks are called without a test, so the owner has to fill in every member of actions
// that the user can trigger; calling an empty std::function throws.
KLVideoCropFieldsView::KLVideoCropFieldsView(Arrangement arrangement, Actions actions, QWidget *parent)
    : QWidget(parent), mActions(std::move(actions))
{
    const bool bar = arrangement == Arrangement::Bar;
    setObjectName(bar ? QStringLiteral("KLVideoCropOverlayView") : QStringLiteral("KLVideoCropView"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    const QColor background = KLValue::contentBackgroundColor();
    // The selector uses the object name, which must therefore be set first; it keeps the
    // background and border off the child widgets.
    setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: 1px solid rgb(90, 90, 90); border-radius: 4px; }")
                      .arg(objectName(), background.name()));
    mWidthField = makeField(KLVideoCropGeometry::Field::Width);
    mHeightField = makeField(KLVideoCropGeometry::Field::Height);
    mAspectRatioControl = new QCheckBox(videoEditorString(QStringLiteral("Maintain aspect ratio")));
    mAspectRatioControl->setStyleSheet(QStringLiteral("color: rgb(220, 220, 220);"));
    // clicked is sent for user clicks and not for setChecked, so showCrop can update the box
    // without calling the toggle again.
    connect(mAspectRatioControl, &QCheckBox::clicked, this, [this] { mActions.toggleAspectRatio(); });
    mResetButton = makeButton(QStringLiteral("Crop_Reset"), kGreyButton, mActions.reset);
    mCancelButton = makeButton(QStringLiteral("CANCEL"), kGreyButton, mActions.cancel);
    mApplyButton = makeButton(QStringLiteral("Crop_Apply"), kApplyButton, mActions.apply);
    mResetButton->setEnabled(false);

    if (bar) {
        // The layout is installed on this widget, so adding the parentless labels, fields and
        // buttons also makes them its children.
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 6, 8, 6);
        for (QWidget *widget : std::initializer_list<QWidget *> { fieldLabel(QStringLiteral("Crop_Width")), mWidthField,
                                                                  fieldLabel(QStringLiteral("Crop_Height")), mHeightField,
                                                                  mAspectRatioControl, mResetButton, mCancelButton, mApplyButton })
            row->addWidget(widget);
    } else {
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(16, 12, 16, 12);
        grid->addWidget(fieldLabel(QStringLiteral("Crop_Width")), 0, 0);
        grid->addWidget(mWidthField, 0, 1);
        grid->addWidget(fieldLabel(QStringLiteral("Crop_Height")), 0, 2);
        grid->addWidget(mHeightField, 0, 3);
        grid->addWidget(mAspectRatioControl, 1, 0, 1, 4);
        grid->addWidget(mResetButton, 2, 0, 1, 4);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(mCancelButton);
        buttons->addWidget(mApplyButton);
        grid->addLayout(buttons, 3, 0, 1, 4);
    }
    adjustSize();
}

QLineEdit *KLVideoCropFieldsView::makeField(KLVideoCropGeometry::Field field)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(field == KLVideoCropGeometry::Field::Width ? QStringLiteral("widthField") : QStringLiteral("heightField"));
    edit->setFixedWidth(56);
    // Limits only what can be typed; fitting to the movie's size happens later, in fitCropRect.
    edit->setValidator(new QIntValidator(0, kLargestTypedSide, edit));
    edit->installEventFilter(this);
    // editingFinished also comes when the field loses focus, not just on Return.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit] { commitTyped(edit); });
    return edit;
}

void KLVideoCropFieldsView::commitTyped(QLineEdit *edit)
{
    // Tells a real edit from merely leaving the field. setText clears the flag, so values written
    // by setFieldValues are not reported as typed.
    if (!edit->isModified())
        return;
    // Cleared before the callback, so another editingFinished for the same edit, such as one from
    // a loss of focus, finds nothing to report.
    edit->setModified(false);
    mActions.sizeTyped(edit == mWidthField ? KLVideoCropGeometry::Field::Width : KLVideoCropGeometry::Field::Height);
}

bool KLVideoCropFieldsView::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    // Return on an edited field commits the value and is consumed, so it does not travel on to the
    // field or to a parent's default button. On an unedited field it passes through as usual.
    if (edit && event->type() == QEvent::KeyPress && edit->isModified()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitTyped(edit);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPushButton *KLVideoCropFieldsView::makeButton(const QString &key, const QColor &colour, const std::function<void()> &action)
{
    auto *button = new QPushButton(videoEditorString(key));
    // The apply button is recognised by its colour alone; another button given that colour would
    // get the same dimmer text.
    const bool apply = colour == kApplyButton;
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 3px; "
                                         "padding: 3px 10px; } QPushButton:disabled { color: rgba(255, 255, 255, 0.3); }")
                              .arg(colour.name(), apply ? QStringLiteral("rgba(255, 255, 255, 0.7)") : QStringLiteral("white")));
    // Captures a copy of the callback, so the connection does not depend on the reference passed
    // in.
    connect(button, &QPushButton::clicked, this, [action] { action(); });
    return button;
}

void KLVideoCropFieldsView::showCrop(const QSizeF &size, bool maintainAspectRatio)
{
    // Replaces whatever is in the fields, including text typed but not yet committed.
    setFieldValues(size.width(), size.height());
    mAspectRatioControl->setChecked(maintainAspectRatio);
}

void KLVideoCropFieldsView::setFieldValues(double width, double height)
{
    // Shows whole numbers while the crop object may keep a fraction: 563.0625 reads as 563.
    mWidthField->setText(QString::number(width, 'f', 0));
    mHeightField->setText(QString::number(height, 'f', 0));
}

double KLVideoCropFieldsView::widthValue() const
{
    // Empty text reads as 0. When this is the edited field and the movie has a size, fitCropRect
    // turns that into a 1 × 1 crop.
    return mWidthField->text().toDouble();
}

double KLVideoCropFieldsView::heightValue() const
{
    return mHeightField->text().toDouble();
}
