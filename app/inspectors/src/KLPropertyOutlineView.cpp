/*
 * Stacks collapsible sections, each with a header row and, while open, a data row holding a view
 * the caller supplies. Changes to the sections, their visible count or their expansion end in
 * reloadData, which deletes the rows and builds them again from mSections and mExpanded. The
 * supplied views must survive this, so they are marked with a "sectionView" property and parked,
 * hidden, under the outline before their row goes.
 */
#include "app/inspectors/KLPropertyOutlineView.h"

#include "shared/ui/KLHorizontalSeparator.h"
#include "shared/values/KLValue.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

KLPropertyNode::KLPropertyNode(QString name, double height)
    : name(std::move(name)), height(height)
{
}

std::shared_ptr<KLPropertyNode> KLPropertyNode::section(const QString &name, double dataHeight)
{
    // The header gets exactly one child with the same name, and the child carries the height of
    // the content. The callback given to setViewForItem receives that child, so it can go by the
    // section title.
    auto header = std::make_shared<KLPropertyNode>(name, KLPropertyOutlineView::kHeaderHeight);
    header->childNodes.push_back(std::make_shared<KLPropertyNode>(name, dataHeight));
    return header;
}

KLPropertyNode *KLPropertyNode::childAtIndex(qsizetype index) const
{
    // The parent keeps ownership; an index out of range gives null.
    return index >= 0 && index < qsizetype(childNodes.size()) ? childNodes[size_t(index)].get() : nullptr;
}

KLPropertyOutlineView::KLPropertyOutlineView(QWidget *parent)
    : QWidget(parent), mLayout(new QVBoxLayout(this))
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    setFixedWidth(kWidth);
    // A plain child widget does not paint its palette background unless this is set.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, KLValue::layoutSidebarBackgroundColor());
    colours.setColor(QPalette::WindowText, QColor(0xd8, 0xd8, 0xd8));
    setPalette(colours);
}

QWidget *KLPropertyOutlineView::panelView(const QString &name, KLPropertyOutlineView *outline)
{
    auto *root = new QWidget;
    root->setObjectName(name);
    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the outline a child of root, so deleting root deletes it too. Root itself
    // has no parent and belongs to the caller.
    layout->addWidget(outline);
    layout->addStretch(1);
    return root;
}

void KLPropertyOutlineView::setSections(QList<std::shared_ptr<KLPropertyNode>> sections)
{
    mSections = std::move(sections);
    // Kept the same length as mSections, since the index checks on expansion rely on it. All
    // sections start closed, so callers expand after this call.
    mExpanded = QList<bool>(mSections.size(), false);
    reloadData();
}

void KLPropertyOutlineView::setVisibleSectionCount(qsizetype count)
{
    mVisibleCount = count;
    reloadData();
}

qsizetype KLPropertyOutlineView::visibleSectionCount() const
{
    // A negative count means no limit, and a count above the number of sections is cut down: 5
    // with three sections gives 3.
    return mVisibleCount < 0 ? mSections.size() : std::min(mVisibleCount, mSections.size());
}

void KLPropertyOutlineView::expandItem(qsizetype section, bool expanded)
{
    if (section < 0 || section >= mExpanded.size())
        return;
    mExpanded[section] = expanded;
    reloadData();
}

bool KLPropertyOutlineView::isItemExpanded(qsizetype section) const
{
    return section >= 0 && section < mExpanded.size() && mExpanded[section];
}

bool KLPropertyOutlineView::hasSeparator(qsizetype section) const
{
    // Separators stand only between visible sections: with three visible, sections 0 and 1 have
    // one and section 2 has none.
    return section >= 0 && section + 1 < visibleSectionCount();
}

