/*
 * Edits the map's overlay layers, their files, colors and fonts, and the lights of the sky. Rows
 * of kLayers and kFonts tie control ids to CVOSettings members, and shared loops load, store,
 * enable and check through them. Boxes, paths and the moonlight wait for StoreToSettings, whereas
 * a picked color or font is written at once, then shown on its button and noted as an edit.
 * LayerFileProblem is the one test of a layer's file; its answer feeds both the marks on the edits
 * and the entry report.
 */
#include "ui/opt_layers_dialog.h"

#include "settings/vo_settings.h"
#include "ui/browse_for_file.h"
#include "ui/color_choice.h"
#include "ui/entry_report.h"
#include "ui/file_problem.h"
#include "ui/font_choice.h"
#include "ui/text_fit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr int kSkyGroupId = 1070, kMoonId = 1071, kSunPointId = 1072, kAuroraId = 1073,
              kMoonlightId = 1074, kMoonlightPercentId = 1075;
// The moonlight a box checked on a page that loaded 0 % offers first.
constexpr int kFirstMoonlightPercent = 50;

// The four layers' rows use bare numbers that kLayers, kFonts and OnCreated repeat; a number
// changed here must change there too. The page is full: the last group box ends at 240 + 29 = 269
// of the template's 270 units.
constexpr DialogControl kControls[] = {
    {kPageTitleId, ControlKind::Static, QT_TRANSLATE_NOOP("DialogTemplate", "Layers"), 7, 7, 286,
     21},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Locations "), 7, 35,
     286, 52},
    {1053, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "Draw &Locations Layer:"), 14,
     49, 87, 10},
    {1055, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Font ..."), 182, 49, 50,
     14},
    {1056, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "&Color ..."), 236, 49, 50,
     14},
    {1054, ControlKind::Edit, "", 14, 67, 256, 14, ControlStyle::AutoHScroll},
    {1057, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "..."), 273, 67, 13, 14},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Borders "), 7, 92, 286,
     52},
    {1058, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "Draw &Borders Layer:"), 14,
     106, 82, 10},
    {1061, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "C&olor ..."), 236, 106, 50,
     14},
    {1059, ControlKind::Edit, "", 14, 124, 256, 14, ControlStyle::AutoHScroll},
    {1062, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "..."), 273, 124, 13, 14},
    {kStaticId, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Time Zones "), 7, 149,
     286, 52},
    {1063, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "Draw &Time Zones Layer:"),
     14, 163, 93, 10},
    {1060, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "Fo&nt ..."), 182, 163, 50,
     14},
    {1065, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "Colo&r ..."), 236, 163, 50,
     14},
    {1064, ControlKind::Edit, "", 14, 181, 256, 14, ControlStyle::AutoHScroll},
    {1066, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "..."), 273, 181, 13, 14},
    {1069, ControlKind::GroupBox, QT_TRANSLATE_NOOP("DialogTemplate", " Clouds "), 7, 206, 286, 30},
    {1067, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "Draw Clouds La&yer:"), 14,
     219, 79, 10},
    {1068, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "Color &..."), 236, 217, 50,
     14},
    // The sky's lights; the percentage is a spin box (CreateControl).
    {kSkyGroupId, ControlKind::GroupBox,
     QT_TRANSLATE_NOOP("DialogTemplate", " Sun, Moon and Aurora "), 7, 240, 286, 29},
    {kMoonId, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "&Moon"), 14, 253, 40, 10},
    {kSunPointId, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "&Sun's point"), 58,
     253, 56, 10},
    {kAuroraId, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "&Aurora"), 118, 253, 44,
     10},
    {kMoonlightId, ControlKind::CheckBox, QT_TRANSLATE_NOOP("DialogTemplate", "Moonl&ight:"), 166,
     253, 52, 10},
    {kMoonlightPercentId, ControlKind::Edit, "", 236, 251, 50, 13},
};

constexpr DialogTemplate kTemplate{147, "", 300, 270, "MS Shell Dlg", 8, kControls};

