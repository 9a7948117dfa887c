#pragma once

#include <QColor>
#include <QLineEdit>

// A field that, when rounded, draws its own background colour inside corners
// of `cornerRadius` and, with `showBorder`, an outline; otherwise it looks
// as the platform's field. Its focus ring follows the corners either way.
class KLCustomTypeTextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit KLCustomTypeTextField(QWidget *parent = nullptr);

    QColor bgColor() const { return mBgColor; }
    void setBgColor(const QColor &color);
    QColor borderColor() const { return mBorderColor; }
    void setBorderColor(const QColor &color);
    bool showBorder() const { return mShowBorder; }
    void setShowBorder(bool show);
    bool isRounded() const { return mIsRounded; }
    void setIsRounded(bool rounded);
    qint64 cornerRadius() const { return mCornerRadius; }
    void setCornerRadius(qint64 radius);
    // The colour the text is drawn and edited in.
    QColor textColor() const;
    void setTextColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor mBgColor;
    QColor mBorderColor;
    bool mShowBorder = false;
    bool mIsRounded = false;
    qint64 mCornerRadius = 0;
};
