#pragma once

#include "app/videoeditor/KLVideoCropGeometry.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The crop tool's controls: the width and height fields (whole numbers
// only), the aspect-lock check box, Reset, Cancel and Apply. The floating
// bar over the player ("KLVideoCropOverlayView") lays them out in one row,
// the palette's panel ("KLVideoCropView") in a column; each passes what the
// user does to its actions. Return in a field whose text changed only
// commits the size typed; otherwise it goes on to the editor, where it
// applies the crop. Reset starts disabled.
class KLVideoCropFieldsView : public QWidget
{
public:
    enum class Arrangement { Bar,
                             Panel };
    struct Actions
    {
        // A field ended editing (Return or the focus left it) after its text changed.
        std::function<void(KLVideoCropGeometry::Field)> sizeTyped;
        std::function<void()> toggleAspectRatio;
        std::function<void()> reset;
        std::function<void()> cancel;
        std::function<void()> apply;
    };

    KLVideoCropFieldsView(Arrangement arrangement, Actions actions, QWidget *parent = nullptr);

    // The rectangle's size in whole numbers, and the lock.
    void showCrop(const QSizeF &size, bool maintainAspectRatio);
    void setFieldValues(double width, double height);
    double widthValue() const;
    double heightValue() const;

    QLineEdit *widthField() const { return mWidthField; }
    QLineEdit *heightField() const { return mHeightField; }
    QCheckBox *aspectRatioControl() const { return mAspectRatioControl; }
    QPushButton *resetButton() const { return mResetButton; }
    QPushButton *cancelButton() const { return mCancelButton; }
    QPushButton *applyButton() const { return mApplyButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commitTyped(QLineEdit *edit);
    QLineEdit *makeField(KLVideoCropGeometry::Field field);
    QPushButton *makeButton(const QString &key, const QColor &colour, const std::function<void()> &action);

    Actions mActions;
    QLineEdit *mWidthField = nullptr;
    QLineEdit *mHeightField = nullptr;
    QCheckBox *mAspectRatioControl = nullptr;
    QPushButton *mResetButton = nullptr;
    QPushButton *mCancelButton = nullptr;
    QPushButton *mApplyButton = nullptr;
};
