#pragma once

#include "app/publishing/KLPublishErrorDisplayController.h"

class KLModalRun;

// The entry keys of a problem component: its name and its location.
inline const QString kErrorTitle = QStringLiteral("ErrorTitle");
inline const QString kErrorDescription = QStringLiteral("ErrorDescription");

// The window that lists the components that keep the program from working, a
// name and a location per row, opened with its table shown and run modally
// until OK.
class KLErrorListDisplayController : public KLPublishErrorDisplayController
{
public:
    static constexpr int kNameColumnWidth = 100;

    KLErrorListDisplayController();

    // Shows the window and returns once OK was pressed.
    void runModal();
    void OK() override;

    // The text of a cell: the name in the column "Icon", the location in any
    // other.
    QString objectValue(const QString &columnIdentifier, int row) const;
    // The system font size, or the height the location needs at the width of
    // the second column less 10 points; plus 10.
    qreal heightOfRow(int row) const;

protected:
    void reloadData() override;

private:
    void awakeFromNib();

    // The modal run under way; null when none is.
    KLModalRun *mRun = nullptr;
};
