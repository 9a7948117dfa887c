/*
 * Replaces a panel's shadow section with one check box and sets the fixed shadow used for video. A
 * click goes to the panel's shadow state, and update() brings that state back into the box.
 */
#include "app/inspectors/KLVideoShadowSwitch.h"

#include "app/inspectors/KLInspectorStrings.h"
#include "app/inspectors/KLPropertyOutlineView.h"
#include "app/inspectors/KLShadowPropertiesHandler.h"

#include <QBoxLayout>
#include <QCheckBox>

void KLVideoShadowSwitch::install(KLShadowPropertiesHandler &panel, KLPropertyOutlineView &outline, QWidget &root)
{
    const QString shadow = KLInspectorStrings::localized(QStringLiteral("Shadow"));
    QList<std::shared_ptr<KLPropertyNode>> sections = outline.sections();
    // Sections are matched by their localized title, so the key must give the title the section
    // was made with.
    sections.removeIf([&](const std::shared_ptr<KLPropertyNode> &section) { return section->name == shadow; });
    outline.setSections(sections);
    // Removal moves later sections up, so the new indexes count: a section at 2 behind the
    // shadow's is now at 1.
    for (qsizetype section = 0; section < sections.size(); ++section)
        outline.expandItem(section);
    mCheckBox = new QCheckBox(KLInspectorStrings::localized(QStringLiteral("Shadow CheckBox")));
    mCheckBox->setObjectName(QStringLiteral("shadowStateCheckBox"));
    mCheckBox->setStyleSheet(QStringLiteral("QCheckBox { color: rgb(220, 220, 220); padding-left: 16px; }"));
    // The panel is held by reference and must outlive the check box.
    QObject::connect(mCheckBox, &QCheckBox::clicked, mCheckBox, [&panel](bool on) { panel.setShadowState(on); });
    // Goes right below the outline, or first if the layout lacks the outline, since indexOf() then
    // gives -1.
    if (auto *layout = qobject_cast<QBoxLayout *>(root.layout()))
        layout->insertWidget(layout->indexOf(&outline) + 1, mCheckBox);
    update(panel);
}

void KLVideoShadowSwitch::update(const KLShadowPropertiesHandler &panel) const
{
    // Before install() there is nothing to update.
    if (!mCheckBox)
        return;
    const QSignalBlocker blocker(mCheckBox);
    mCheckBox->setChecked(panel.getShadowState());
}

void KLVideoShadowSwitch::setVideoShadow(KLShadowPropertiesHandler &panel)
{
    panel.setShadowColor(platform::Color { 0, 0, 0, 1 });
    panel.setShadowHorizontalOffset(2.0);
    panel.setShadowVericalOffset(-2.0);
    panel.setShadowOpacity(0.6);
    panel.setShadowBlur(3.0);
}
