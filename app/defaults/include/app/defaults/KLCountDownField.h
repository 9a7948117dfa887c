#pragma once

#include <QWidget>

class QLineEdit;
class QSpinBox;

// A countdown in seconds: a field and its stepper, from a minimum to 20,
// taking what the user types by the rules of KLCountDownText. Tells its new
// value when the stepper moves or editing ends.
class KLCountDownField : public QWidget
{
    Q_OBJECT
public:
    KLCountDownField(int minimum, QWidget *parent = nullptr);

    QLineEdit *field() const { return mField; }
    QSpinBox *stepper() const { return mStepper; }
    int value() const;
    // Shows the value without telling.
    void setValue(int value);

Q_SIGNALS:
    void valueCommitted(int value);

private:
    void textEdited(const QString &text);
    void editingFinished();
    void stepperChanged(int value);

    int mMinimum;
    QLineEdit *mField;
    QSpinBox *mStepper;
    bool mUpdating = false;
};
