#pragma once

#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"
#include "app/inspectors/KLTextCustomPropertyViewHandler.h"

#include <QPointer>

class KLTypeMatrix;

// The copyright tool's panel: the copyright kind (1 or 2, "KLCopyrightTypeKey")
// and the font and colour block, over the dictionary "copyrightProperties".
// Its 23 key paths pair by position with a copyright text's: the five
// shadow paths, the text's display type and radii, the block's fourteen and
// last the kind ("copyrightToolType"). Choosing a kind ends text editing and
// the selection first, so that it is for the next notice. Its controls stay
// enabled for a locked notice. On a video the palette shows the notice's
// start and end under it.
class KLCopyrightToolPropertiesHandler : public KLShadowPropertiesHandler, public KLTextCustomPropertyhandlerDelegate
{
public:
    static inline const QString kCopyrightTypeKey = QStringLiteral("KLCopyrightTypeKey");

    KLCopyrightToolPropertiesHandler();
    ~KLCopyrightToolPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    std::optional<QVariantMap> shadowPropDictionary() const override { return std::nullopt; }
    void validatePropertyControls(bool) override {}

    void updateTextProperty(const QVariant &value, const QString &key) override { setValue(key, value); }
    QVariant textPropertyForKey(const QString &key) const override { return value(key); }

    // 0 when none is stored.
    quint64 selectedCopyrightType() const;
    void setSelectedCopyrightType(quint64 type) { setValue(kCopyrightTypeKey, type); }
    void changeCopyrightType(quint64 type);

    KLTypeMatrix *copyrightTypeMatrix() const { return mCopyrightTypeMatrix; }
    KLTextCustomPropertyViewHandler &textPropertyHandler() { return mTextPropertyHandelr; }
    KLPropertyOutlineView *outlineView() const { return mOutline; }

protected:
    QWidget *makeView() override;
    void loadControls() override;

private:
    void finishTextEditing() const;

    KLTextCustomPropertyViewHandler mTextPropertyHandelr;
    QPointer<KLPropertyOutlineView> mOutline;
    KLTypeMatrix *mCopyrightTypeMatrix = nullptr;
};
