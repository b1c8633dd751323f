// The screen saver's configuration dialog, on the widget tests' Xvfb.

#include "screensaver/saver_config_dlg.h"
#include "support/program_folder_override.h"
#include "ui/dialog_builder.h"
#include "ui/ui_test_app.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(SaverConfigDlg, TellsWhereTheSettingsAreAndClosesWithOkEnterOrEscape) {
    testsupport::EnsureWidgetApplication();
    // The application icon lies in the program folder, as beside the installed program.
    const testsupport::ScopedProgramFolder folder(QStringLiteral(BUILD_PROGRAM_DIR));
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space};
    // Each key closes the dialog it is sent to, so every round builds a new one.
    for (const Qt::Key key : keys) {
        CSaverConfigDlg dialog;
        EXPECT_EQ(dialog.windowTitle(), "Vantrel Orbilune Screensaver");
        QStringList texts;
        int icons = 0;
        for (auto* label : dialog.findChildren<QLabel*>()) {
            texts << label->text();
            // Adds 1 for a label that holds a picture, so the total below shows that exactly one
            // does.
            icons += !label->pixmap().isNull();
        }
        EXPECT_EQ(icons, 1) << "the application icon";
        EXPECT_TRUE(texts.contains(
            "Run Vantrel Orbilune Settings to configure your desktop wallpaper. This screensaver "
            "will display the current image from Vantrel Orbilune."));
        auto* ok = FindControl<QPushButton>(&dialog, 1);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        const DialogBaseUnits base = BaseUnitsOf(dialog.font());
        // The expected size is worked out from the dialog's own font, so the check holds whichever
        // font the machine supplies.
        EXPECT_EQ(dialog.size(), DialogSizeToPixels(QSize(262, 60), base));
        // The whole text fits beside the icon, above the button.
        for (auto* label : dialog.findChildren<QLabel*>()) {
            // The icon's label has no text to measure.
            if (!label->text().isEmpty()) {
                // The height the text needs when wrapped at the label's present width; if it were
                // more than the label's height, the last lines would be cut off.
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            }
        }

        dialog.show();
        // The dialog has to be on screen before the key is sent, otherwise the visibility check
        // below would pass without the key having done anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (key == Qt::Key_Return) {
            // QPixmap::save does not create missing folders. One round is enough for the picture,
            // as the dialog looks the same in each.
            QDir().mkpath(SCREENSHOT_DIR);
            dialog.grab().save(QStringLiteral(SCREENSHOT_DIR "/saver-config.png"));
        }
        // Space presses the button that has the focus.
        QTest::keyClick(key == Qt::Key_Space ? static_cast<QWidget*>(ok) : &dialog, key);
        EXPECT_FALSE(dialog.isVisible());
        // Return and Space both go through OK and accept; Escape alone rejects.
        EXPECT_EQ(dialog.result(), key == Qt::Key_Escape ? QDialog::Rejected : QDialog::Accepted);
    }
}

} // namespace
