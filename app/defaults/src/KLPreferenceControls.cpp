#include "KLPreferenceControls.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QRadioButton>

namespace {

QString textColor()
{
    return KLValue::preferenceTextColor().name(QColor::HexArgb);
}

// The title in the preference text colour and 13 pixels high; the mark keeps
// the palette's own colours, which stand out from its box.
template<typename Button>
Button *preferenceButton(const QString &title)
{
    auto *button = new Button(title);
    QPalette colours = button->palette();
    colours.setColor(QPalette::WindowText, KLValue::preferenceTextColor());
    button->setPalette(colours);
    QFont font = button->font();
    font.setPixelSize(13);
    button->setFont(font);
    return button;
}

} // namespace

QLabel *preferenceLabel(const QString &text, int pointSize)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(textColor()).arg(pointSize));
    return label;
}

QCheckBox *preferenceCheckBox(const QString &title)
{
    return preferenceButton<QCheckBox>(title);
}

QRadioButton *preferenceRadioButton(const QString &title)
{
    return preferenceButton<QRadioButton>(title);
}

QLineEdit *preferenceTextField(const QString &identifier)
{
    auto *field = new QLineEdit;
    applyPreferenceFieldLook(*field, identifier);
    return field;
}

void applyPreferenceFieldLook(QLineEdit &field, const QString &identifier)
{
    field.setObjectName(identifier);
    const int radius = identifier == QStringLiteral("timerTextFieldIdentifier") ? 0 : 5;
    field.setStyleSheet(QStringLiteral("QLineEdit { background: rgb(97, 97, 97); color: %1; border: none;"
                                       " border-radius: %2px; padding: 2px 3px; }")
                            .arg(textColor())
                            .arg(radius));
}

QProgressBar *preferenceBusyIndicator()
{
    auto *busy = new QProgressBar;
    busy->setRange(0, 0);
    busy->setMaximumWidth(80);
    busy->setTextVisible(false);
    busy->hide();
    return busy;
}

QLabel *preferenceSectionTitle(const QString &text)
{
    auto *label = preferenceLabel(text, 13);
    label->setStyleSheet(label->styleSheet() + QStringLiteral(" font-weight: bold;"));
    return label;
}

QIcon preferenceIcon(const QString &name)
{
    return KLInterfaceImages::iconNamed(name);
}