void KLPropertyOutlineView::reloadData()
{
    for (QWidget *row : std::as_const(mRows)) {
        // The section views outlive their rows.
        for (QWidget *child : row->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Only views marked this way are rescued; the row's own labels, buttons and separators
            // are deleted with it.
            if (child->property("sectionView").toBool())
                keepSectionView(child);
        }
        delete row;
    }
    mRows.clear();
    // Deleting a row widget already removes its layout item, so this clears what remains, such as
    // the stretch from the last rebuild.
    while (mLayout->count() > 0)
        delete mLayout->takeAt(0);
    for (qsizetype section = 0; section < visibleSectionCount(); ++section) {
        mRows.append(makeHeaderRow(section));
        if (isItemExpanded(section))
            mRows.append(makeDataRow(section));
    }
    for (QWidget *row : std::as_const(mRows))
        mLayout->addWidget(row);
    mLayout->addStretch(1);
    adjustSize();
}

void KLPropertyOutlineView::keepSectionView(QWidget *view)
{
    view->setProperty("sectionView", true);
    view->hide();
    // A widget deletes its children, so the new parent is what saves the view from going down with
    // its row.
    view->setParent(this);
}

QWidget *KLPropertyOutlineView::makeHeaderRow(qsizetype section)
{
    auto *row = new QWidget;
    row->setFixedSize(kWidth, kHeaderHeight + 6);
    auto *disclosure = new QToolButton(row);
    disclosure->setObjectName(QStringLiteral("disclosure%1").arg(section));
    disclosure->setAutoRaise(true);
    disclosure->setArrowType(isItemExpanded(section) ? Qt::DownArrow : Qt::RightArrow);
    disclosure->setGeometry(4, 3, 14, 14);
    // Expanding rebuilds the rows and so deletes this very button. The queued call lets the click
    // finish first, and reads the expansion state only when it runs.
    connect(disclosure, &QToolButton::clicked, this,
            [this, section] { QMetaObject::invokeMethod(
                                  this, [this, section] { expandItem(section, !isItemExpanded(section)); }, Qt::QueuedConnection); });
    auto *title = new QLabel(mSections[section]->name, row);
    title->setGeometry(20, 3, kWidth - 24, kHeaderHeight);
    const int grey = qRound(0.84375 * 255);
    title->setStyleSheet(QStringLiteral("color: rgb(%1, %1, %1); font-weight: bold; font-size: 11px;").arg(grey));
    return row;
}

QWidget *KLPropertyOutlineView::makeDataRow(qsizetype section)
{
    const KLPropertyNode *data = mSections[section]->childAtIndex(0);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("dataRow%1").arg(section));
    // A section without a data node gets an empty row of height 0.
    const int height = data ? int(data->height) : 0;
    row->setFixedSize(kWidth, height);
    if (QWidget *view = data && mViewForItem ? mViewForItem(*data) : nullptr) {
        view->setProperty("sectionView", true);
        view->setParent(row);
        // The strip for the separator is taken off the bottom of the view. With a row height of
        // 100 and an offset of 10, the view would be 90 high; the lower bound of 0 guards against
        // rows shorter than the strip.
        const int separatorSpace = hasSeparator(section) ? int(KLValue::propertyViewSeparatorOffset()) : 0;
        view->setGeometry(0, 0, kWidth, std::max(0, height - separatorSpace));
        view->show();
    }
    if (hasSeparator(section)) {
        auto *separator = new KLHorizontalSeparator(QRectF(), row);
        separator->setColor(KLValue::layoutBorderColor());
        // Centred across the width and placed about halfway down the strip: in the same example, y
        // is 100 - 5 - 1 = 94.
        separator->setGeometry((kWidth - kSeparatorWidth) / 2,
                               height - int(KLValue::propertyViewSeparatorOffset() * 0.5) - 1, kSeparatorWidth, 1);
    }
    return row;
}

QRect KLPropertyOutlineView::dataRowRect(qsizetype section) const
{
    // Relies on the object name set in makeDataRow. A collapsed or unknown section has no such row
    // and gives a null rectangle.
    const QWidget *row = findChild<QWidget *>(QStringLiteral("dataRow%1").arg(section));
    return row ? row->geometry() : QRect();
}

void KLPropertyOutlineView::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press stops Qt from passing it on to the parent widget.
    event->accept();
}
