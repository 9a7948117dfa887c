/*
 * Runs a time picker made of three text fields with colons between them on a plate. Typing or the
 * arrow keys mark a field as edited, and Return or the end of the edit reports the time to the
 * delegate. The fields' texts are the only place where the time is held; KLTimePickerText turns
 * them into seconds and back. The event filter sees keys and focus changes before the field does,
 * and the order of filter and signals decides which edits are reported.
 */
#include "shared/ui/KLCustomTimePickerView.h"

#include "shared/ui/KLCustomTimePickerBackGroundView.h"
#include "shared/ui/KLCustomTimePickerDelegate.h"
#include "shared/ui/KLCustomTimePickerTextField.h"
#include "shared/values/KLCustomIntegerFormatter.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace {

const QColor kEnabledTextColor = Qt::white;
const QColor kDisabledTextColor = QColor::fromRgbF(26 / 255.0f, 26 / 255.0f, 26 / 255.0f);

// Carries the widgets from the builder to the constructor and owns none of them. The fields and
// colons become children of the plate through its layout, so they are destroyed with it.
struct KLCustomTimePickerOutlets
{
    QWidget *customPickerView = nullptr;
    KLCustomTimePickerTextField *hour = nullptr;
    KLCustomTimePickerTextField *minute = nullptr;
    KLCustomTimePickerTextField *seconds = nullptr;
    QLabel *firstColonField = nullptr;
    QLabel *secondColonField = nullptr;
};

KLCustomTimePickerTextField *numberField(int width)
{
    auto *field = new KLCustomTimePickerTextField;
    field->setIsRounded(true);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(width);
    return field;
}

QLabel *colonField()
{
    auto *colon = new QLabel(QStringLiteral(":"));
    colon->setAlignment(Qt::AlignCenter);
    return colon;
}

// The plate with hh : mm : ss.s.
KLCustomTimePickerBackGroundView *buildKLCustomTimePickerView(KLCustomTimePickerOutlets &outlets)
{
    auto *plate = new KLCustomTimePickerBackGroundView;
    auto *layout = new QHBoxLayout(plate);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(0);
    outlets.customPickerView = plate;
    outlets.hour = numberField(28);
    outlets.firstColonField = colonField();
    outlets.minute = numberField(24);
    outlets.secondColonField = colonField();
    outlets.seconds = numberField(36);
    for (QWidget *part : std::initializer_list<QWidget *> { outlets.hour, outlets.firstColonField, outlets.minute,
                                                            outlets.secondColonField, outlets.seconds })
        layout->addWidget(part);
    plate->setFixedHeight(22);
    return plate;
}

} // namespace

KLCustomTimePickerView::KLCustomTimePickerView()
{
    KLCustomTimePickerOutlets outlets;
    buildKLCustomTimePickerView(outlets);
    mCustomPickerView = outlets.customPickerView;
    mHour = outlets.hour;
    mMinute = outlets.minute;
    mSeconds = outlets.seconds;
    mFirstColonField = outlets.firstColonField;
    mSecondColonField = outlets.secondColonField;

    setStyle(*mHour, false);
    setStyle(*mMinute, false);
    setStyle(*mSeconds, true);
    setTextColor(mFirstColonField->isEnabled() ? kEnabledTextColor : kDisabledTextColor);
}

KLCustomTimePickerView::~KLCustomTimePickerView()
{
    // The fields stop telling the picker before it goes.
    for (KLCustomTimePickerTextField *field : { mHour.data(), mMinute.data(), mSeconds.data() }) {
        // A field may already have gone together with the plate.
        if (field) {
            field->removeEventFilter(this);
            field->disconnect(this);
        }
    }
    // A view nobody took goes with the picker, unless the picker is going
    // with it.
    if (!mCustomPickerView || mCustomPickerView->parentWidget())
        return;
    // Climbs through the picker's owners. If the plate is among them, its destruction is what
    // brought us here, and deleting it again could destroy it twice.
    for (const QObject *owner = parent(); owner; owner = owner->parent())
        if (owner == mCustomPickerView)
            return;
    delete mCustomPickerView.data();
}

void KLCustomTimePickerView::setStyle(KLCustomTimePickerTextField &field, bool isSeconds)
{
    // The formatter is a child of the field, so it lives exactly as long as the field that
    // validates with it.
    auto *formatter = new KLCustomIntegerFormatter(&field);
    formatter->setNoOfDigits(3);
    formatter->setIsFloat(isSeconds);
    field.setValidator(formatter);
    field.installEventFilter(this);
    // Qt emits textEdited for the user's typing but not for setText, so showing a time with
    // setTime does not mark a field as edited. Typing also lets the next Return be taken again.
    connect(&field, &QLineEdit::textEdited, this, [this, &field] {
        field.setActionEnabled(true);
        mEditedFields.insert(&field);
    });
    connect(&field, &QLineEdit::editingFinished, this, [this, &field] { controlTextDidEndEditing(field); });
}

