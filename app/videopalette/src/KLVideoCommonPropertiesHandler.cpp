#include "app/videopalette/KLVideoCommonPropertiesHandler.h"

#include "app/inspectors/KLInspectorStrings.h"

#include <QCheckBox>
#include <QVBoxLayout>

std::shared_ptr<KLVideoCommonPropertiesHandler> KLVideoCommonPropertiesHandler::sharedVideoCommonPropertiesHandler()
{
    // Kept for the life of the process: its views never outlive the application object.
    static const auto *panel
        = new std::shared_ptr<KLVideoCommonPropertiesHandler>(std::make_shared<KLVideoCommonPropertiesHandler>());
    return *panel;
}

KLVideoCommonPropertiesHandler::KLVideoCommonPropertiesHandler()
{
    mDurationView.setEditsAllTargets(true);
}

QWidget *KLVideoCommonPropertiesHandler::makeView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("KLVideoCommonProperties"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(KLCommonPropertiesHandler::makeView());
    mShadowStateCheckBox = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Shadow CheckBox")));
    mShadowStateCheckBox->setObjectName(QStringLiteral("shadowStateCheckBox"));
    mShadowStateCheckBox->setStyleSheet(QStringLiteral("QCheckBox { color: rgb(220, 220, 220); padding-left: 16px; }"));
    QObject::connect(mShadowStateCheckBox, &QCheckBox::clicked, mShadowStateCheckBox, [this](bool on) {
        mShadowStateCheckBox->setTristate(false);
        setShadowState(on);
    });
    layout->addWidget(mShadowStateCheckBox);
    return view;
}

void KLVideoCommonPropertiesHandler::loadControls()
{
    KLCommonPropertiesHandler::loadControls();
    const QSignalBlocker blocker(mShadowStateCheckBox);
    mShadowStateCheckBox->setChecked(getShadowState());
    mShadowStateCheckBox->setVisible(displayedViewsTags() & KLCommonSection::kShadow);
}

void KLVideoCommonPropertiesHandler::enableControls(bool enabled)
{
    KLCommonPropertiesHandler::enableControls(enabled);
    mShadowStateCheckBox->setEnabled(enabled);
}

// The shadow is the check box's: its section goes.
void KLVideoCommonPropertiesHandler::arrangeSections(QList<std::shared_ptr<KLPropertyNode>> &sections) const
{
    const QString shadow = KLInspectorStrings::localized(QStringLiteral("Shadow"));
    sections.removeIf([&](const std::shared_ptr<KLPropertyNode> &section) { return section->name == shadow; });
}
