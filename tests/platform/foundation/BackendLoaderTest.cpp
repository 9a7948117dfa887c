/*
 * Checks how a back-end is picked from an ordered list of candidates, and how the pick becomes an
 * object. The first test runs a table of cases through chooseBackend, using a Session whose
 * candidates note when they are asked, so that both the result and the questions put are compared.
 * The second goes through loadBackend with small factories and reads the outcome from the name of
 * the object made.
 */
#include "platform/foundation/BackendLoader.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::BackendChoice;
using platform::BackendOption;
using platform::chooseBackend;

namespace {

// Back-ends named by the reason each gives (empty: it can serve); records
// which were asked.
struct Session
{
    // Names the candidates by position, so reasons { "", "x" } give backend0, which serves, and
    // backend1, which refuses with "x". The lambdas hold this Session's address, so it has to
    // outlive the list.
    QList<BackendOption> options(const QStringList &reasons)
    {
        QList<BackendOption> options;
        for (qsizetype i = 0; i < reasons.size(); ++i) {
            const QString name = QStringLiteral("backend%1").arg(i);
            options.append({ name, [this, name, reason = reasons.at(i)] {
                                asked.append(name);
                                return reason;
                            } });
        }
        return options;
    }

    // Names in the order asked; a candidate asked twice would appear twice and fail the
    // comparison.
    QStringList asked;
};

// One row of the table. An empty chosen means that the null back-end is expected, and an empty
// overrideName means that no back-end was named.
struct ChoiceCase
{
    const char *description;
    QStringList reasons;
    std::optional<QString> overrideName;
    std::optional<qsizetype> chosen;
    // Fragments that the reason must contain. With none listed, the reason itself must be empty.
    QStringList reasonContains;
    QStringList asked;
};

// Stands before the table because the rows copy it while the globals are initialised in order of
// definition.
const QString kOff = QStringLiteral("not in this session");

const ChoiceCase kChoiceCases[] = {
    { "the first that serves, asking no further", { QString(), QString() }, std::nullopt, 0, {}, { "backend0" } },
    { "a later one, with the refusal before it", { kOff, QString() }, std::nullopt, 1, { "backend0 cannot serve: not in this session" }, { "backend0", "backend1" } },
    { "none serves: the null back-end with every reason", { kOff, QStringLiteral("no daemon") }, std::nullopt, std::nullopt, { "backend0 cannot serve: not in this session", "backend1 cannot serve: no daemon" }, { "backend0", "backend1" } },
    { "no back-ends at all", {}, std::nullopt, std::nullopt, { "there is no back-end" }, {} },
    { "the named one, ahead of one that serves", { QString(), QString() }, QStringLiteral("backend1"), 1, { "PIXMOSA_BACKEND_TESTING asks for it" }, { "backend1" } },
    { "the named one cannot serve: no silent fall-back", { QString(), kOff }, QStringLiteral("backend1"), std::nullopt, { "asks for backend1, which cannot serve: not in this session" }, { "backend1" } },
    { "the null back-end by name", { QString() }, QStringLiteral("null"), std::nullopt, { "PIXMOSA_BACKEND_TESTING asks for no testing back-end" }, {} },
    { "a name nobody answers to", { QString() }, QStringLiteral("x11"), std::nullopt, { "names no testing back-end: x11 (there are backend0, null)" }, {} },
};

} // namespace

TEST(BackendLoader, ChoosesWhatServesThisSessionOrWhatATestNames)
{
    for (const ChoiceCase &c : kChoiceCases) {
        // A fresh Session for each case, so that asked starts empty.
        Session session;
        const BackendChoice choice
            = chooseBackend(QStringLiteral("testing"), session.options(c.reasons), c.overrideName);
        EXPECT_EQ(choice.index, c.chosen) << c.description;
        for (const QString &part : c.reasonContains) {
            EXPECT_TRUE(choice.reason.contains(part)) << c.description << ": " << qPrintable(choice.reason);
        }
        if (c.reasonContains.isEmpty()) {
            EXPECT_TRUE(choice.reason.isEmpty()) << c.description << ": " << qPrintable(choice.reason);
        }
        EXPECT_EQ(session.asked, c.asked) << c.description;
    }
}

TEST(BackendLoader, MakesTheChosenBackEndOrTheNullOneWithItsReason)
{
    struct Service
    {
        virtual ~Service() = default;
        QString name;
    };
    // Gives a factory that labels its object, so the test can tell which factory ran.
    const auto named = [](const char *name) {
        return [name] {
            auto service = std::make_unique<Service>();
            service->name = QString::fromLatin1(name);
            return service;
        };
    };
    // The reason goes into the name, where the caller can read it back.
    const std::function<std::unique_ptr<Service>(const QString &)> makeNull = [](const QString &reason) {
        auto service = std::make_unique<Service>();
        service->name = QStringLiteral("null: ") + reason;
        return service;
    };

    const QList<platform::Backend<Service>> twoBackends = {
        { { QStringLiteral("portal"), [] { return QStringLiteral("no portal"); } }, named("portal") },
        { { QStringLiteral("x11"), [] { return QString(); } }, named("x11") },
    };
    EXPECT_EQ(platform::loadBackend<Service>(QStringLiteral("capture"), twoBackends, makeNull)->name,
              QStringLiteral("x11"));
    // With x11 left out, the only candidate refuses, so makeNull gets the reason.
    EXPECT_EQ(platform::loadBackend<Service>(QStringLiteral("capture"), { twoBackends.first() }, makeNull)->name,
              QStringLiteral("null: portal cannot serve: no portal"));
    EXPECT_EQ(platform::backendOverrideVariable(QStringLiteral("capture")), QStringLiteral("PIXMOSA_BACKEND_CAPTURE"));
}
