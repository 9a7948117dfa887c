#pragma once

#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"
#include "app/inspectors/KLTextCustomPropertyViewHandler.h"

#include <QPointer>

class KLTypeMatrix;
class QLabel;
class QSlider;

// The text tool's panel: how the text runs (0 straight, 1 top to bottom,
// 2 along an arc with a horizontal and a vertical radius in per cent) and
// the font and colour block. Its key paths ("textProperties.kTextDisplayTypeKey",
// …) pair with the text objects' textType, textXRadius, textYRadius and
// their text attributes. It keeps no shadow of its own: the text's shadow
// is in the block's text shadow keys. Tool ids "1009" and "415" read the
// variant defaults 0 and 1.
class KLTextUIPropertiesHandler : public KLShadowPropertiesHandler, public KLTextCustomPropertyhandlerDelegate
{
public:
    static constexpr qint64 kCurvedText = 2;

    KLTextUIPropertiesHandler();
    ~KLTextUIPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    std::optional<QVariantMap> shadowPropDictionary() const override { return std::nullopt; }

    void updateTextProperty(const QVariant &value, const QString &key) override { setValue(key, value); }
    QVariant textPropertyForKey(const QString &key) const override { return value(key); }

    void changeTextDisplayType(qint64 type);
    void changeFontRadius(qint64 radius);
    void changeVerticalFontRadius(qint64 radius);
    qint64 textDisplayType() const { return mTextDisplayType; }
    // Whether the radius block is in the panel.
    bool isRadiusBlockShown() const;

    KLTextCustomPropertyViewHandler &textPropertyHandler() { return mTextPropertyHandelr; }
    KLPropertyOutlineView *outlineView() const { return mOutline; }
    KLTypeMatrix *textImageSet() const { return mTextImageSet; }
    QSlider *horizontalRadiusSlider() const { return mFontRadiusSlider; }
    QLabel *horizontalRadiusField() const { return mFontRadiusField; }
    QSlider *verticalRadiusSlider() const { return mFontVerticalRadiusSlider; }
    QLabel *verticalRadiusField() const { return mFontVerticalRadiusField; }

protected:
    // A panel of its own defaults group, of the class of that name.
    explicit KLTextUIPropertiesHandler(const QString &className);

    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    void initializeProperties() override;
    QStringList variantActionIds() const override;

private:
    QWidget *makeRadiusBlock();
    void fillTextDefaults();
    void shouldHideTextRadiusControls(bool hide);
    static void showRadius(QSlider *slider, QLabel *field, qint64 radius);

    KLTextCustomPropertyViewHandler mTextPropertyHandelr;
    qint64 mTextDisplayType = 0;
    QPointer<KLPropertyOutlineView> mOutline;
    QPointer<QWidget> mCommonTextProperties;
    QWidget *mTextBlock = nullptr;
    QWidget *mCircularTextPropertiesView = nullptr;
    KLTypeMatrix *mTextImageSet = nullptr;
    QSlider *mFontRadiusSlider = nullptr;
    QLabel *mFontRadiusField = nullptr;
    QSlider *mFontVerticalRadiusSlider = nullptr;
    QLabel *mFontVerticalRadiusField = nullptr;
};
