#pragma once

#include "app/inspectors/KLPropertiesPanel.h"

#include "platform/graphics/Color.h"

#include <QPointer>

#include <memory>
#include <optional>

class KLPropertyOutlineView;
class KLShadowViewController;

// The base of the panels with a shadow: the shadow dictionary
// "mShadowPropDict" (colour, offsets, opacity, blur), its defaults under
// "<className()>.kShadowProperty", its five key paths (ahead of the panel's
// own, pairing with the styled annotations' shadowColor, horizontalOffset,
// verticalOffset, shadowOpacity and shadowBlurRadius) and the shadow editor
// that the panel places in its "Shadow" section. The shadow's on/off state
// is the panel's own "kShadowKey".
class KLShadowPropertiesHandler : public KLPropertiesPanel
{
public:
    ~KLShadowPropertiesHandler() override;

    std::optional<QVariantMap> shadowPropDictionary() const override { return mShadowPropDict.dictionary(); }
    QStringList bindableKeyPaths() const override;
    void setProperties() override;
    void saveProperties() override;
    void updateShadowInspectorForLockedAnnotation() override;

    // The shadow reset: black, offsets (2, −2), opacity 0.6, blur 3; panels
    // give their own.
    virtual void setShadowProperties();
    virtual void setShadowState(bool on);
    virtual bool getShadowState() const;
    virtual void setShadowColor(const std::optional<platform::Color> &color);
    virtual void setShadowHorizontalOffset(double offset);
    virtual void setShadowVericalOffset(double offset);
    virtual void setShadowOpacity(double opacity);
    virtual void setShadowBlur(double blur);

    // The shadow editor, made with the panel's view.
    KLShadowViewController *shadowViewController() const { return mShadowViewController.get(); }
    QString shadowKeyPath() const;

    static inline const QString kShadowDictionaryName = QStringLiteral("mShadowPropDict");

protected:
    KLShadowPropertiesHandler(QString className, QString dictionaryName);

    KLBindable *bindableObjectForKey(const QString &key) override;
    // A panel's root view: its outline of a "Properties" section (open)
    // showing the view, whose data row is the height given plus the
    // separator offset, and a "Shadow" section (closed) with the editor;
    // with a text view, a last "Text" section (open) showing it.
    QWidget *makeOutlinedView(const QString &name, QWidget *propertyView, double propertyHeight,
                              QPointer<KLPropertyOutlineView> &outline, QWidget *textView = nullptr);
    // Makes the shadow editor (once) and answers its view.
    QWidget *shadowView();
    void refreshShadowView();
    // Sets the five shadow values.
    void setShadow(const platform::Color &color, double horizontal, double vertical, double opacity, double blur);
    KLBindableDictionary &shadowProperties() { return mShadowPropDict; }

private:
    KLBindableDictionary mShadowPropDict;
    std::unique_ptr<KLShadowViewController> mShadowViewController;
};
