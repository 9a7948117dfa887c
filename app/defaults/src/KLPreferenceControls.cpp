#include "KLPreferenceControls.h"

#include "shared/ui/KLInterfaceImages.h"
#include "shared/values/KLValue.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace {

QString textColor()
{
    return KLValue::preferenceTextColor().name(QColor::HexArgb);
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
    auto *box = new QCheckBox(title);
    // The title in the preference text colour; the mark keeps the palette's own, dark on the light box.
    QPalette colours = box->palette();
    colours.setColor(QPalette::WindowText, KLValue::preferenceTextColor());
    box->setPalette(colours);
    box->setStyleSheet(QStringLiteral("QCheckBox { font-size: 13px; }"));
    return box;
}

QLineEdit *preferenceTextField(const QString &identifier)
{
    auto *field = new QLineEdit;
    field->setObjectName(identifier);
    const int radius = identifier == QStringLiteral("timerTextFieldIdentifier") ? 0 : 5;
    field->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(97, 97, 97); color: %1; border: none;"
                                        " border-radius: %2px; padding: 2px 3px; }")
                             .arg(textColor())
                             .arg(radius));
    return field;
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
