#pragma once

#include "shared/ui/KLCustomTableHeaderCell.h"

#include <QHash>
#include <QHeaderView>
#include <memory>

// A table's header whose sections draw through their KLCustomTableHeaderCell;
// a section without one draws as the platform's.
class KLCustomTableHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit KLCustomTableHeaderView(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);

    void setHeaderCell(int logicalIndex, std::shared_ptr<KLCustomTableHeaderCell> cell);
    KLCustomTableHeaderCell *headerCell(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QHash<int, std::shared_ptr<KLCustomTableHeaderCell>> mCells;
};
