/*
 * Pairs a two-digit number field with a stepper and keeps both on one value. Typing is corrected
 * at every keystroke by KLCountDownText, but valueCommitted goes out only when editing ends or
 * setFieldValue is called.
 */
#include "app/defaults/KLCountDownField.h"

#include "KLPreferenceControls.h"
#include "app/defaults/KLCountDownText.h"
#include "shared/ui/KLCustomStepper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>

KLCountDownField::KLCountDownField(int minimum, QWidget *parent)
    : QWidget(parent), mMinimum(minimum), mField(preferenceTextField(QStringLiteral("timerTextFieldIdentifier"))), mStepper(new KLCustomStepper)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    mField->setFixedWidth(36);
    mStepper->setMinValue(minimum);
    mStepper->setMaxValue(KLCountDownText::kMaximum);
    mStepper->setFixedSize(13, 22);
    mStepper->setDelegate(this);
    layout->addWidget(mField);
    layout->addWidget(mStepper);
    connect(mField, &QLineEdit::textEdited, this, &KLCountDownField::textEdited);
    connect(mField, &QLineEdit::editingFinished, this, &KLCountDownField::editingFinished);
}

void KLCountDownField::setFieldName(const QString &name)
{
    mField->setAccessibleName(name);
}

int KLCountDownField::value() const
{
    return mField->text().toInt();
}

void KLCountDownField::setValue(int value)
{
    mField->setText(QString::number(value));
    mStepper->setCurrentValue(value);
}

// textEdited comes from the user's typing alone, so the setText below does not call this slot
// again.
void KLCountDownField::textEdited(const QString &text)
{
    const KLCountDownText::Correction correction = KLCountDownText::textDidChange(text, mMinimum);
    // Rewriting equal text would move the cursor to the end for no reason.
    if (correction.text != text)
        mField->setText(correction.text);
    mStepper->setCurrentValue(correction.stepperValue);
    if (correction.beep)
        QApplication::beep();
}

// Typing may leave the field empty or below the minimum; setValue writes the raised number back
// before value() reads it for the signal.
void KLCountDownField::editingFinished()
{
    setValue(KLCountDownText::valueAtEndOfEditing(mField->text(), mMinimum));
    Q_EMIT valueCommitted(value());
}

void KLCountDownField::setFieldValue(qint64 value)
{
    mField->setText(QString::number(value));
    Q_EMIT valueCommitted(int(value));
}
