#include "shared/ui/KLPopUpButtonCell.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/ui/KLStringDrawing.h"

namespace {

constexpr double kTitleFontSize = 11.0;

struct Look
{
    platform::Image left;
    platform::Image middle;
    platform::Image right;
};

struct Looks
{
    Look clicked;
    Look normal;
    Look disabled;
};

Looks &looks()
{
    static Looks shared;
    return shared;
}

Look namedLook(const char *left, const char *middle, const char *right)
{
    return Look { KLInterfaceImages::imageNamed(QLatin1String(left)), KLInterfaceImages::imageNamed(QLatin1String(middle)),
                  KLInterfaceImages::imageNamed(QLatin1String(right)) };
}

} // namespace

KLPopUpButtonCell::KLPopUpButtonCell()
{
    looks() = Looks { namedLook("popup_left_click", "popup_middle_click", "popup_right_click"),
                      namedLook("popup_left_normal", "popup_middle_normal", "popup_right_normal"),
                      namedLook("popup_left_Disable", "popup_middle_disable", "popup_right_disable") };
}

void KLPopUpButtonCell::setClickedImage(const platform::Image &left, const platform::Image &middle,
                                        const platform::Image &right)
{
    looks().clicked = Look { left, middle, right };
}

void KLPopUpButtonCell::setNormalImage(const platform::Image &left, const platform::Image &middle,
                                       const platform::Image &right)
{
    looks().normal = Look { left, middle, right };
}

void KLPopUpButtonCell::setDisabledImage(const platform::Image &left, const platform::Image &middle,
                                         const platform::Image &right)
{
    looks().disabled = Look { left, middle, right };
}

double KLPopUpButtonCell::leftCapWidth() const
{
    return looks().normal.left.size().width();
}

double KLPopUpButtonCell::rightCapWidth() const
{
    return looks().normal.right.size().width();
}

void KLPopUpButtonCell::drawBorderAndBackgroundWithFrame(const QRectF &frame, double controlHeight)
{
    const Look *look = &looks().normal;
    if (mButtonState == ClickedState) {
        look = &looks().clicked;
        mButtonState = NormalState;
    } else if (mButtonState == DisabledState) {
        look = &looks().disabled;
    }
    const double leftWidth = look->left.size().width();
    const double rightWidth = look->right.size().width();
    look->left.drawInRect(QRectF(frame.x(), frame.y(), leftWidth, controlHeight));
    look->right.drawInRect(QRectF(frame.x() + frame.width() - rightWidth, frame.y(), rightWidth, controlHeight));
    look->middle.drawInRect(
        QRectF(frame.x() + leftWidth, frame.y(), frame.width() - leftWidth - rightWidth, controlHeight));
}

void KLPopUpButtonCell::drawTitle(const QString &title, const QRectF &frame, bool enabled,
                                  Qt::Alignment alignment) const
{
    platform::TextAttributes attributes;
    attributes.font = KLStringDrawing::systemFontOfSize(kTitleFontSize);
    QColor color = mTextColor;
    if (!enabled)
        color.setAlphaF(color.alphaF() * 0.5f);
    attributes.foregroundColor = color;
    platform::TextAlignment textAlignment = platform::TextAlignment::Natural;
    if (alignment & Qt::AlignHCenter)
        textAlignment = platform::TextAlignment::Center;
    else if (alignment & Qt::AlignRight)
        textAlignment = platform::TextAlignment::Right;
    attributes.paragraphStyle = platform::ParagraphStyle { textAlignment, platform::LineBreakMode::TruncatingTail };
    KLStringDrawing::drawCentredInRect(platform::AttributedString(title, attributes), frame);
}
