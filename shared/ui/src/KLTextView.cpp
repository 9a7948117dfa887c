/*
 * One shared object acts as the editor for line edits in the windows attached to it. Its
 * application-wide event filter follows the focus: gaining it records the field and swaps its
 * palette, losing it puts the palette back, and key presses are checked for paste and for the keys
 * that end editing. The paste and selection actions work on the recorded field and do nothing
 * while there is none. A window has to be attached before its fields are noticed.
 */
#include "shared/ui/KLTextView.h"

#include "platform/ui/ActionItem.h"
#include "platform/ui/ResponderChain.h"
#include "shared/appservices/KLActionItemValidator.h"
#include "shared/ui/KLTextViewDelegate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// The fields drawn dark, by class.
bool isDarkField(const QLineEdit &field)
{
    // The exact class name counts here, whereas keepsTextColor() uses inherits() and so takes in
    // subclasses too.
    const QLatin1String name(field.metaObject()->className());
    return name == QLatin1String("KLCustomTimePickerTextField") || name == QLatin1String("KLColorTextField")
        || name == QLatin1String("KLBrowserTextField");
}

// The fields that edit in their own text colour.
bool keepsTextColor(const QLineEdit &field)
{
    return field.inherits("KLEditableTextField") || field.inherits("KLColorTextField")
        || field.inherits("KLCustomTimePickerTextField");
}

bool endsEditing(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

KLTextView &KLTextView::fieldEditor()
{
    // Made on first use and not deleted here. The constructor uses qApp, so the application object
    // has to exist by then.
    static KLTextView *editor = new KLTextView;
    return *editor;
}

KLTextView::KLTextView()
{
    qApp->installEventFilter(this);
    declareAction(QStringLiteral("paste:"), [this](QObject *) { paste(); });
    // validateMenuItem() compares with this name and with selectNone: literally, so a rename has
    // to reach both places.
    declareAction(QStringLiteral("selectAll:"), [this](QObject *) {
        if (QLineEdit *field = editedField())
            field->selectAll();
    });
    declareAction(QStringLiteral("selectNone:"), [this](QObject *) { selectNone(); });
}

void KLTextView::attachToWindow(QWidget *window)
{
    // Any widget of a window can be passed; its top-level window is what gets attached.
    window = window->window();
    if (mWindows.contains(window))
        return;
    mWindows.insert(window);
    // Without this, a new window at the same address would pass for attached and get no field
    // editor.
    connect(window, &QObject::destroyed, this, [this, window] { mWindows.remove(window); });
    platform::ResponderChain::setFieldEditor(window, this);
}

QLineEdit *KLTextView::fieldOf(QObject *object) const
{
    auto *field = qobject_cast<QLineEdit *>(object);
    return field && mWindows.contains(field->window()) ? field : nullptr;
}

QLineEdit *KLTextView::editedField() const
{
    return mEditedField;
}

void KLTextView::paste()
{
    QLineEdit *field = editedField();
    if (!field || field->isReadOnly())
        return;
    // The two-character line end comes first in the pattern, so that it turns into one space and
    // not two.
    const QStringList lines
        = QGuiApplication::clipboard()->text().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    field->insert(lines.join(QLatin1Char(' ')));
}

void KLTextView::selectNone()
{
    if (QLineEdit *field = editedField(); field && !field->text().isEmpty())
        field->deselect();
}

bool KLTextView::validateMenuItem(QAction &item)
{
    if (!KLActionItemValidator::actionItemValidator()->shouldValidateActionItems())
        return false;
    const QLineEdit *field = editedField();
    const QString action = platform::ActionItem::action(&item);
    const bool hasText = field && !field->text().isEmpty();
    // With "abc" in the field and "ab" selected, 2 differs from 3, so not all is selected. An
    // empty field never counts as all selected.
    const bool allSelected = hasText && field->selectedText().size() == field->text().size();
    if (action == QLatin1String("selectAll:"))
        return hasText && !allSelected;
    if (action == QLatin1String("selectNone:"))
        return hasText && allSelected;
    // Other actions stay enabled, even while no field is being edited.
    return true;
}

void KLTextView::beginEditing(QLineEdit &field)
{
    mEditedField = &field;
    // Kept before the colours change, so that endEditing() can restore it.
    mFieldPalette = field.palette();
    QPalette editing = mFieldPalette;
    editing.setColor(QPalette::Base, isDarkField(field) ? QColor::fromRgbF(0.2734375f, 0.2734375f, 0.2734375f) : QColor(Qt::white));
    if (!keepsTextColor(field))
        editing.setColor(QPalette::Text, Qt::black);
    field.setPalette(editing);
}

void KLTextView::endEditing(QLineEdit &field)
{
    // The saved palette belongs to the recorded field and must not be put on another.
    if (mEditedField != &field)
        return;
    field.setPalette(mFieldPalette);
    mEditedField = nullptr;
}

bool KLTextView::keyPressed(QLineEdit &field, QKeyEvent &event)
{
    if (event.matches(QKeySequence::Paste)) {
        paste();
        // The key is consumed, otherwise the line edit would paste a second time.
        return true;
    }
    if (event.key() == Qt::Key_Escape) {
        field.undo();
        // Leaving the field ends the edit; the key then goes on as usual.
        if (QWidget *window = field.window())
            window->setFocus(Qt::OtherFocusReason);
    }
    // Escape is one of these keys too, so the delegate is told after the undo above.
    if (endsEditing(event)) {
        // The delegate is the field itself, if its class implements the interface.
        if (auto *delegate = dynamic_cast<KLTextViewDelegate *>(&field); delegate && delegate->handlesEndEditing())
            delegate->handleEndEditing();
    }
    return false;
}

bool KLTextView::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *field = nullptr;
    switch (event->type()) {
    case QEvent::KeyPress:
        if ((field = fieldOf(watched)))
            return keyPressed(*field, *static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusIn:
        if ((field = fieldOf(watched)))
            beginEditing(*field);
        break;
    case QEvent::FocusOut:
        if ((field = fieldOf(watched)))
            endEditing(*field);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
