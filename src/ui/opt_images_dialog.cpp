/*
 * Shows the day and night images as previews and lets the user choose their files or hand the day
 * image over to the monthly ones. The paths live in the settings, while the monthly box is the
 * page's own state until a store. DrawPreviews reads both and brings the previews, the day decoder
 * and the day button into line, so a load, a click on the box and a file choice all end in it.
 * CheckEntries tests the paths the previews hold and therefore relies on DrawPreviews having run.
 */
#include "ui/opt_images_dialog.h"

#include "platform/system_time.h"
#include "settings/file_locations.h"
#include "settings/vo_settings.h"
#include "ui/browse_for_file.h"
#include "ui/entry_report.h"
#include "ui/file_problem.h"
#include "ui/image_preview_frame.h"
#include "ui/month_preview.h"
#include "ui/text_fit.h"
#include "ui/vendor_link.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kDayBrowseId = 1048;
constexpr int kDayPreviewId = 1049;
constexpr int kNightPreviewId = 1050;
constexpr int kNightBrowseId = 1051;
constexpr int kLinkId = 1052;
constexpr int kNightGroupId = 1067;
constexpr int kMonthlyId = 1075;

// Kept as a constant because KeepLinkClearOfItsLabel finds the label by this text; the table and
// the search must use the same string.
constexpr char kFindMoreText[] = QT_TRANSLATE_NOOP("DialogTemplate", "Find more pictures:");
// Dialog units between "Find more pictures:" and its link, however wide the font's letters.
constexpr int kLinkGapUnits = 3;

constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Images"), 7, 7, 286,
     21},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Day Image "), 7, 35,
     286, 85},
    {kDayPreviewId, ControlKind::BlackFrame, "", 100, 47, 100, 50},
    {kDayBrowseId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "..."), 204, 83, 13,
     14},
    {kMonthlyId, ControlKind::CheckBox,
     QT_TRANSLATE_NOOP("DialogTemplate", "&Automatic Blue Marble 2 (Monthly Images)"), 14, 102, 151,
     10},
    {kNightGroupId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Night Image "), 7,
     129, 286, 71},
    {kNightPreviewId, ControlKind::BlackFrame, "", 100, 141, 100, 50},
    {kNightBrowseId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "..."), 204, 177,
     13, 14},
    {kStaticId, ControlKind::Static, kFindMoreText, 7, 255, 62, 8},
    {kLinkId, ControlKind::Static, "", 72, 255, 129, 8, ControlStyle::Notify},
};

constexpr DialogTemplate kTemplate{146, "", 300, 270, "MS Shell Dlg", 8, kControls};

} // namespace

COptImagesDialog::COptImagesDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "images.htm", parent) {}

const DialogTemplate& COptImagesDialog::PageTemplate() {
    return kTemplate;
}

// The two frames must be CImagePreviewFrame objects, because DrawPreviews and CheckEntries fetch
// them as that type.
QWidget* COptImagesDialog::CreateControl(const DialogControl& control, QWidget* parent) {
    if (control.id == kDayPreviewId || control.id == kNightPreviewId)
        return new CImagePreviewFrame(parent);
    return nullptr;
}

void COptImagesDialog::OnCreated() {
    const std::pair<int, QString> names[] = {
        {kDayBrowseId, tr("Choose the day image")},
        {kNightBrowseId, tr("Choose the night image")},
        {kDayPreviewId, tr("Day image")},
        {kNightPreviewId, tr("Night image")},
    };
    // The name doubles as the tip, as neither the "..." buttons nor the frames carry text that
    // tells day from night.
    for (const auto& [id, name] : names) {
        Control(id)->setAccessibleName(name);
        Control(id)->setToolTip(name);
    }
    Control(kMonthlyId)
        ->setToolTip(tr("Blends the twelve monthly day images for today's date instead of "
                        "showing one day image"));
}

