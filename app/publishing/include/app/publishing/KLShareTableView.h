#pragma once

#include <QColor>
#include <QList>
#include <QTableWidget>

#include <functional>

// The dark, rounded one-column table of the sharing screens. Before every
// change of its selection it asks its selection filter, given the rows
// selected now and the rows the change would select, which rows to select.
class KLShareTableView : public QTableWidget
{
    Q_OBJECT
public:
    using SelectionFilter = std::function<QList<int>(const QList<int> &current, const QList<int> &proposed)>;

    explicit KLShareTableView(QWidget *parent = nullptr);
    ~KLShareTableView() override;

    void setSelectionFilter(SelectionFilter filter) { mSelectionFilter = std::move(filter); }
    const SelectionFilter &selectionFilter() const { return mSelectionFilter; }
    // The selection's fill with the table focused in the active window, and otherwise.
    void setActiveBeginningColor(const QColor &begin, const QColor &end);
    void setInActiveBeginningColor(const QColor &begin, const QColor &end);
    QList<int> selectedRowList() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SelectionFilter mSelectionFilter;
    QColor mSelectBegin;
    QColor mSelectEnd;
    QColor mDeselectBegin;
    QColor mDeselectEnd;
};
