#pragma once

#include "app/inspectors/KLPropertiesPanel.h"

#include <QPointer>

class KLPropertyOutlineView;
class KLTypeMatrix;

// The area selection tool's panel: the outline's shape (0 rectangle, 2 oval,
// 3 polygon, 5 freehand) over a fixed style, a black line of width 1 dashed
// 6 on, 6 off. It binds nothing, and stores only the shape (with the
// defaults' version).
class KLAreaSelectionPropertyHandler : public KLPropertiesPanel
{
public:
    KLAreaSelectionPropertyHandler();
    ~KLAreaSelectionPropertyHandler() override;

    std::optional<QVariantMap> shadowPropDictionary() const override { return std::nullopt; }
    void saveProperties() override;

    // The current selection keeps its shape.
    void changeAreaSelectionShape(qint64 shape);
    KLTypeMatrix *shapeSet() const { return mShapeSet; }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;

private:
    QPointer<KLPropertyOutlineView> mOutline;
    KLTypeMatrix *mShapeSet = nullptr;
};