// One layer: its box, its file (edit, "..." button, filter; none for the clouds), its colour
// button, the controls its box enables, and its settings.
struct Layer {
    int checkId;
    // 0 marks a layer without a file; browseId, filter, getPath and setPath are then zero or null
    // as well and must not be used.
    int pathId;
    int browseId;
    // Also decides how the file is tested, see LayerFileProblem.
    const char* filter;
    int colorId;
    std::array<int, 4> enables; // 0: no control
    // Pointers to members let the same loops serve each layer; they need an object to be called
    // on, as in (settings.*layer.getOn)().
    Bool32 (CVOSettings::*getOn)() const;
    void (CVOSettings::*setOn)(Bool32);
    QString (CVOSettings::*getPath)() const;
    void (CVOSettings::*setPath)(const QString&);
    Colorref (CVOSettings::*getColor)() const;
    void (CVOSettings::*setColor)(Colorref);
};

// Handlers address a layer by its index in this table, and the indexes come from loops over it, so
// the order of the rows carries no meaning. A new row is picked up by loading, storing, enabling,
// checking and browsing without further code, once its controls exist in kControls.
const Layer kLayers[] = {
    {1053,
     1054,
     1057,
     kCsvFilesFilter,
     1056,
     {1055, 1056, 1054, 1057},
     &CVOSettings::GetDrawLocations,
     &CVOSettings::SetDrawLocations,
     &CVOSettings::GetPathLocations,
     &CVOSettings::SetPathLocations,
     &CVOSettings::GetColorLocations,
     &CVOSettings::SetColorLocations},
    {1058,
     1059,
     1062,
     kImageFilesFilter,
     1061,
     {1061, 1059, 1062, 0},
     &CVOSettings::GetDrawBorders,
     &CVOSettings::SetDrawBorders,
     &CVOSettings::GetPathBorders,
     &CVOSettings::SetPathBorders,
     &CVOSettings::GetColorBorders,
     &CVOSettings::SetColorBorders},
    {1063,
     1064,
     1066,
     kImageFilesFilter,
     1065,
     {1065, 1064, 1066, 1060},
     &CVOSettings::GetDrawZones,
     &CVOSettings::SetDrawZones,
     &CVOSettings::GetPathZones,
     &CVOSettings::SetPathZones,
     &CVOSettings::GetColorZones,
     &CVOSettings::SetColorZones},
    {1067,
     0,
     0,
     nullptr,
     1068,
     {0, 0, 0, 0},
     &CVOSettings::GetDrawClouds,
     &CVOSettings::SetDrawClouds,
     nullptr,
     nullptr,
     &CVOSettings::GetColorClouds,
     &CVOSettings::SetColorClouds},
};

// One font button and the four settings it edits.
struct LayerFontFields {
    int buttonId;
    QString (CVOSettings::*getFace)() const;
    void (CVOSettings::*setFace)(const QString&);
    uint32_t (CVOSettings::*getSize)() const;
    void (CVOSettings::*setSize)(uint32_t);
    Bool32 (CVOSettings::*getBold)() const;
    void (CVOSettings::*setBold)(Bool32);
    Bool32 (CVOSettings::*getItalic)() const;
    void (CVOSettings::*setItalic)(Bool32);
};

// Only the locations and the time zones have a font button. The getters and setters of a row must
// belong to the same layer; the compiler cannot catch a mix-up, since GetFontSizeZones and
// GetFontSizeLocations have the same type.
const LayerFontFields kFonts[] = {
    {1055, &CVOSettings::GetFontLocations, &CVOSettings::SetFontLocations,
     &CVOSettings::GetFontSizeLocations, &CVOSettings::SetFontSizeLocations,
     &CVOSettings::GetFontBoldLocations, &CVOSettings::SetFontBoldLocations,
     &CVOSettings::GetFontItalicLocations, &CVOSettings::SetFontItalicLocations},
    {1060, &CVOSettings::GetFontZones, &CVOSettings::SetFontZones, &CVOSettings::GetFontSizeZones,
     &CVOSettings::SetFontSizeZones, &CVOSettings::GetFontBoldZones, &CVOSettings::SetFontBoldZones,
     &CVOSettings::GetFontItalicZones, &CVOSettings::SetFontItalicZones},
};

} // namespace

COptLayersDialog::COptLayersDialog(QWidget* parent)
    : CSettingsPage(kTemplate, "layers.htm", parent) {}

const DialogTemplate& COptLayersDialog::PageTemplate() {
    return kTemplate;
}

