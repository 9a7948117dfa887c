#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

// One node of a property outline: a section (a header row) holds exactly one
// data node of the same name, whose height is that of the section's view,
// plus the separator offset when a separator follows the section.
class KLPropertyNode
{
public:
    KLPropertyNode(QString name, double height);

    // A header of height 14 with its data node.
    static std::shared_ptr<KLPropertyNode> section(const QString &name, double dataHeight);

    QString name;
    double height;
    std::vector<std::shared_ptr<KLPropertyNode>> childNodes;

    // Null outside the children.
    KLPropertyNode *childAtIndex(qsizetype index) const;
};

// The collapsible sections of a property panel, 222 points wide: a header
// row (its disclosure button and its title) and a data row (the section's
// view) per section; a centred separator, 182 points wide and 10 points
// above the row's bottom, below every section but the last. Clicks on the
// outline itself select nothing and collapse nothing; the disclosure
// buttons open and close their sections.
class KLPropertyOutlineView : public QWidget
{
public:
    // The view of a data node; null for a name that names no section.
    using ViewForItem = std::function<QWidget *(const KLPropertyNode &)>;

    explicit KLPropertyOutlineView(QWidget *parent = nullptr);

    // A panel's root view of that name, holding the outline at its top.
    static QWidget *panelView(const QString &name, KLPropertyOutlineView *outline);

    static constexpr int kWidth = 222;
    static constexpr int kHeaderHeight = 14;
    static constexpr int kSeparatorWidth = 182;

    void setViewForItem(ViewForItem viewForItem) { mViewForItem = std::move(viewForItem); }
    // Holds a section's view, hidden, while no row shows it; it goes with the outline.
    void keepSectionView(QWidget *view);
    // The section nodes; all start collapsed.
    void setSections(QList<std::shared_ptr<KLPropertyNode>> sections);
    const QList<std::shared_ptr<KLPropertyNode>> &sections() const { return mSections; }
    // How many sections are shown, from the first; all by default.
    void setVisibleSectionCount(qsizetype count);
    qsizetype visibleSectionCount() const;
    void expandItem(qsizetype section, bool expanded = true);
    bool isItemExpanded(qsizetype section) const;
    // Lays the rows out again from the nodes.
    void reloadData();

    // Where the data row of a section lies, in the outline's coordinates;
    // empty while it is collapsed or hidden.
    QRect dataRowRect(qsizetype section) const;
    // Whether a separator follows the data row of the section.
    bool hasSeparator(qsizetype section) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *makeHeaderRow(qsizetype section);
    QWidget *makeDataRow(qsizetype section);

    ViewForItem mViewForItem;
    QList<std::shared_ptr<KLPropertyNode>> mSections;
    QList<bool> mExpanded;
    qsizetype mVisibleCount = -1;
    QVBoxLayout *mLayout;
    QList<QWidget *> mRows;
};
