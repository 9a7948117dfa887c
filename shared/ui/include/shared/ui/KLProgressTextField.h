#pragma once

#include <QLineEdit>

// A search field that shows a loading progress behind its text: the done
// fraction of its width filled in the default colour. Progress set while
// the user is typing is kept but shows only from the next call made while
// the field is not being edited. The text keeps 26 points clear at both
// ends for the search and clear buttons.
class KLProgressTextField : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kButtonMargin = 26;

    explicit KLProgressTextField(QWidget *parent = nullptr);

    double progress() const { return mProgress; }
    bool showProgress() const { return mShowProgress; }

    void startProgressWithValue(double value);
    void setProgress(double value);
    void resetProgress();

    // The text area within the bounds.
    static QRectF drawingRectForBounds(const QRectF &bounds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasActiveEditor() const { return hasFocus(); }

    double mProgress = 0.0;
    bool mShowProgress = false;
};
