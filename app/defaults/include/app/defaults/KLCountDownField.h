#pragma once

#include "shared/ui/KLCustomStepperDelegate.h"

#include <QWidget>

class KLCustomStepper;
class QLineEdit;

// A countdown in seconds: a field and its stepper, from a minimum to 20,
// taking what the user types by the rules of KLCountDownText. Tells its new
// value when the stepper moves or editing ends.
class KLCountDownField : public QWidget, private KLCustomStepperDelegate
{
    Q_OBJECT
public:
    KLCountDownField(int minimum, QWidget *parent = nullptr);

    QLineEdit *field() const { return mField; }
    KLCustomStepper *stepper() const { return mStepper; }
    // The words a screen reader says for the field.
    void setFieldName(const QString &name);
    int value() const;
    // Shows the value without telling.
    void setValue(int value);

Q_SIGNALS:
    void valueCommitted(int value);

private:
    void textEdited(const QString &text);
    void editingFinished();
    // The stepper moved.
    void setFieldValue(qint64 value) override;

    int mMinimum;
    QLineEdit *mField;
    KLCustomStepper *mStepper;
};
