/*
 * Swallows a press on a row whose cell in column 0 is a leaf; other presses rule out an empty
 * selection and go on to Matrix.
 */
#include "shared/ui/CustomMatrix.h"

#include "platform/ui/BrowserCell.h"

void CustomMatrix::mouseDown(const platform::Event &event)
{
    int row = -1;
    int column = -1;
    if (getRow(&row, &column, event.locationInView(*this))) {
        if (const auto *cell = qobject_cast<platform::BrowserCell *>(cellAtRow(row, 0)); cell && cell->isLeaf())
            return;
    }
    setAllowsEmptySelection(false);
    Matrix::mouseDown(event);
}
