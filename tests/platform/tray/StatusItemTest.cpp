/*
 * Checks that StatusItem::make picks the tray icon by default and the null item when the
 * environment asks for it, and that the null item's error names the variable.
 */
#include "platform/tray/ui/NullStatusItem.h"
#include "platform/tray/ui/QtStatusItem.h"

#include <gtest/gtest.h>

using platform::StatusItem;

TEST(StatusItem, AWidgetApplicationGetsTheTrayIconElseTheNullItemSaysWhy)
{
    EXPECT_EQ(StatusItem::make()->name(), platform::QtStatusItem().name());

    // Set only after the first make(), which has to choose without it; the second call sees the
    // new value.
    qputenv("PIXMOSA_BACKEND_TRAY", "null");
    const std::unique_ptr<StatusItem> item = StatusItem::make();
    EXPECT_EQ(item->name(), platform::NullStatusItem(QString()).name());
    const platform::Error shown = item->show();
    EXPECT_EQ(shown.domain(), platform::kStatusItemErrorDomain);
    EXPECT_EQ(shown.code(), platform::kStatusItemUnavailable);
    EXPECT_TRUE(shown.localizedDescription().contains(QStringLiteral("PIXMOSA_BACKEND_TRAY")))
        << qPrintable(shown.localizedDescription());
    EXPECT_TRUE(item->geometry().isEmpty());
    EXPECT_FALSE(item->hasHost()) << "nothing shows it";
}
