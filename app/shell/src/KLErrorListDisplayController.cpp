#include "app/shell/KLErrorListDisplayController.h"

#include "shared/ui/KLInterfaceStrings.h"
#include "shared/ui/KLModalRun.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/ui/Button.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>

namespace {

const QString kIconColumn = QStringLiteral("Icon");
const QString kLocationColumn = QStringLiteral("Location");

QString columnIdentifier(const QTableWidget &table, int column)
{
    const QTableWidgetItem *header = table.horizontalHeaderItem(column);
    return header ? header->data(Qt::UserRole).toString() : QString();
}

} // namespace

KLErrorListDisplayController::KLErrorListDisplayController()
{
    awakeFromNib();
}

void KLErrorListDisplayController::awakeFromNib()
{
    // Opened with the details shown.
    tableDisclosureButton()->setState(platform::Button::kOnState);
    displayErrorDetailsTableView();
    QTableWidget *table = errorDetailsTableView();
    table->setHorizontalHeader(new QHeaderView(Qt::Horizontal, table));
    if (table->columnCount() < 2)
        return;
    auto *name = new QTableWidgetItem(KLInterfaceStrings::localized(QStringLiteral("Component_Title")));
    name->setData(Qt::UserRole, kIconColumn);
    auto *location = new QTableWidgetItem(KLInterfaceStrings::localized(QStringLiteral("Component_Location")));
    location->setData(Qt::UserRole, kLocationColumn);
    table->setHorizontalHeaderItem(0, name);
    table->setHorizontalHeaderItem(1, location);
    // The first column takes 100 points, the second gives or takes the
    // difference, so the total stays.
    const int change = kNameColumnWidth - table->columnWidth(0);
    table->setColumnWidth(0, kNameColumnWidth);
    table->setColumnWidth(1, std::max(0, table->columnWidth(1) - change));
}

QString KLErrorListDisplayController::objectValue(const QString &identifier, int row) const
{
    if (row < 0 || row >= numberOfRowsInTableView())
        return {};
    const QVariantMap &entry = errorDetailsArray()[row];
    return (identifier == kIconColumn ? entry.value(kErrorTitle) : entry.value(kErrorDescription)).toString();
}

qreal KLErrorListDisplayController::heightOfRow(int row) const
{
    const QFont font = QApplication::font();
    qreal height = font.pointSizeF();
    const QString description = objectValue(kLocationColumn, row);
    if (!description.isEmpty())
        height = heightForStringDrawing(description, font, errorDetailsTableView()->columnWidth(1) - 10);
    return height + 10;
}

void KLErrorListDisplayController::reloadData()
{
    KLPublishErrorDisplayController::reloadData();
    QTableWidget *table = errorDetailsTableView();
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column, new QTableWidgetItem(objectValue(columnIdentifier(*table, column), row)));
        table->setRowHeight(row, int(std::ceil(heightOfRow(row))));
    }
}

void KLErrorListDisplayController::runModal()
{
    reloadData();
    KLModalRun run(*errorDetailsWindow());
    mRun = &run;
    run.run();
    mRun = nullptr;
}

void KLErrorListDisplayController::OK()
{
    KLPublishErrorDisplayController::OK();
    if (mRun)
        mRun->end(0);
    errorDetailsWindow()->hide();
}
