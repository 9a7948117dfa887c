#pragma once

#include <QCheckBox>
#include <QPointer>

class KLPropertyOutlineView;
class KLShadowPropertiesHandler;
class QWidget;

// The shadow of a video annotation's panel: one check box ("kShadowKey")
// under the panel's sections, in place of its "Shadow" section. Video
// annotations start with their own shadow: opaque black, offsets (2, −2),
// opacity 0.6, blur 3.
class KLVideoShadowSwitch
{
public:
    // Takes the "Shadow" section out of the outline and puts the check box
    // under it in the panel's root view.
    void install(KLShadowPropertiesHandler &panel, KLPropertyOutlineView &outline, QWidget &root);
    // Shows the panel's shadow state.
    void update(const KLShadowPropertiesHandler &panel) const;
    QCheckBox *checkBox() const { return mCheckBox; }

    // Gives the panel the shadow of video annotations.
    static void setVideoShadow(KLShadowPropertiesHandler &panel);

private:
    QPointer<QCheckBox> mCheckBox;
};
