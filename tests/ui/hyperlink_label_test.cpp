// Hyperlink labels: how they look and what a click opens.

#include "ui/hyperlink_label.h"
#include "ui/ui_test_app.h"
#include "ui/url_catcher.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(HyperlinkLabel, LooksLikeALinkAndOpensItsTextOnAClick) {
    testsupport::EnsureWidgetApplication();
    // The catcher is in place before any click, so that opened addresses are recorded in its list.
    testsupport::UrlCatcher catcher({"http", "https"});
    QLabel label(QStringLiteral("http://127.0.0.1:8080/link/?link=2001"));
    label.resize(200, 20);
    ASSERT_TRUE(SubclassHyperlink(&label));
    // The second call must change nothing: a label hooked up twice could open its address twice,
    // and the count after the left click would not be 1.
    EXPECT_FALSE(SubclassHyperlink(&label)) << "once per label";
    EXPECT_FALSE(SubclassHyperlink(nullptr));
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));

    // The right click comes first, while the list is still empty, so the single entry checked
    // later can only come from the left click.
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_TRUE(catcher.opened.isEmpty()) << "only the left button";
    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl("http://127.0.0.1:8080/link/?link=2001"));
}

// A dark theme and a large desktop font: the link is drawn in the theme's link colour at the
// size of the text around it, not in a fixed small blue.
TEST(HyperlinkLabel, TakesTheThemesLinkColourAndTheDialogsFontSize) {
    testsupport::EnsureWidgetApplication();
    QWidget dialog;
    QPalette dark = dialog.palette();
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Link, QColor(120, 200, 255));
    // Palette and font are set on the parent alone. The labels inherit them, which is how the test
    // sees whether the link follows its dialog.
    dialog.setPalette(dark);
    QFont large = dialog.font();
    large.setPointSize(13);
    dialog.setFont(large);
    QLabel plain(QStringLiteral("Find more pictures:"), &dialog);
    QLabel label(QStringLiteral("http://vendor.example/"), &dialog);
    plain.setGeometry(0, 0, 300, 40);
    label.setGeometry(0, 40, 300, 40);
    ASSERT_TRUE(SubclassHyperlink(&label));
    // Underlining the link must leave the inherited size of 13 points alone.
    EXPECT_EQ(label.font().pointSizeF(), 13);
    EXPECT_TRUE(label.font().underline());
    dialog.resize(300, 80);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // As drawn: link-coloured pixels, and letters as tall as the plain label's.
    const auto inkRows = [](const QImage& image, const QColor& colour, int* found) {
        // With no matching pixel these starting values give a negative result, -41 for an image 40
        // rows high, which the pixel counts below guard against.
        int top = image.height(), bottom = -1;
        *found = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The three channel differences are added up, and less than 40 in all counts as a
                // match, which lets slightly blended edge pixels through. The plain text's colour
                // is 110 + 30 + 25 = 165 away from the link's, so the two are not confused.
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    40) {
                    ++*found;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return bottom - top;
    };
    int linkPixels = 0, plainPixels = 0;
    const QImage linkImage = label.grab().toImage();
    const QImage plainImage = plain.grab().toImage();
    const int linkHeight = inkRows(linkImage, QColor(120, 200, 255), &linkPixels);
    EXPECT_GT(linkPixels, 50) << "drawn in the palette's link colour";
    const int plainHeight = inkRows(plainImage, QColor(230, 230, 230), &plainPixels);
    // This has to stop the test, because without matching pixels plainHeight would be negative and
    // the comparison after it would prove nothing.
    ASSERT_GT(plainPixels, 50);
    // Two rows of slack allow for the different letters in the two texts.
    EXPECT_GE(linkHeight, plainHeight - 2) << "as large as the text beside it";
}

TEST(HyperlinkLabel, OnlyWebAddressesAreOpened) {
    testsupport::EnsureWidgetApplication();
    // The catcher also covers the schemes that must be refused, so an address opened by mistake
    // would show up in its list as well as in the return value.
    testsupport::UrlCatcher catcher({"http", "https", "file", "ftp", "mailto"});
    for (const char* refused : {"", "file:///etc/passwd", "ftp://example.org/", "mailto:a@b.c",
                                "/usr/bin/xterm", "http://", "not an address"})
        EXPECT_FALSE(OpenWebAddress(QString::fromUtf8(refused))) << refused;
    EXPECT_TRUE(catcher.opened.isEmpty());
    EXPECT_TRUE(OpenWebAddress("https://example.org/a?b=c"));
    // The scheme is accepted in capitals as well.
    EXPECT_TRUE(OpenWebAddress("HTTP://example.org"));
    EXPECT_EQ(catcher.opened.size(), 2);
}

} // namespace
