// What text typed in the browser's address field loads: an address, completed
// where it lacks a scheme, or a query of the chosen search engine; and the
// escaping of the address before it becomes a URL.
#include "app/webcapture/KLBrowserAddress.h"
#include "app/webcapture/KLURLEncoder.h"
#include "app/webcapture/KLURLValidator.h"

#include <gtest/gtest.h>

namespace {

struct Typed
{
    const char *text;
    qint32 engine;
    const char *loaded;
};

const Typed kTyped[] = {
    { "a.b", 0, "http://a.b" },
    { "www.example", 0, "http://www.example" },
    { "localhost", 0, "https://www.google.com/search?q=localhost&ie=UTF-8&oe=UTF-8" },
    // A plain "http://" address is never searched for, dot or not.
    { "http://localhost", 0, "http://localhost" },
    { "http://127.0.0.1:8080/x", 0, "http://127.0.0.1:8080/x" },
    // A host and its port, without a scheme.
    { "127.0.0.1:8060/page.html", 0, "http://127.0.0.1:8060/page.html" },
    { "localhost:8060", 0, "http://localhost:8060" },
    { "a.b:8080?q=1", 0, "http://a.b:8080?q=1" },
    { "mailto:someone@a.b", 0, "mailto:someone@a.b" },
    { "http:a.b", 0, "http://a.b" },
    { "http:/a.b", 0, "http://a.b" },
    { "HTTP://a.b", 0, "HTTP://a.b" },
    { "http:a.b:8080/x", 0, "http://a.b:8080/x" },
    { "ftp://host", 0, "ftp://host" },
    { "https://host", 0, "https://host" },
    { "two words", 0, "https://www.google.com/search?q=two+words&ie=UTF-8&oe=UTF-8" },
    { "two words", 1, "https://search.yahoo.com/search?p=two+words&ie=UTF-8&fr=moz35" },
    { "two words", 2, "https://www.bing.com/search?q=two+words&form=MOZSBR&pc=MOZI" },
    // An engine index out of range searches with the first engine.
    { "words", 7, "https://www.google.com/search?q=words&ie=UTF-8&oe=UTF-8" },
    // The search text is a form value: "#" and "&" are part of it.
    { "C#", 0, "https://www.google.com/search?q=C%23&ie=UTF-8&oe=UTF-8" },
    { "salt & pepper", 0, "https://www.google.com/search?q=salt+%26+pepper&ie=UTF-8&oe=UTF-8" },
};

TEST(KLBrowserAddress, TypedTextLoadsItsAddressOrItsQuery)
{
    for (const Typed &typed : kTyped)
        EXPECT_EQ(KLBrowserAddress::addressForText(QString::fromUtf8(typed.text), typed.engine), QString::fromUtf8(typed.loaded))
            << typed.text << " with engine " << typed.engine;
}

TEST(KLBrowserAddress, TheSearchQueriesGoOutOverHttps)
{
    for (qint32 engine : { 0, 1, 2 })
        EXPECT_TRUE(KLBrowserAddress::activeQueryFormat(engine).startsWith(QStringLiteral("https://"))) << engine;
}

TEST(KLURLValidator, AnAddressIsTextThePatternFindsOrAPlainHttpAddress)
{
    const QPair<const char *, bool> cases[] = {
        { "a.b", true },
        { "xwww.", true },
        { "https://x", true },
        { "FTP://x", true },
        { "http://x", true },
        { "localhost", false },
        { "a.", false },
        { ".b", false },
        { "two words", false },
        { "", false },
    };
    for (const auto &[text, isAddress] : cases)
        EXPECT_EQ(KLURLValidator::isValidURL(QString::fromUtf8(text)), isAddress) << text;
}

TEST(KLURLEncoder, OnlyWhatAURLMayNotHoldIsEscaped)
{
    const QPair<const char *, const char *> cases[] = {
        { "http://a.b/x y", "http://a.b/x%20y" },
        { "http://a.b/page#part", "http://a.b/page#part" },
        { "-_.!~*'();/?:@&=+$,", "-_.!~*'();/?:@&=+$," },
        { "\"<>{}|\\^[]`", "%22%3C%3E%7B%7D%7C%5C%5E%5B%5D%60" },
        { "http://a.b/\xc3\xa9", "http://a.b/%C3%A9" },
        { "tab\there", "tab%09here" },
        // A lone percent sign is escaped; an escape already made is not
        // escaped again (a search query arrives escaped).
        { "100%", "100%25" },
        { "q=C%23", "q=C%23" },
        { "%zz", "%25zz" },
    };
    for (const auto &[address, escaped] : cases)
        EXPECT_EQ(KLURLEncoder::percentEscaped(QString::fromUtf8(address)), QString::fromUtf8(escaped)) << address;
}

TEST(KLURLEncoder, TheURLOfAnEscapedAddressKeepsItsFragment)
{
    const QUrl url = KLURLEncoder::URLWithUTF8String(QStringLiteral("http://a.b/x y#part two"));
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.path(), QStringLiteral("/x y"));
    EXPECT_EQ(url.fragment(), QStringLiteral("part two"));
    EXPECT_TRUE(KLURLEncoder::URLWithUTF8String(QString()).isEmpty());
}

} // namespace