// Puts a spin box in place of the percentage's Edit row; nullptr leaves other rows to the base
// class.
QWidget* COptLayersDialog::CreateControl(const DialogControl& control, QWidget* parent) {
    if (control.id != kMoonlightPercentId)
        return nullptr;
    auto* spin = new QSpinBox(parent);
    // Zero is left out of the range because no moonlight is expressed by clearing the box, which
    // StoreToSettings turns into 0.
    spin->setRange(1, 100);
    spin->setSuffix(tr(" %"));
    spin->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spin->setAccessibleName(tr("Moonlight percentage"));
    spin->setToolTip(tr("How strongly the Moon lights the night side"));
    return spin;
}

void COptLayersDialog::OnCreated() {
    const std::pair<int, QString> names[] = {
        {1054, tr("Locations file")},
        {1057, tr("Choose the locations file")},
        {1055, tr("Locations font")},
        {1056, tr("Locations color")},
        {1059, tr("Borders image")},
        {1062, tr("Choose the borders image")},
        {1061, tr("Borders color")},
        {1064, tr("Time zones image")},
        {1066, tr("Choose the time zones image")},
        {1060, tr("Time zones font")},
        {1065, tr("Time zones color")},
        {1068, tr("Clouds color")},
    };
    // ShowChosenColorsAndFonts builds its tips from these accessible names, so they must be set
    // before it runs. Path edits get the name but no tip.
    for (const auto& [id, name] : names) {
        Control(id)->setAccessibleName(name);
        if (qobject_cast<QPushButton*>(Control(id)))
            Control(id)->setToolTip(name);
    }
}

void COptLayersDialog::OnFirstShow() {
    FitTextControls(this);
    // setChecked does not emit clicked, so a load does not come through here; LoadFromSettings
    // calls UpdateLayerControls once, after the boxes are set.
    connect(Control<QCheckBox>(kMoonlightId), &QCheckBox::clicked, this,
            [this] { UpdateLayerControls(); });
    for (int i = 0; i < int(std::size(kLayers)); ++i) {
        const Layer& layer = kLayers[i];
        connect(Control<QCheckBox>(layer.checkId), &QCheckBox::clicked, this,
                [this] { UpdateLayerControls(); });
        // The index is captured by value, because the loop variable is gone by the time of a
        // click.
        connect(Control<QPushButton>(layer.colorId), &QPushButton::clicked, this,
                [this, i] { PickLayerColor(i); });
        // The clouds have no file and so no button to connect.
        if (layer.browseId)
            connect(Control<QPushButton>(layer.browseId), &QPushButton::clicked, this,
                    [this, i] { BrowseForLayerFile(i); });
    }
    for (int i = 0; i < int(std::size(kFonts)); ++i)
        connect(Control<QPushButton>(kFonts[i].buttonId), &QPushButton::clicked, this,
                [this, i] { PickLayerFont(i); });
    // editingFinished comes on Enter or when the edit loses the focus, so the file is not tested
    // at every keystroke.
    for (const Layer& layer : kLayers)
        if (layer.pathId)
            connect(Control<QLineEdit>(layer.pathId), &QLineEdit::editingFinished, this,
                    [this] { MarkUnreadableFiles(); });
}