// The order matters: the link gets its text, the texts are fitted, and only then is the link
// moved, so that the move starts from the fitted layout.
void COptImagesDialog::OnFirstShow() {
    MakeVendorLink(Control<QLabel>(kLinkId), QStringLiteral("/link/?link=2001"),
                   tr("Images help page"), QStringLiteral("images.htm"));
    FitTextControls(this);
    KeepLinkClearOfItsLabel();
    connect(Control<QPushButton>(kDayBrowseId), &QPushButton::clicked, this,
            [this] { BrowseForImage(false); });
    connect(Control<QPushButton>(kNightBrowseId), &QPushButton::clicked, this,
            [this] { BrowseForImage(true); });
    // setChecked does not emit clicked, so a load does not draw twice; LoadFromSettings calls
    // DrawPreviews itself.
    connect(Control<QCheckBox>(kMonthlyId), &QCheckBox::clicked, this, [this] { DrawPreviews(); });
}

// Finds the label by its translated text, as its kStaticId is shared with other controls.
void COptImagesDialog::KeepLinkClearOfItsLabel() {
    auto* link = Control<QLabel>(kLinkId);
    for (auto* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->text() != TemplateText(kFindMoreText))
            continue;
        // A horizontal dialog unit is a quarter of the base width. With a base of 8 pixels the gap
        // is 3 * 8 / 4 = 6; a label at 14 that needs 130 pixels gives 150, so a link at 144 moves
        // to 150 and one at 160 stays.
        const int clear =
            label->x() + label->sizeHint().width() + MulDiv(kLinkGapUnits, BaseUnits().x, 4);
        if (link->x() < clear)
            link->move(clear, link->y());
    }
}

void COptImagesDialog::LoadFromSettings() {
    Control<QCheckBox>(kMonthlyId)->setChecked(m_pSettings->GetAutoBM2() == 1);
    DrawPreviews();
}

void COptImagesDialog::StoreToSettings() {
    m_pSettings->SetAutoBM2(Control<QCheckBox>(kMonthlyId)->isChecked() ? 1 : 0);
}

// With the monthly box checked, the day path tested here is this month's file, not the chosen day
// image.
void COptImagesDialog::CheckEntries(CEntryReport& report) {
    const std::pair<int, QString> maps[] = {{kDayPreviewId, tr("Day image")},
                                            {kNightPreviewId, tr("Night image")}};
    for (const auto& [id, name] : maps) {
        auto* preview = Control<CImagePreviewFrame>(id);
        const QString problem = PictureFileProblem(preview->ImagePath());
        if (!problem.isEmpty())
            report.Add(CEntryReport::Kind::Warned, preview, tr("%1: %2").arg(name, problem));
    }
}

void COptImagesDialog::DrawPreviews() {
    const bool monthly = Control<QCheckBox>(kMonthlyId)->isChecked();
    Control<QPushButton>(kDayBrowseId)->setEnabled(!monthly);
    QString day;
    // At 00:30 on 1 June in a zone two hours ahead of UTC it is still May in UTC, so wMonth is 5.
    if (monthly)
        day = GetBM2MonthPath(platform::GetSystemTimeUtc().wMonth);
    else
        m_pSettings->GetImg(day);
    QString night;
    m_pSettings->GetImg2(night);
    // With the monthly images on, the preview blends this month's image with the next one's,
    // as the render does.
    auto* dayPreview = Control<CImagePreviewFrame>(kDayPreviewId);
    // The decoder is set before the path, so that the new path cannot be decoded by the former
    // one. The monthly decoder ignores its path argument and reads the clock at each call; the
    // path still matters to CheckEntries.
    if (monthly)
        dayPreview->Cache().SetDecoder([](const QString&, QSize size) {
            return DecodeMonthBlendPreview(platform::GetSystemTimeUtc(), size);
        });
    else
        dayPreview->Cache().SetDecoder(DecodePreview);
    dayPreview->SetImagePath(day);
    Control<CImagePreviewFrame>(kNightPreviewId)->SetImagePath(night);
}

// Works on a local copy of the path, so a cancelled dialog changes no setting.
void COptImagesDialog::BrowseForImage(bool night) {
    QString path;
    if (night)
        m_pSettings->GetImg2(path);
    else
        m_pSettings->GetImg(path);
    if (!BrowseForFile(this, path, kImageFilesFilter))
        return;
    if (night)
        m_pSettings->SetImg2(path);
    else
        m_pSettings->SetImg(path);
    // The path must be in the settings by now, as DrawPreviews reads it from there. NoteEdited
    // reports a change that no check box or edit on the page shows.
    DrawPreviews();
    NoteEdited();
}
