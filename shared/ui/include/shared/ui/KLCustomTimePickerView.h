#pragma once

#include "shared/ui/KLTimePickerText.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QSet>

#include "shared/ui/KLCustomTimePickerTextField.h"

class KLCustomTimePickerDelegate;
class QLineEdit;

// The hours, minutes and seconds picker of start and end times: three number
// fields on a dark plate. It shows a time given in seconds, lets the user
// type into the fields or step them with the arrow keys, and tells its
// delegate the time when a field's editing ends or on Return after the field
// was entered or changed. Leaving a field above 59 shows the time anew in
// whole hours, minutes and seconds.
//
// The host puts customPickerView() into its layout and sets itself as the
// delegate; setNextKeyView() chains Tab to the next view.
class KLCustomTimePickerView : public QObject
{
    Q_OBJECT
public:
    KLCustomTimePickerView();
    ~KLCustomTimePickerView() override;

    QWidget *customPickerView() const { return mCustomPickerView; }
    KLCustomTimePickerTextField *hour() const { return mHour; }
    KLCustomTimePickerTextField *minute() const { return mMinute; }
    KLCustomTimePickerTextField *seconds() const { return mSeconds; }
    QLabel *firstColonField() const { return mFirstColonField; }
    QLabel *secondColonField() const { return mSecondColonField; }
    KLCustomTimePickerDelegate *delegate() const { return mDelegate; }
    // Not owned.
    void setDelegate(KLCustomTimePickerDelegate *delegate) { mDelegate = delegate; }
    // A limit the host may keep with the picker; the picker does not read it.
    double maxTime() const { return mMaxTime; }
    void setMaxTime(double time) { mMaxTime = time; }

    void setTime(double seconds);
    double currentTime() const;
    void setEnabled(bool enabled);
    void updateTime();
    // The field a neighbour's Tab enters the picker at.
    QWidget *firstResponder() const;
    void setNextKeyView(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setStyle(KLCustomTimePickerTextField &field, bool isSeconds);
    void setTextColor(const QColor &color);
    void controlTextDidEndEditing(KLCustomTimePickerTextField &field);
    // Return and the arrow keys; true when the key is taken.
    bool doCommand(KLCustomTimePickerTextField &field, int key);
    KLTimePickerText::Fields fields() const;
    void report();

    // The views may go before the picker does, with the window they are in.
    QPointer<QWidget> mCustomPickerView;
    QPointer<KLCustomTimePickerTextField> mHour;
    QPointer<KLCustomTimePickerTextField> mMinute;
    QPointer<KLCustomTimePickerTextField> mSeconds;
    QPointer<QLabel> mFirstColonField;
    QPointer<QLabel> mSecondColonField;
    KLCustomTimePickerDelegate *mDelegate = nullptr;
    double mMaxTime = 0.0;
    // Set while a Return the picker did not take goes to the field, whose
    // end of editing then reports nothing: Return reports once after the
    // field was entered or changed.
    bool mReturnPassedOn = false;
    // The fields typed into or stepped since they were entered: only their
    // end of editing tells the delegate.
    QSet<const QLineEdit *> mEditedFields;
};