// Shows the chosen values on the buttons themselves, a colored square for a color and the button's
// own lettering for a font. It reads the settings, so a picker must have written its result before
// calling this.
void COptLayersDialog::ShowChosenColorsAndFonts() {
    const CVOSettings& settings = *m_pSettings;
    for (const Layer& layer : kLayers) {
        auto* button = Control<QPushButton>(layer.colorId);
        const QColor color = ColorOfColorref((settings.*layer.getColor)());
        // The square follows the height of the button's font but does not go below 8 pixels: a
        // height of 16 gives 14, a height of 9 gives 8.
        const int side = std::max(8, button->fontMetrics().height() - 2);
        QPixmap swatch(side, side);
        swatch.fill(color);
        QPainter frame(&swatch);
        // A frame in the text color keeps the square visible when its color equals the button's.
        frame.setPen(button->palette().color(QPalette::ButtonText));
        // A one-pixel pen draws a rectangle one pixel wider and higher than the given size, so
        // side - 1 puts the frame on the outermost pixels; with a side of 14 these are 0 and 13.
        frame.drawRect(0, 0, side - 1, side - 1);
        // Painting has to end before the pixmap is handed to the icon, as a pixmap should not be
        // copied while a painter is active on it.
        frame.end();
        button->setIcon(QIcon(swatch));
        button->setIconSize(swatch.size());
        // QColor::name gives the #rrggbb form, so white clouds read "Clouds color: #ffffff".
        button->setToolTip(tr("%1: %2").arg(button->accessibleName(), color.name()));
    }
    for (const LayerFontFields& fields : kFonts) {
        auto* button = Control<QPushButton>(fields.buttonId);
        // The button's text in the chosen face, bold and italic, at the page's size so that it
        // fits; the tip says the size too.
        QFont shown = font();
        shown.setFamily((settings.*fields.getFace)());
        shown.setBold((settings.*fields.getBold)() == 1);
        shown.setItalic((settings.*fields.getItalic)() == 1);
        button->setFont(shown);
        QStringList style;
        if (shown.bold())
            style << tr("bold");
        if (shown.italic())
            style << tr("italic");
        // The style part brings its own leading comma, so a plain font ends after the size: "Time
        // zones font: Arial, 9 points", against "Time zones font: Arial, 9 points, bold, italic".
        button->setToolTip(
            tr("%1: %2, %3 points%4")
                .arg(button->accessibleName(), (settings.*fields.getFace)())
                .arg((settings.*fields.getSize)())
                .arg(style.isEmpty() ? QString() : QStringLiteral(", ") + style.join(u", ")));
    }
}

void COptLayersDialog::LoadFromSettings() {
    const CVOSettings& settings = *m_pSettings;
    for (const Layer& layer : kLayers) {
        Control<QCheckBox>(layer.checkId)->setChecked((settings.*layer.getOn)() == 1);
        if (layer.pathId)
            Control<QLineEdit>(layer.pathId)->setText((settings.*layer.getPath)());
    }
    Control<QCheckBox>(kMoonId)->setChecked(settings.GetDrawMoon() == 1);
    Control<QCheckBox>(kSunPointId)->setChecked(settings.GetDrawSunPoint() == 1);
    Control<QCheckBox>(kAuroraId)->setChecked(settings.GetDrawAurora() == 1);
    // The limit is applied while the value is still unsigned, so a huge number ends at 100 instead
    // of turning negative in the cast. A stored 250 shows as 100.
    const int percent = int(std::min(settings.GetMoonlightPercent(), 100u));
    Control<QCheckBox>(kMoonlightId)->setChecked(percent > 0);
    // A stored 0 puts 50 here beside a clear box, since the spin box's range cannot hold the 0.
    Control<QSpinBox>(kMoonlightPercentId)
        ->setValue(percent > 0 ? percent : kFirstMoonlightPercent);
    // Comes after the boxes and paths are filled, because it reads them to enable controls and to
    // test the files.
    UpdateLayerControls();
    ShowChosenColorsAndFonts();
}

// Colors and fonts are not written here because the pickers have already stored them.
void COptLayersDialog::StoreToSettings() {
    CVOSettings& settings = *m_pSettings;
    for (const Layer& layer : kLayers) {
        const bool on = Control<QCheckBox>(layer.checkId)->isChecked();
        (settings.*layer.setOn)(on ? 1 : 0);
        // The path is stored even for a layer that is off, so that it is still there when the
        // layer is switched on again. For the clouds setPath is null, and calling through it would
        // be undefined behavior.
        if (layer.pathId) {
            const QString path = Control<QLineEdit>(layer.pathId)->text();
            (settings.*layer.setPath)(path);
        }
    }
    settings.SetDrawMoon(Control<QCheckBox>(kMoonId)->isChecked() ? 1 : 0);
    settings.SetDrawSunPoint(Control<QCheckBox>(kSunPointId)->isChecked() ? 1 : 0);
    settings.SetDrawAurora(Control<QCheckBox>(kAuroraId)->isChecked() ? 1 : 0);
    const bool moonlight = Control<QCheckBox>(kMoonlightId)->isChecked();
    // A clear box stores 0 and the percentage is not kept: with 80 in the spin box and the box
    // cleared, 0 is stored and the next load offers 50.
    settings.SetMoonlightPercent(
        moonlight ? uint32_t(Control<QSpinBox>(kMoonlightPercentId)->value()) : 0u);
}

