// Hyperlink labels: how they look and what a click opens.

#include "ui/hyperlink_label.h"
#include "ui/ui_test_app.h"
#include "ui/url_catcher.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(HyperlinkLabel, EightPointsAtTheScreensResolution) {
    EXPECT_EQ(HyperlinkPixelSize(96), 11);
    EXPECT_EQ(HyperlinkPixelSize(120), 13);
    EXPECT_EQ(HyperlinkPixelSize(144), 16);
}

TEST(HyperlinkLabel, LooksLikeALinkAndOpensItsTextOnAClick) {
    testsupport::EnsureWidgetApplication();
    testsupport::UrlCatcher catcher({"http", "https"});
    QLabel label(QStringLiteral("http://127.0.0.1:8080/link/?link=2001"));
    label.resize(200, 20);
    ASSERT_TRUE(SubclassHyperlink(&label));
    EXPECT_FALSE(SubclassHyperlink(&label)) << "once per label";
    EXPECT_FALSE(SubclassHyperlink(nullptr));
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.font().pixelSize(), HyperlinkPixelSize(label.logicalDpiY()));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_TRUE(catcher.opened.isEmpty()) << "only the left button";
    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl("http://127.0.0.1:8080/link/?link=2001"));
}

TEST(HyperlinkLabel, OnlyWebAddressesAreOpened) {
    testsupport::EnsureWidgetApplication();
    testsupport::UrlCatcher catcher({"http", "https", "file", "ftp", "mailto"});
    for (const char* refused : {"", "file:///etc/passwd", "ftp://example.org/", "mailto:a@b.c",
                                "/usr/bin/xterm", "http://", "not an address"})
        EXPECT_FALSE(OpenWebAddress(QString::fromUtf8(refused))) << refused;
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(OpenWebAddress("https://example.org/a?b=c"));
    EXPECT_TRUE(OpenWebAddress("HTTP://example.org"));
    EXPECT_EQ(catcher.opened.size(), 2);
}

} // namespace
