#pragma once

#include "app/inspectors/KLPropertiesPanel.h"

#include <QPointer>

class KLBlurControls;
class KLPropertyOutlineView;

// The blur tool's panel: the blur type (0 box, 1 Gaussian, 2 motion,
// 3 pixellate) and its intensity. Its key paths
// ("mBlurPropertiesDict.kBlurTypeKey", "….kBlurIntensityKey") pair with the
// blur areas' blurType and blurIntensity. Each tool that uses it keeps its
// own defaults: the image editor's ("1010") under the digit 0, the video
// editor's ("1234") under 1; a panel of another tool never saves.
class KLBlurPropertiesHandler : public KLPropertiesPanel
{
public:
    KLBlurPropertiesHandler();
    ~KLBlurPropertiesHandler() override;

    QStringList bindableKeyPaths() const override;
    void setShapeType(qint64 type) override { changeBlurType(type); }
    void saveProperties() override;

    void changeBlurType(qint64 type);
    void changeBlurIntensity(qint64 intensity);

    KLBlurControls *blurControls() const { return mBlur; }

protected:
    // A panel of its own defaults group, of the class of that name.
    explicit KLBlurPropertiesHandler(const QString &className);

    QWidget *makeView() override;
    void loadControls() override;
    void enableControls(bool enabled) override;
    QStringList variantActionIds() const override;

private:
    QPointer<KLPropertyOutlineView> mOutline;
    KLBlurControls *mBlur = nullptr;
};
