/*
 * A one-column table that paints its own selection. paintEvent fills the selected rows with a
 * vertical gradient, using one colour pair while the table has focus in the active window and
 * another otherwise, and then lets QTableWidget draw the cells on top. The rows come from a
 * KLShareTableSelectionModel, installed by the constructor in place of the default model.
 */
#include "app/publishing/KLShareTableView.h"

#include "KLShareTableSelectionModel.h"

#include "shared/values/KLValue.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kBackground = QColor::fromRgbF(0.1875, 0.1875, 0.1875, 1.0);

} // namespace

KLShareTableView::KLShareTableView(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(1);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, kBackground);
    colors.setColor(QPalette::Window, kBackground);
    setPalette(colors);
    setStyleSheet(QStringLiteral("KLShareTableView { border-radius: 5px; }"));
    // Begin and end are the same colour here, so the gradient comes out as a flat fill until a
    // caller sets other pairs.
    setActiveBeginningColor(KLValue::tableViewSelectionColor(), KLValue::tableViewSelectionColor());
    setInActiveBeginningColor(KLValue::tableViewDeSelectionColor(), KLValue::tableViewDeSelectionColor());
    // setSelectionModel() doesn't delete the model it replaces. The old one goes only after the
    // new one is in place, so the view never points to a deleted model.
    QItemSelectionModel *earlier = selectionModel();
    setSelectionModel(new KLShareTableSelectionModel(*this));
    delete earlier;
}

// The model's reset as the table's children go would reach the selection
// filter of a table already half taken apart.
KLShareTableView::~KLShareTableView()
{
    delete selectionModel();
}

void KLShareTableView::setActiveBeginningColor(const QColor &begin, const QColor &end)
{
    mSelectBegin = begin;
    mSelectEnd = end;
    viewport()->update();
}

void KLShareTableView::setInActiveBeginningColor(const QColor &begin, const QColor &end)
{
    mDeselectBegin = begin;
    mDeselectEnd = end;
    viewport()->update();
}

QList<int> KLShareTableView::selectedRowList() const
{
    return KLShareTableSelectionModel::rowsOf(*selectionModel());
}

void KLShareTableView::paintEvent(QPaintEvent *event)
{
    const bool focused = hasFocus() && window()->isActiveWindow();
    QPainter painter(viewport());
    for (int row : selectedRowList()) {
        // rowViewportPosition() already takes scrolling into account, so the fill moves with its
        // row.
        const QRect rect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
        QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
        fill.setColorAt(0, focused ? mSelectBegin : mDeselectBegin);
        fill.setColorAt(1, focused ? mSelectEnd : mDeselectEnd);
        painter.fillRect(rect, fill);
    }
    // The base class opens its own painter on the viewport, and a device takes one painter at a
    // time, so this one has to end first.
    painter.end();
    QTableWidget::paintEvent(event);
}
