// The Images page: the monthly switch loaded on show and stored on hide, the day and night
// previews, the "..." buttons that set the image paths at once, and the link.

#include "platform/system_time.h"
#include "render/bm2_transform.h"
#include "ui/application_font.h"
#include "ui/image_preview_frame.h"
#include "ui/opt_images_dialog.h"

#include "support/program_folder_override.h"
#include "support/scoped_env.h"
#include "ui/file_dialog_choice.h"
#include "ui/modal_dialog.h"
#include "ui/page_fixture.h"
#include "ui/preview_ready.h"
#include "ui/url_catcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using ImagesPage = testsupport::PageOnWindow<COptImagesDialog>;

constexpr int kDayBrowse = 1048, kDayPreview = 1049, kNightPreview = 1050, kNightBrowse = 1051,
              kLink = 1052, kMonthly = 1075;

// Colours survive JPEG within a few steps.
bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

// The middle of what `preview` shows once the picture of its file is in.
QColor Centre(QWidget* preview) {
    auto* frame = qobject_cast<CImagePreviewFrame*>(preview);
    EXPECT_TRUE(frame && testsupport::PreviewsShown({frame})) << "the picture never came";
    const QImage shown = preview->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

// A program folder with this month's monthly image green and every other month's white, a
// red day image and a blue night image.
struct Pictures {
    Pictures() {
        QDir(dir.path()).mkpath("bm2");
        const int month = QDateTime::currentDateTimeUtc().date().month();
        for (int m = 1; m <= 12; ++m) {
            QImage image(64, 32, QImage::Format_RGB32);
            image.fill(m == month ? Qt::green : Qt::white);
            EXPECT_TRUE(image.save(dir.filePath(QString::asprintf("bm2/%02d.jpg", m)), "JPG"));
        }
        Save(day, Qt::red);
        Save(night, Qt::blue);
    }
    static void Save(const QString& path, QColor color) {
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(path));
    }
    QTemporaryDir dir;
    QString day = dir.filePath("day.png");
    QString night = dir.filePath("night.png");
    testsupport::ScopedProgramFolder folder{dir.path()};
};

TEST(ImagesPage, TheMonthlyBoxIsLoadedOnShowAndStoredOnHide) {
    ImagesPage p;
    p.settings.SetAutoBM2(1);
    p.page.show();
    auto* monthly = p.Control<QCheckBox>(kMonthly);
    auto* dayBrowse = p.Control<QPushButton>(kDayBrowse);
    EXPECT_TRUE(monthly->isChecked());
    EXPECT_FALSE(dayBrowse->isEnabled()) << "the monthly image has no file to choose";

    QTest::mouseClick(monthly, Qt::LeftButton);
    EXPECT_FALSE(monthly->isChecked());
    EXPECT_TRUE(dayBrowse->isEnabled());
    EXPECT_EQ(p.settings.GetAutoBM2(), 1) << "the box reaches the settings only at a store";
    p.page.hide();
    EXPECT_EQ(p.settings.GetAutoBM2(), 0);

    // Only 1 is on.
    for (Bool32 stored : {1, 2, 0}) {
        p.settings.SetAutoBM2(stored);
        p.page.show();
        EXPECT_EQ(monthly->isChecked(), stored == 1) << stored;
        EXPECT_EQ(dayBrowse->isEnabled(), stored != 1) << stored;
        p.page.hide();
        EXPECT_EQ(p.settings.GetAutoBM2(), stored == 1 ? 1 : 0);
    }
}

TEST(ImagesPage, TheDayPreviewShowsThisMonthsImageWhileTheBoxIsChecked) {
    Pictures pictures;
    ImagesPage p;
    p.settings.SetImg(pictures.day);
    p.settings.SetImg2(pictures.night);
    p.settings.SetAutoBM2(1);
    p.page.show();
    // This month's green blended with next month's white, as far as the month has come, as the
    // render blends them.
    const int opacity = render::Bm2Opacity(render::Bm2BlendWeight(platform::GetSystemTimeUtc()));
    const QColor blended(opacity, 255, opacity);
    EXPECT_TRUE(Near(Centre(p.Control(kDayPreview)), blended));
    EXPECT_TRUE(Near(Centre(p.Control(kNightPreview)), Qt::blue));

    QTest::mouseClick(p.Control(kMonthly), Qt::LeftButton);
    EXPECT_TRUE(Near(Centre(p.Control(kDayPreview)), Qt::red)) << "before anything is stored";
    QTest::mouseClick(p.Control(kMonthly), Qt::LeftButton);
    EXPECT_TRUE(Near(Centre(p.Control(kDayPreview)), blended));

    // A night image that cannot be loaded turns its preview black and says why; the day one is
    // untouched.
    p.settings.SetImg2(pictures.dir.filePath("missing.jpg"));
    p.page.hide();
    p.page.show();
    auto* night = p.Control<CImagePreviewFrame>(kNightPreview);
    ASSERT_TRUE(testsupport::PreviewsShown({night}));
    EXPECT_TRUE(night->Problem().contains("There is no file")) << night->Problem().toStdString();
    EXPECT_TRUE(Near(Centre(p.Control(kDayPreview)), blended));
}

