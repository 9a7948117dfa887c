#pragma once

#include "platform/ui/Matrix.h"

// A browser's column of cells in which a click on a leaf changes nothing;
// once a cell that leads on was chosen, one cell stays selected.
class CustomMatrix : public platform::Matrix
{
    Q_OBJECT
public:
    using Matrix::Matrix;

    void mouseDown(const platform::Event &event) override;
};
