#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Sets environment variables for as long as it lives and puts the previous
// values back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment()
    {
        for (auto it = mSaved.crbegin(); it != mSaved.crend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    void set(const QByteArray &name, const QByteArray &value)
    {
        mSaved.append({ name, qgetenv(name.constData()) });
        qputenv(name.constData(), value);
    }

private:
    QList<QPair<QByteArray, QByteArray>> mSaved;
};
