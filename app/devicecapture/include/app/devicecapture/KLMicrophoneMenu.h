#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFMenu;
namespace platform {
class View;
}

// The microphone menu of a device-capture session: one item for each sound
// source of the device list, the stored microphone checked (the first item
// when none is stored). Choosing an item calls the handler with its id.
class KLMicrophoneMenu
{
public:
    using Choice = std::function<void(const QString &deviceId)>;

    explicit KLMicrophoneMenu(Choice choice);
    ~KLMicrophoneMenu();

    // An item's title: the device's name, else "Microphone" and its one-based place.
    static QString microphoneTitle(const QString &name, int index);

    // Builds the items anew; whether the stored microphone is among them.
    bool populate(const QString &storedMicrophoneId);
    // Moves the check mark to the item of that id.
    void check(const QString &deviceId);
    QStringList titles() const;
    QString checkedId() const;

    void showForView(platform::View *view, const QPointF &origin);
    void close();
    bool isShown() const;

private:
    Choice mChoice;
    std::unique_ptr<QFMenu> mMenu;
};
