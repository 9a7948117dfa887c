#pragma once

#include "app/inspectors/KLPanelColorPick.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"
#include "app/inspectors/KLTextCustomPropertyViewHandler.h"

#include <QPointer>

class KLTypeMatrix;
class QComboBox;
class QPushButton;

// The number tool's panel: the badge shape (0 square, 1 circle, 2 pointer),
// the numbering style (0 digits, 1 small, 2 capital letters), the badge's
// fill, the restart of the numbering, the shadow and the text colour. Its
// key paths ("mNumberPropertiesDict.kShapeTypeKey", …) pair with the
// badges' shapeType, numberingStyle, fillColor, shadowCheck and their text
// attributes. Of the text values only the colour is the panel's to change.
class KLNumberPropertiesHandler : public KLShadowPropertiesHandler, public KLTextCustomPropertyhandlerDelegate
{
public:
    static constexpr int kFillColorButton = KLCustomColorWellController::kCustomColorButton;

    KLNumberPropertiesHandler();
    ~KLNumberPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void setShadowProperties() override;
    // Only the text colour is taken.
    void updateTextProperty(const QVariant &value, const QString &key) override;
    QVariant textPropertyForKey(const QString &key) const override { return value(key); }

    // A new shape is for the next badge: the selected one is let go.
    void changeNumberType(qint64 shape);
    void changeNumberingStyle(qint64 style);
    // Restarts the document's counter of the shape and style shown.
    void resetNumber();

    KLPropertyOutlineView *outlineView() const { return mOutline; }
    KLTypeMatrix *numberSet() const { return mNumberSet; }
    QComboBox *numberingStylePopUp() const { return mNumberingStylePopUp; }
    KLTextCustomPropertyViewHandler &textPropertyHandler() { return mTextPropertyHandelr; }
    KLCustomColorWellController &colorController() { return mColorPick.controller(); }

protected:
    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;

private:
    KLPanelColorPick mColorPick;
    KLTextCustomPropertyViewHandler mTextPropertyHandelr;
    QPointer<KLPropertyOutlineView> mOutline;
    QPointer<QWidget> mPropertyView;
    KLTypeMatrix *mNumberSet = nullptr;
    QComboBox *mNumberingStylePopUp = nullptr;
    QPushButton *mResetButton = nullptr;
};
