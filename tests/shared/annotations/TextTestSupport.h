#pragma once

#include "shared/annotations/KLPropertiesManager.h"
#include "shared/annotations/KLTextAttributes.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/annotations/KLTextbox.h"
#include "shared/undo/KLUndoManager.h"

#include <QStringList>

#include <memory>

namespace texttest {

// The owner of a style record as the record sees it: it notes what it is
// told and hands out its undo manager.
class RecordingOwner : public KLTextAttributesDelegate
{
public:
    void propertyWillChangeForKey(const QString &key) override { willChange.append(key); }
    void propertyDidChangeForKey(const QString &key) override { didChange.append(key); }
    std::shared_ptr<KLUndoManager> getActiveUndoManager() const override { return undoManager; }

    std::shared_ptr<KLUndoManager> undoManager = std::make_shared<KLUndoManager>();
    QStringList willChange;
    QStringList didChange;
};

// A per-tool defaults store holding one text-tool dictionary.
class FixedProperties : public KLPropertiesManager
{
public:
    explicit FixedProperties(QVariantMap text) : mText(std::move(text)) {}
    QVariantMap propertiesForKeyPath(const QString &keyPath) const override
    {
        return keyPath == kDefaultTextProperties ? mText : QVariantMap();
    }
    void saveProperties(const QVariantMap &, const QString &) override {}

private:
    QVariantMap mText;
};

// Installs a defaults store for the life of the test and removes it after.
class InstalledProperties
{
public:
    explicit InstalledProperties(const QVariantMap &text)
    {
        KLPropertiesManager::setSharedPropertiesManager(std::make_shared<FixedProperties>(text));
    }
    ~InstalledProperties() { KLPropertiesManager::setSharedPropertiesManager(nullptr); }
    InstalledProperties(const InstalledProperties &) = delete;
    InstalledProperties &operator=(const InstalledProperties &) = delete;
};

// The text tool's defaults the tests install: the decoration colours and a
// grey shadow.
inline QVariantMap textToolDefaults()
{
    return { { kTextStrokeColorKey, QVariant::fromValue(platform::Color { 0, 0, 1, 1 }) },
             { kTextStrikeColorKey, QVariant::fromValue(platform::Color { 0, 1, 0, 1 }) },
             { kTextUnderLineColorKey, QVariant::fromValue(platform::Color { 1, 0, 0, 1 }) },
             { kTextShadowColorKey, QVariant::fromValue(platform::Color { 0.5, 0.5, 0.5, 1 }) },
             { kTextShadowBlurkey, 3.0 },
             { kTextShadowHorizontalOffsetKey, 2.0 },
             { kTextShadowVerticalOffsetKey, -2.0 },
             { kTextShadowOpacityKey, 0.6 } };
}

// The in-place box as the object sees it: it notes what it is told.
class RecordingBox : public KLTextbox
{
public:
    void setString(const QString &string) override { shown = string; }
    QString string() const override { return shown; }
    void setTextProperties(const QVariantMap &properties) override { textProperties = properties; }
    void setRotation(qreal degrees) override { rotation = degrees; }
    void setDrawVerticalCenterText(bool centred) override { verticallyCentred = centred; }
    void setTextBoxDataSource(KLTextEditing *source) override { dataSource = source; }
    KLTextEditing *textBoxDataSource() const override { return dataSource; }
    void setTextBoxDelegate(KLTextboxDelegate *delegate) override { boxDelegate = delegate; }
    KLTextboxDelegate *textBoxDelegate() const override { return boxDelegate; }
    void setResizable(qint32 mask) override { resizing = mask; }
    qint32 resizingMask() const override { return resizing; }
    void makeFirstResponder() override { ++focusRequests; }
    void update(KLTextEditing *) override { ++updates; }
    void changeFrame(const QRectF &rect) override { frames.append(rect); }
    void changeOrigin(const QPointF &) override {}

    QString shown;
    QVariantMap textProperties;
    qreal rotation = -1;
    bool verticallyCentred = true;
    KLTextEditing *dataSource = nullptr;
    KLTextboxDelegate *boxDelegate = nullptr;
    qint32 resizing = 0;
    int focusRequests = 0;
    int updates = 0;
    QList<QRectF> frames;
};

} // namespace texttest
