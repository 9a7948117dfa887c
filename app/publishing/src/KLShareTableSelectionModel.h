#pragma once

#include <QItemSelectionModel>

class KLShareTableView;

// The selection of a KLShareTableView: every change is first worked out on a
// scratch selection, then put to the table's filter, and the rows the filter
// answers are what gets selected.
class KLShareTableSelectionModel : public QItemSelectionModel
{
    Q_OBJECT
public:
    explicit KLShareTableSelectionModel(KLShareTableView &table);

    using QItemSelectionModel::select;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;
    // The rows a selection holds, in order.
    static QList<int> rowsOf(const QItemSelectionModel &model);

private:
    KLShareTableView &mTable;
    bool mApplying = false;
};
