#pragma once

#include "shared/appservices/KLQueueableAlertProtocol.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

// An alert as an object: its texts and buttons, an optional window to attach
// it to as a sheet, and a completion handler told the index of the button
// that ended it. Subclasses show it (KLDefaultAlert); the base shows nothing.
// Alert objects go through the alert queue (KLAlertQueue).
class KLAbstractAlert : public KLQueueableAlertProtocol
{
public:
    using CompletionHandler = std::function<void(qint64 activatedButtonIndex)>;

    // Keys of the main bundle's string table; a key without an entry stands
    // for itself. Absent button keys leave the button titles absent.
    struct LocalizationKeys
    {
        QString titleKey;
        QString messageKey;
        std::optional<QStringList> buttonTitleKeys;
        std::optional<QStringList> alternateButtonTitleKeys;
    };

    KLAbstractAlert() = default;
    // The texts as they stand.
    KLAbstractAlert(const QString &title, const QString &message, const std::optional<QStringList> &buttonTitles,
                    const std::optional<QStringList> &alternateButtonTitles);
    // The texts looked up by key.
    explicit KLAbstractAlert(const LocalizationKeys &keys);

    QString title() const { return mTitle; }
    void setTitle(const QString &title) { mTitle = title; }
    QString message() const { return mMessage; }
    void setMessage(const QString &message) { mMessage = message; }
    // The first is the default button.
    std::optional<QStringList> buttonTitles() const { return mButtonTitles; }
    void setButtonTitles(const std::optional<QStringList> &titles) { mButtonTitles = titles; }
    // Kept for subclasses; the default alert does not show them.
    std::optional<QStringList> alternatButtonTitles() const { return mAlternatButtonTitles; }
    void setAlternatButtonTitles(const std::optional<QStringList> &titles) { mAlternatButtonTitles = titles; }
    // The window the alert is a sheet of; none, or one that has gone, shows
    // it modal for the whole program.
    QWidget *baseWindow() const { return mBaseWindow; }
    void setBaseWindow(QWidget *window) { mBaseWindow = window; }
    const CompletionHandler &completionHandler() const { return mCompletionHandler; }
    void setCompletionHandler(CompletionHandler handler) { mCompletionHandler = std::move(handler); }

    // Whether there are a title, a message and a button: an alert without one
    // of them is a mistake of the caller's, reported ("Alert requires a valid
    // title", "Alert requires a valid descriptive message", "Alert requires a
    // button") and fatal in debug builds.
    bool validateAlertComponents() const;

    void showAlert() override {}
    // Its title and message.
    QString sameness() const override { return mTitle + QLatin1Char('\n') + mMessage; }

private:
    QString mTitle;
    QString mMessage;
    std::optional<QStringList> mButtonTitles;
    std::optional<QStringList> mAlternatButtonTitles;
    QPointer<QWidget> mBaseWindow;
    CompletionHandler mCompletionHandler;
};
