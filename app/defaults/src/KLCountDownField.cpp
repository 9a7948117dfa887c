#include "app/defaults/KLCountDownField.h"

#include "KLPreferenceControls.h"
#include "app/defaults/KLCountDownText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

KLCountDownField::KLCountDownField(int minimum, QWidget *parent)
    : QWidget(parent)
    , mMinimum(minimum)
    , mField(preferenceTextField(QStringLiteral("timerTextFieldIdentifier")))
    , mStepper(new QSpinBox)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    mField->setFixedWidth(36);
    mStepper->setRange(minimum, KLCountDownText::kMaximum);
    mStepper->setFixedWidth(20);
    mStepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    layout->addWidget(mField);
    layout->addWidget(mStepper);
    connect(mField, &QLineEdit::textEdited, this, &KLCountDownField::textEdited);
    connect(mField, &QLineEdit::editingFinished, this, &KLCountDownField::editingFinished);
    connect(mStepper, &QSpinBox::valueChanged, this, &KLCountDownField::stepperChanged);
}

int KLCountDownField::value() const
{
    return mField->text().toInt();
}

void KLCountDownField::setValue(int value)
{
    const QSignalBlocker blocker(mStepper);
    mField->setText(QString::number(value));
    mStepper->setValue(value);
}

void KLCountDownField::textEdited(const QString &text)
{
    const KLCountDownText::Correction correction = KLCountDownText::textDidChange(text, mMinimum);
    const QSignalBlocker blocker(mStepper);
    if (correction.text != text)
        mField->setText(correction.text);
    mStepper->setValue(correction.stepperValue);
    if (correction.beep)
        QApplication::beep();
}

void KLCountDownField::editingFinished()
{
    setValue(KLCountDownText::valueAtEndOfEditing(mField->text(), mMinimum));
    Q_EMIT valueCommitted(value());
}

void KLCountDownField::stepperChanged(int value)
{
    mField->setText(QString::number(value));
    Q_EMIT valueCommitted(value);
}
