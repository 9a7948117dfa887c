#pragma once

#include "app/inspectors/KLToolPanel.h"

class KLStampPopUPButton;
class QLabel;

// The stamp tool's panel: the word stamp (0 to 17), shown above its pop-up
// as a preview of its artwork, and its colour. Its key
// paths ("mStampPropertiesDict.kStampTypeKey", "….kSolidColorKey") pair with
// the stamps' stampType and fillColor. It stores its settings also when
// they are empty.
class KLStampPropertiesHandler : public KLToolPanel<KLPropertiesPanel>
{
public:
    static constexpr int kColorButton = 1;
    static constexpr int kStampTypeCount = 18;

    KLStampPropertiesHandler();
    ~KLStampPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void changeStampType(qint64 type);
    // The preview shows the artwork of a type from 0 to 17; other types
    // leave it as it is.
    void setStampImage(qint64 type);

    KLStampPopUPButton *stampTypePopUp() const { return mStampTypePopUp; }
    QLabel *stampImageView() const { return mStampImageView; }

protected:
    QWidget *makeView() override;
    void loadToolControls() override;
    void enableToolControls(bool enabled) override;

private:
    KLStampPopUPButton *mStampTypePopUp = nullptr;
    QLabel *mStampImageView = nullptr;
};
