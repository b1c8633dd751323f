// Choosing a text layer's font: the size rule both ways and the dialog itself.

#include "ui/font_choice.h"
#include "ui/modal_answer.h"
#include "ui/ui_test_app.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(FontChoice, HeightIsThePointSizeAtTheScreensResolution) {
    struct Case {
        uint32_t points;
        int dotsPerInch, height;
    } cases[] = {
        {8, 96, -11},  {8, 120, -13}, {10, 96, -13}, {9, 96, -12},
        {72, 96, -96}, {0, 96, 0},    {1, 144, -2}, // 2.0
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogFontHeight(c.points, c.dotsPerInch), c.height)
            << c.points << " pt at " << c.dotsPerInch;
    EXPECT_LT(LogFontHeight(0xFFFFFFFFu, 96), 0) << "a huge size stays a size";
}

TEST(FontChoice, TheDialogStartsFromTheStoredFont) {
    testsupport::EnsureWidgetApplication();
    const QFont bold = FontDialogStart({"DejaVu Sans", 8, 1, 0}, 96);
    EXPECT_EQ(bold.family(), "DejaVu Sans");
    EXPECT_EQ(bold.pixelSize(), 11);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_FALSE(bold.italic());

    // Only 1 is bold; any italic flag but 0 is italic.
    const QFont other = FontDialogStart({"DejaVu Sans", 10, 2, 5}, 120);
    EXPECT_EQ(other.pixelSize(), 17);
    EXPECT_EQ(other.weight(), QFont::Normal);
    EXPECT_TRUE(other.italic());

    const QString longFace(40, u'x');
    EXPECT_EQ(FontDialogStart({longFace, 8, 0, 0}, 96).family(), QString(31, u'x'));
}

TEST(FontChoice, TheChosenFontStoresWholePointsAndBoldOnlyAt700) {
    testsupport::EnsureWidgetApplication();
    struct Case {
        double points;
        int weight;
        bool italic;
        uint32_t storedPoints;
        Bool32 bold, storedItalic;
    } cases[] = {
        {10, 400, false, 10, 0, 0}, {8.5, 400, false, 8, 0, 0}, {9.5, 700, false, 9, 1, 0},
        {12, 600, false, 12, 0, 0}, {12, 900, true, 12, 0, 1},  {0.5, 400, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSizeF(c.points);
        font.setWeight(QFont::Weight(c.weight));
        font.setItalic(c.italic);
        const LayerFont stored = LayerFontFromChoice(font, 96);
        EXPECT_EQ(stored.face, "DejaVu Serif");
        EXPECT_EQ(stored.points, c.storedPoints) << c.points;
        EXPECT_EQ(stored.bold, c.bold) << c.weight;
        EXPECT_EQ(stored.italic, c.storedItalic);
    }
    // A font measured in pixels: 11 px at 96 dpi is 8.25 points.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(11);
    EXPECT_EQ(LayerFontFromChoice(pixels, 96).points, 8u);
}

TEST(FontChoice, OkStoresTheChoiceAndCancelChangesNothing) {
    testsupport::EnsureWidgetApplication();
    QWidget parent;
    parent.show();
    LayerFont font{"DejaVu Sans", 8, 1, 0};

    bool effectsShown = true;
    int sampleHeight = -1; // beyond what the sample asks for
    int startPoints = 0, startWeight = 0;
    testsupport::AnswerModal<QFontDialog>([&](QFontDialog* dialog) {
        startPoints = dialog->currentFont().pointSize();
        startWeight = dialog->currentFont().weight();
        effectsShown = false;
        for (auto* box : dialog->findChildren<QGroupBox*>()) {
            effectsShown |= box->isVisible() && box->title().contains("Effects");
            for (auto* sample : box->findChildren<QLineEdit*>())
                sampleHeight = sample->height() - sample->sizeHint().height();
        }
        dialog->setCurrentFont(QFontDatabase::font("DejaVu Sans", "Oblique", 12));
        dialog->accept();
    });
    ASSERT_TRUE(ChooseLayerFont(&parent, font));
    EXPECT_EQ(startPoints, 8) << "11 px at " << parent.logicalDpiY() << " dpi";
    EXPECT_EQ(startWeight, QFont::Bold);
    EXPECT_FALSE(effectsShown);
    EXPECT_GE(sampleHeight, 0) << "the sample keeps its room";
    EXPECT_EQ(font.face, "DejaVu Sans");
    EXPECT_EQ(font.points, 12u);
    EXPECT_EQ(font.bold, 0);
    EXPECT_EQ(font.italic, 1);

    testsupport::AnswerModal<QFontDialog>([](QFontDialog* dialog) {
        dialog->setCurrentFont(QFontDatabase::font("DejaVu Serif", "Bold", 20));
        dialog->reject();
    });
    EXPECT_FALSE(ChooseLayerFont(&parent, font));
    EXPECT_EQ(font.face, "DejaVu Sans");
    EXPECT_EQ(font.points, 12u);
    EXPECT_EQ(font.bold, 0);
}

} // namespace
