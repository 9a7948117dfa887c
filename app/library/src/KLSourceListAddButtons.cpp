/*
 * Lays real button widgets over the viewport of a tree view, one for the smart collection group
 * and one for the user collection group. Scrolling, expanding, collapsing, model changes and
 * viewport resizes lead to place(), which finds the group rows again and moves, shows or hides the
 * buttons. A click is reported as createRequested() with the group's type, and the buttons are
 * kept in a map under that same type.
 */
#include "app/library/KLSourceListAddButtons.h"

#include "KLSourceListModel.h"

#include "shared/database/KLDatabaseKeys.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace {

constexpr int kButtonSide = 16;
constexpr int kButtonMargin = 6;

// A "+" in the list's text colour, with the focus ring while it holds the keyboard.
class AddCollectionButton : public QAbstractButton
{
public:
    // Tab focus alone lets the keyboard reach the button, while a mouse click doesn't take the
    // focus from the list.
    AddCollectionButton(const QString &name, QWidget *parent) : QAbstractButton(parent)
    {
        setToolTip(name);
        setAccessibleName(name);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::ArrowCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            // The inset is half the pen width of 1.5, which keeps the whole stroke inside the
            // widget.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
        }
        painter.setPen(QPen(palette().color(QPalette::Text), 1.6, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre = QRectF(rect()).center();
        // At a width of 16 the arm is 8 - 4 = 4, so the plus is 8 across.
        const qreal arm = width() / 2.0 - 4;
        painter.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
        painter.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
    }
};

} // namespace

// The view should already have its model, since only the model found here is connected. The view
// is the parent of this object, and the buttons are children of its viewport.
KLSourceListAddButtons::KLSourceListAddButtons(QTreeView &view, QString smartButtonName, QString collectionButtonName)
    : QObject(&view), mView(view), mViewport(view.viewport())
{
    for (const auto &[type, name] : { std::pair { qint32(kSmartCollectionType), smartButtonName },
                                      std::pair { qint32(kUserCollectionType), collectionButtonName } }) {
        auto *button = new AddCollectionButton(name, mViewport);
        // Hidden until place() has found a row for it.
        button->hide();
        connect(button, &QAbstractButton::clicked, this, [this, groupType = type] { Q_EMIT createRequested(groupType); });
        mButtons[type] = button;
    }
    mViewport->installEventFilter(this);
    // After the view has laid its rows out anew.
    const auto placeSoon = [this] { QTimer::singleShot(0, this, &KLSourceListAddButtons::place); };
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, placeSoon);
    connect(&view, &QTreeView::expanded, this, placeSoon);
    connect(&view, &QTreeView::collapsed, this, placeSoon);
    if (QAbstractItemModel *model = view.model()) {
        connect(model, &QAbstractItemModel::modelReset, this, placeSoon);
        connect(model, &QAbstractItemModel::layoutChanged, this, placeSoon);
        connect(model, &QAbstractItemModel::rowsInserted, this, placeSoon);
        connect(model, &QAbstractItemModel::rowsRemoved, this, placeSoon);
        connect(model, &QAbstractItemModel::rowsMoved, this, placeSoon);
    }
    place();
}

// Right-aligned and centred vertically. A row at 0, 40 of size 200 x 20 has its right edge at 199
// and its centre at y 49, so the button sits at 177, 41.
QRect KLSourceListAddButtons::buttonRect(const QRect &row)
{
    return { row.right() - kButtonMargin - kButtonSide, row.center().y() - kButtonSide / 2, kButtonSide, kButtonSide };
}

// Returns 0 for rows without a button, which place() uses as its test.
qint32 KLSourceListAddButtons::buttonGroupType(const QModelIndex &index)
{
    if (!index.data(KLSourceListModel::IsGroupRole).toBool())
        return 0;
    const qint32 type = index.data(KLSourceListModel::CollectionTypeRole).toInt();
    return type == kSmartCollectionType || type == kUserCollectionType ? type : 0;
}

// Gives null for a type other than the two set up in the constructor.
QAbstractButton *KLSourceListAddButtons::button(qint32 groupType) const
{
    const auto found = mButtons.find(groupType);
    return found == mButtons.end() ? nullptr : found->second;
}

bool KLSourceListAddButtons::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && watched == mViewport)
        place();
    // The event is only observed; the base class doesn't consume it, so the viewport still handles
    // it.
    return QObject::eventFilter(watched, event);
}

// Looks at top-level rows only. If two groups had the same type, the later row would win.
void KLSourceListAddButtons::place()
{
    std::map<qint32, QRect> rows;
    QAbstractItemModel *model = mView.model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex group = model->index(row, 0);
        if (const qint32 type = buttonGroupType(group))
            rows[type] = mView.visualRect(group);
    }
    for (const auto &[type, button] : mButtons) {
        const auto row = rows.find(type);
        // A group that is missing, has no valid rectangle or is scrolled out of the viewport hides
        // its button. Without a model both are hidden.
        const bool shows = row != rows.end() && row->second.isValid() && mViewport->rect().intersects(row->second);
        // The position is set before showing, so the button doesn't appear at its old place first.
        if (shows)
            button->setGeometry(buttonRect(row->second));
        button->setVisible(shows);
    }
}