void COptLayersDialog::UpdateLayerControls() {
    for (const Layer& layer : kLayers) {
        const bool on = Control<QCheckBox>(layer.checkId)->isChecked();
        // Zeros fill up the fixed array for layers with fewer than four controls to enable and are
        // skipped.
        for (int id : layer.enables)
            if (id)
                Control(id)->setEnabled(on);
    }
    Control(kMoonlightPercentId)->setEnabled(Control<QCheckBox>(kMoonlightId)->isChecked());
    // Switching a layer on or off changes whether its file counts, so the marks are refreshed
    // along with the controls.
    MarkUnreadableFiles();
}

// Returns an empty string when there is nothing to report: the layer has no file, is switched off,
// or its file shows no problem. It tests the text in the edit, not the stored path, so a path
// typed but not yet stored is judged too.
QString COptLayersDialog::LayerFileProblem(int index) const {
    const Layer& layer = kLayers[index];
    if (!layer.pathId || !Control<QCheckBox>(layer.checkId)->isChecked())
        return QString();
    const QString path = Control<QLineEdit>(layer.pathId)->text();
    // Compares addresses, not text, which works because the table row holds this very constant. A
    // text layer given another filter would be tested as a picture.
    return layer.filter == kCsvFilesFilter ? TextFileProblem(path) : PictureFileProblem(path);
}

// Passes empty results on as well, so that MarkEntry also hears of a file that no longer has a
// problem.
void COptLayersDialog::MarkUnreadableFiles() {
    for (int i = 0; i < int(std::size(kLayers)); ++i)
        if (kLayers[i].pathId)
            MarkEntry(Control(kLayers[i].pathId), LayerFileProblem(i));
}

void COptLayersDialog::CheckEntries(CEntryReport& report) {
    for (int i = 0; i < int(std::size(kLayers)); ++i) {
        // A layer without a file yields no problem, so the report below does not ask for a control
        // with id 0.
        const QString problem = LayerFileProblem(i);
        // The box's label names the layer, less its shortcut mark and colon: "Draw &Locations
        // Layer:" becomes "Draw Locations Layer". text() returns a copy, so the box keeps its
        // label.
        if (!problem.isEmpty())
            report.Add(CEntryReport::Kind::Warned, Control(kLayers[i].pathId),
                       tr("%1: %2").arg(
                           Control<QCheckBox>(kLayers[i].checkId)->text().remove(u'&').remove(u':'),
                           problem));
    }
}

// Starts from the path in the edit and puts the choice back there only; the setting follows when
// the page stores.
void COptLayersDialog::BrowseForLayerFile(int index) {
    const Layer& layer = kLayers[index];
    auto* edit = Control<QLineEdit>(layer.pathId);
    QString path = edit->text();
    if (BrowseForFile(this, path, layer.filter)) {
        edit->setText(path);
        // setText does not emit editingFinished, so the marks have to be refreshed here.
        MarkUnreadableFiles();
    }
}

// The picker works on a local copy, so the setting stays as it was unless PickColor returns true.
void COptLayersDialog::PickLayerColor(int index) {
    const Layer& layer = kLayers[index];
    CVOSettings& settings = *m_pSettings;
    Colorref color = (settings.*layer.getColor)();
    if (PickColor(this, color)) {
        (settings.*layer.setColor)(color);
        ShowChosenColorsAndFonts();
        NoteEdited();
    }
}

// Gathers four settings into one LayerFont, in the order face, points, bold, italic, and lets the
// dialog edit that copy. They are written back only after it is accepted, so a cancelled dialog
// cannot leave a font half changed.
void COptLayersDialog::PickLayerFont(int index) {
    const LayerFontFields& fields = kFonts[index];
    CVOSettings& settings = *m_pSettings;
    LayerFont font{(settings.*fields.getFace)(), (settings.*fields.getSize)(),
                   (settings.*fields.getBold)() == 1, (settings.*fields.getItalic)() == 1};
    if (!PickFont(this, font))
        return;
    (settings.*fields.setFace)(font.face);
    (settings.*fields.setSize)(font.points);
    (settings.*fields.setBold)(font.bold ? 1 : 0);
    (settings.*fields.setItalic)(font.italic ? 1 : 0);
    // Must follow the four writes, because it reads the font back from the settings.
    ShowChosenColorsAndFonts();
    NoteEdited();
}