void KLCustomTimePickerView::setTextColor(const QColor &color)
{
    for (KLCustomTimePickerTextField *field : { mHour.data(), mMinute.data(), mSeconds.data() })
        field->setTextColor(color);
    for (QLabel *colon : { mFirstColonField.data(), mSecondColonField.data() }) {
        QPalette palette = colon->palette();
        palette.setColor(QPalette::WindowText, color);
        colon->setPalette(palette);
    }
}

KLTimePickerText::Fields KLCustomTimePickerView::fields() const
{
    return KLTimePickerText::Fields { mHour->text(), mMinute->text(), mSeconds->text() };
}

void KLCustomTimePickerView::setTime(double seconds)
{
    // Nothing is marked or reported here, so a delegate may set the time from within its own
    // callback without being called again.
    const KLTimePickerText::Fields shown = KLTimePickerText::fieldsForTime(seconds);
    mHour->setText(shown.hour);
    mMinute->setText(shown.minute);
    mSeconds->setText(shown.seconds);
}

double KLCustomTimePickerView::currentTime() const
{
    return KLTimePickerText::timeForFields(fields());
}

void KLCustomTimePickerView::setEnabled(bool enabled)
{
    for (QWidget *part : std::initializer_list<QWidget *> { mHour, mMinute, mSeconds, mFirstColonField,
                                                            mSecondColonField })
        if (part)
            part->setEnabled(enabled);
    setTextColor(enabled ? kEnabledTextColor : kDisabledTextColor);
}

void KLCustomTimePickerView::updateTime()
{
    // Reports what the fields show now, whether or not anything was edited.
    report();
}

void KLCustomTimePickerView::report()
{
    if (mDelegate)
        mDelegate->setCurrentTime(currentTime(), *this);
}

QWidget *KLCustomTimePickerView::firstResponder() const
{
    return mHour;
}

void KLCustomTimePickerView::setNextKeyView(QWidget *view)
{
    // Tab leaves the picker from its last field, just as firstResponder lets focus in at the
    // first.
    QWidget::setTabOrder(mSeconds, view);
}

void KLCustomTimePickerView::controlTextDidEndEditing(KLCustomTimePickerTextField &field)
{
    // Qt emits editingFinished for Return as well as for lost focus. When doCommand has let a
    // Return through to the field, the signal that follows is dropped here, once.
    if (mReturnPassedOn) {
        mReturnPassedOn = false;
        return;
    }
    // remove() is true only for a marked field, so leaving a field that nobody changed reports
    // nothing. The mark is used up by this call.
    if (!mEditedFields.remove(&field))
        return;
    // The text goes through seconds and back, so all three fields are rewritten and not only the
    // edited one. This comes before the report, which reads the fields again.
    if (KLTimePickerText::needsNormalising(field.text()))
        setTime(currentTime());
    report();
}

bool KLCustomTimePickerView::doCommand(KLCustomTimePickerTextField &field, int key)
{
    // The result says whether the key is used up. The first Return after gaining focus or typing
    // reports the time and stops here; a second one without typing in between goes on to the line
    // edit.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const bool take = field.actionEnabled();
        field.setActionEnabled(false);
        if (take)
            report();
        else
            mReturnPassedOn = true;
        return take;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int direction = key == Qt::Key_Up ? 1 : -1;
        if (const std::optional<QString> stepped
            = KLTimePickerText::steppedText(field.text(), direction, &field == mSeconds)) {
            // setText does not emit textEdited, so the field is marked by hand; without the mark,
            // leaving it would not report the stepped time. When there is no stepped text, both
            // the text and the mark stay as they were.
            field.setText(*stepped);
            mEditedFields.insert(&field);
        }
        // False even after a step, so the line edit still receives the key.
        return false;
    }
    default:
        return false;
    }
}

bool KLCustomTimePickerView::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<KLCustomTimePickerTextField *>(watched);
    // Only the picker's own three fields are handled; for any other object the cast or the
    // comparison fails.
    if (field && (field == mHour || field == mMinute || field == mSeconds)) {
        if (event->type() == QEvent::KeyPress) {
            // If the validator refuses the text, a Return that was passed on brings no
            // editingFinished and the flag stays set. Clearing it at the next key keeps it from
            // swallowing a later, real end of editing.
            mReturnPassedOn = false;
            if (doCommand(*field, static_cast<QKeyEvent *>(event)->key()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // The filter runs before the field's own focus handling, which emits editingFinished,
            // so the flag has to be cleared at this point for that signal to count.
            mReturnPassedOn = false;
        } else if (event->type() == QEvent::FocusIn) {
            // Each visit to a field starts unmarked, so a mark left from an earlier one cannot
            // cause a report.
            mEditedFields.remove(field);
        }
    }
    // The base returns false, which lets the event go on to the field.
    return QObject::eventFilter(watched, event);
}
