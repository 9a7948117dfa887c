/*
 * Gives controls what they share: sending an action through the responder chain, a focus frame, a
 * redraw when enabled or disabled, and a face for assistive technologies. The first control made
 * installs an accessibility factory. For a control that Qt asks about, the factory makes an
 * AccessibleControl, which calls the control's own accessibility methods for label, value and
 * press.
 */
#include "platform/ui/Control.h"

#include "platform/ui/ResponderChain.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextDocumentFragment>

#include <mutex>

namespace platform {

namespace {

// What assistive technologies see of a control: its role, label and value,
// and a press that runs the control's own press.
class AccessibleControl final : public QAccessibleWidget
{
public:
    // The role is asked for once, here, while label and value are asked for at each query.
    explicit AccessibleControl(Control *control) : QAccessibleWidget(control, control->accessibilityRole()) {}

    Control *control() const { return static_cast<Control *>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return control()->accessibilityLabel();
        if (kind == QAccessible::Value) {
            const QVariant value = control()->accessibilityValue();
            return value.isValid() ? value.toString() : QString();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QVariant value = control()->accessibilityValue();
        // Only a bool value makes the control checkable; Button gives one for its Switch and Radio
        // types.
        if (value.typeId() == QMetaType::Bool) {
            state.checkable = true;
            state.checked = value.toBool();
        }
        return state;
    }

    QStringList actionNames() const override { return { pressAction() }; }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            control()->accessibilityPerformPress();
    }
};

// Null leaves the object to Qt's other factories. Comparing the metaobject itself keeps QWidget
// subclasses that declare Q_OBJECT out of the window case.
QAccessibleInterface *accessibleControlFactory(const QString &, QObject *object)
{
    if (auto *control = qobject_cast<Control *>(object))
        return new AccessibleControl(control);
    // A plain widget made a window (the preferences, say) is a window to a
    // screen reader too, not a filler of no role.
    if (auto *widget = qobject_cast<QWidget *>(object);
        widget && widget->isWindow() && widget->metaObject() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

Control::Control(QWidget *parent) : View(parent)
{
    static std::once_flag factoryInstalled;
    std::call_once(factoryInstalled, [] { QAccessible::installFactory(accessibleControlFactory); });
}

Control::~Control() = default;

bool Control::sendAction(const QString &action, Responder *target)
{
    // An empty action counts as not sent and does not reach the chain.
    if (action.isEmpty())
        return false;
    return ResponderChain::sendAction(action, this, window(), target);
}

QString Control::accessibilityLabel() const
{
    if (!accessibleName().isEmpty())
        return accessibleName();
    // A tool tip may be rich text; the name is its plain words.
    return QTextDocumentFragment::fromHtml(toolTip()).toPlainText();
}

void Control::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        setNeedsDisplay(true);
    View::changeEvent(event);
}

void Control::focusInEvent(QFocusEvent *event)
{
    View::focusInEvent(event);
    // The focus frame comes and goes with the focus, so both focus events repaint.
    update();
}

void Control::focusOutEvent(QFocusEvent *event)
{
    View::focusOutEvent(event);
    update();
}

void Control::paintEvent(QPaintEvent *event)
{
    View::paintEvent(event);
    // Drawn after View's painting, so that the frame lies on top. A control whose policy takes
    // focus by click but not by Tab shows none.
    if (!hasFocus() || !(focusPolicy() & Qt::TabFocus))
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace platform