TEST(ImagesPage, ChoosingAnImageSetsItsPathAtOnce) {
    Pictures pictures;
    ImagesPage p;
    p.settings.SetImg(pictures.day);
    p.settings.SetImg2(pictures.night);
    p.settings.SetAutoBM2(0);
    p.page.show();
    const QString chosen = pictures.dir.filePath("chosen.png");
    Pictures::Save(chosen, Qt::yellow);

    QStringList filters;
    testsupport::WhenDialogOpens<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        testsupport::OpenExistingFile(dialog, chosen);
    });
    QTest::mouseClick(p.Control(kNightBrowse), Qt::LeftButton);
    QString night;
    p.settings.GetImg2(night);
    EXPECT_EQ(night, chosen) << "written when the dialog closes, before any store";
    EXPECT_TRUE(Near(Centre(p.Control(kNightPreview)), Qt::yellow));
    EXPECT_EQ(filters, QStringList({"Images (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)",
                                    "All Files (*)"}));

    // A cancelled dialog changes nothing.
    testsupport::WhenDialogOpens<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(p.Control(kDayBrowse), Qt::LeftButton);
    QString day;
    p.settings.GetImg(day);
    EXPECT_EQ(day, pictures.day);
    EXPECT_TRUE(Near(Centre(p.Control(kDayPreview)), Qt::red));
}

// With a large desktop font "Find more pictures:" still ends a few pixels before its link.
TEST(ImagesPage, TheLinkKeepsClearOfItsLabelAtALargeFont) {
    testsupport::EnsureWidgetApplication();
    const testsupport::ApplicationFontSize large(13);
    {
        ImagesPage p;
        p.page.show();
        auto* link = p.Control<QLabel>(kLink);
        QLabel* label = nullptr;
        for (auto* child : p.page.findChildren<QLabel*>())
            if (child->text() == QStringLiteral("Find more pictures:"))
                label = child;
        ASSERT_NE(label, nullptr);
        const int textEnd = label->x() + label->sizeHint().width();
        EXPECT_GE(link->x() - textEnd, 4) << "a gap between the label's text and the link";
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the label's text is whole";
    }
}

// A vendor web site gets its picture page; the built-in loopback address has none, so the
// link reads and opens the Images help page instead of an address that looks broken.
TEST(ImagesPage, TheLinkLeadsToMorePictures) {
    struct Case {
        std::optional<QByteArray> vendor;
        QString shown;
        QString opened; // the end of what a click opens
    } cases[] = {
        {std::nullopt, QStringLiteral("Images help page"), QStringLiteral("/help/images.htm")},
        {QByteArray("http://localhost:8080"), QStringLiteral("Images help page"),
         QStringLiteral("/help/images.htm")},
        {QByteArray("https://vendor.example"),
         QStringLiteral("https://vendor.example/link/?link=2001"),
         QStringLiteral("https://vendor.example/link/?link=2001")},
    };
    testsupport::ScopedProgramFolder folder(QStringLiteral(BUILD_PROGRAM_DIR));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        testsupport::ScopedEnv vendor("VANTREL_ORBILUNE_VENDOR_URL", c.vendor);
        testsupport::UrlCatcher catcher({"http", "https", "file"});
        ImagesPage p;
        p.page.show();
        auto* link = p.Control<QLabel>(kLink);
        EXPECT_EQ(link->text(), c.shown);
        EXPECT_TRUE(link->font().underline()) << "made a hyperlink";
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_EQ(catcher.opened.size(), 1);
        EXPECT_TRUE(catcher.opened[0].toString().endsWith(c.opened))
            << catcher.opened[0].toString().toStdString();
    }
}

} // namespace
