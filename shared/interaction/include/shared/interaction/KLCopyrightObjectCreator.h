#pragma once

#include "shared/interaction/KLBaseCreator.h"

class KLCopyrightTextCreator;

// The video editor's copyright tool ("826"). Running its action adds the
// default notice, the product name in the bottom-right corner of the frame,
// when the movie has no copyright annotation yet; a click then makes a
// further copyright text as the text tool makes texts. Every event goes
// through the base creator's handling and then to the text creator.
class KLCopyrightObjectCreator : public KLBaseCreator
{
public:
    static constexpr quint64 kTextCopyright = 1;
    // The notice's text, its size relative to the frame and its distance from the edges.
    static inline const QString kDefaultText = QStringLiteral("Pixmosa");
    static constexpr float kFontSizeRatio = 0.05f;
    static constexpr double kEdgeDistance = 20.0;

    // Only the text kind exists, whatever the panel offers.
    quint64 copyrightToolType() const { return kTextCopyright; }
    bool supportsEvent() const { return copyrightToolType() == kTextCopyright; }
    const std::shared_ptr<KLCopyrightTextCreator> &textCreator() const { return mTextCreator; }
    std::shared_ptr<KLBaseEventHandler> creationEventHandler() const;

    // A new text creator; then, after the current event, the default notice
    // unless the active movie has a copyright annotation.
    void executeAction() override;
    void createActiveCopyrightObjectCreator();
    void createDefaultCopyrightObject() { createDefaultCopyrightTextObject(); }
    void createDefaultCopyrightTextObject();
    // The font size of the notice on a frame of the size.
    static double defaultFontSize(const QSizeF &frame);

    std::optional<QCursor> cursor() const override;
    QRectF activeCursorRectangle() const override;
    void mouseDown(const platform::Event &event) override;
    void mouseDragged(const platform::Event &event) override;
    void mouseUp(const platform::Event &event) override;
    void mouseMoved(const platform::Event &event) override;
    void keyDown(const platform::Event &event) override;
    void keyUp(const platform::Event &event) override;
    void flagsChanged(const platform::Event &event) override;
    void scrollWheel(const platform::Event &event) override;
    void mouseEntered(const platform::Event &event) override;
    void mouseExited(const platform::Event &event) override;
    void rightMouseDown(const platform::Event &event) override;
    void rightMouseUp(const platform::Event &event) override;
    void rightMouseDragged(const platform::Event &event) override;
    void otherMouseDown(const platform::Event &event) override;
    void otherMouseUp(const platform::Event &event) override;
    void otherMouseDragged(const platform::Event &event) override;

private:
    bool movieHasCopyright() const;

    std::shared_ptr<KLCopyrightTextCreator> mTextCreator;
};
