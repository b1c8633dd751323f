#include "ui/vantrel_orbilune_dlg.h"

#include "app/lock_screen_install.h"
#include "app/screen_saver_install.h"
#include "app/updater_autostart.h"
#include "platform/registry.h"
#include "ui/about_dlg.h"
#include "ui/entry_report.h"
#include "ui/font_fitting.h"
#include "ui/message_box_caption.h"
#include "ui/opt_advanced_dialog.h"
#include "ui/opt_general_dialog.h"
#include "ui/opt_images_dialog.h"
#include "ui/opt_layers_dialog.h"
#include "ui/page_navigation.h"
#include "ui/program_files.h"
#include "ui/wallpaper_preview.h"
#include "ui/window_place.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <functional>

namespace {

constexpr DialogControl kControls[] = {
    {CVantrelOrbiluneDlg::kPageListId, ControlKind::ListView, "", 7, 7, 52, 270,
     ControlStyle::Border},
    {CVantrelOrbiluneDlg::kUpdateNowId, ControlKind::PushButton,
     QT_TRANSLATE_NOOP("DialogTemplate", "&Update Now"), 7, 280, 52, 14},
    {CVantrelOrbiluneDlg::kOkId, ControlKind::PushButton, QT_TRANSLATE_NOOP("DialogTemplate", "OK"),
     187, 280, 50, 14, ControlStyle::DefaultButton},
    {CVantrelOrbiluneDlg::kCancelId, ControlKind::PushButton,
     QT_TRANSLATE_NOOP("DialogTemplate", "Cancel"), 242, 280, 50, 14},
    {CVantrelOrbiluneDlg::kHelpId, ControlKind::PushButton,
     QT_TRANSLATE_NOOP("DialogTemplate", "&Help"), 295, 280, 50, 14},
};

constexpr DialogTemplate kTemplate{102,
                                   QT_TRANSLATE_NOOP("DialogTemplate", "Vantrel Orbilune Settings"),
                                   352,
                                   302,
                                   "MS Sans Serif",
                                   8,
                                   kControls};

// The pages, in list order.
struct PageEntry {
    const char* text;
    const char* iconFile;
    std::function<CSettingsPage*(QWidget*)> make;
};
const PageEntry kPageTable[CVantrelOrbiluneDlg::kPageCount] = {
    {QT_TRANSLATE_NOOP("CVantrelOrbiluneDlg", "General"), "general.ico",
     [](QWidget* p) { return new COptGeneralDialog(p); }},
    {QT_TRANSLATE_NOOP("CVantrelOrbiluneDlg", "Images"), "images.ico",
     [](QWidget* p) { return new COptImagesDialog(p); }},
    {QT_TRANSLATE_NOOP("CVantrelOrbiluneDlg", "Layers"), "layers.ico",
     [](QWidget* p) { return new COptLayersDialog(p); }},
    {QT_TRANSLATE_NOOP("CVantrelOrbiluneDlg", "Advanced"), "advanced.ico",
     [](QWidget* p) { return new COptAdvancedDialog(p); }},
};

constexpr int kPageIconPixels = 32;
// The title is 24 pixels tall beside an 8-point font at 96 dots per inch (13 pixels high), and
// grows with the dialog's font from there.
constexpr int kTitlePixels = 24;
constexpr int kTemplateFontPixels = 13;
// Pixels kept free around the window for the window manager's borders and shadow.
constexpr int kFrameAllowance = 16;

// A page's icon; on a dark list it sits on a soft light tile, so that its dark parts (the
// General page's monitor) stay visible.
QIcon PageIcon(const QString& path, const QPalette& palette) {
    const QIcon icon(path);
    constexpr int kLightList = 128;
    if (palette.color(QPalette::Base).lightness() >= kLightList || icon.isNull())
        return icon;
    QPixmap tile(kPageIconPixels, kPageIconPixels);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawRoundedRect(QRectF(tile.rect()), 6, 6);
    painter.drawPixmap(0, 0, icon.pixmap(kPageIconPixels, kPageIconPixels));
    painter.end();
    return QIcon(tile);
}

QFont MakeTitleFont(DialogBaseUnits base) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(kTitlePixels, MulDiv(kTitlePixels, base.y, kTemplateFontPixels)));
    font.setWeight(QFont::Normal);
    return font;
}

// The preview column's width in pixels.
int PreviewPixelWidth(DialogBaseUnits base) {
    return DialogSizeToPixels(QSize(CVantrelOrbiluneDlg::kPreviewWidth, 0), base).width();
}

// The window's size in pixels for dialog units `base`, as LayoutControls makes it: margins of
// 7 units around and 4 between the page list, the page, the preview and the button row.
QSize WindowPixelSize(DialogBaseUnits base) {
    const DialogTemplate& page = COptGeneralDialog::PageTemplate();
    const QSize L = DialogSizeToPixels(QSize(52, 270), base);
    const QSize P = DialogSizeToPixels(QSize(page.cx, page.cy), base);
    const QSize B = DialogSizeToPixels(QSize(52, 14), base);
    return QSize(22 * HorizontalUnit(base) + L.width() + P.width() + PreviewPixelWidth(base),
                 18 * VerticalUnit(base) + P.height() + B.height());
}

// `font`, or a smaller one where the window in `font` would not fit within the screen's
// available area with room for the window manager's frame: a large desktop font on a small
// screen must not push the buttons off the screen.
QFont FontFittingScreen(const QFont& font) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return font;
    const QStyle* style = QApplication::style();
    const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) + kFrameAllowance;
    const QSize room = screen->availableGeometry().size() -
                       QSize(frame, frame + style->pixelMetric(QStyle::PM_TitleBarHeight));
    return ShrinkFontToFit(font, [room](DialogBaseUnits base) {
        const QSize size = WindowPixelSize(base);
        return size.width() <= room.width() && size.height() <= room.height();
    });
}

} // namespace

const DialogTemplate& CVantrelOrbiluneDlg::WindowTemplate() {
    return kTemplate;
}

CVantrelOrbiluneDlg::CVantrelOrbiluneDlg(QWidget* parent)
    : QDialog(parent), m_scheduler(m_settings) {
    setWindowTitle(TemplateText(kTemplate.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_hIcon = ApplicationIcon();
    setWindowIcon(m_hIcon);

    // Settings as stored, written back (so that every value exists afterwards, even after
    // Cancel), loaded again; the copy is what this window's changes are measured from and what
    // Cancel goes back to.
    m_firstRun = !QFileInfo::exists(platform::RegistryHiveLocation());
    m_settings.LoadFromRegistry();
    m_settings.SaveToRegistry();
    m_settings.LoadFromRegistry();
    m_settingsBackup.CopyFrom(m_settings);

    setFont(FontFittingScreen(DialogFont(kTemplate)));
    m_baseUnits = BaseUnitsOf(font());
    BuildContents();
    connect(&m_scheduler, &CRenderScheduler::updateNowEnabled, this,
            [this](bool enabled) { Control(kUpdateNowId)->setEnabled(enabled); });
    EnableUpdateNow();

    connect(Control<QPushButton>(kUpdateNowId), &QPushButton::clicked, this,
            &CVantrelOrbiluneDlg::OnUpdateNow);
    connect(Control<QPushButton>(kOkId), &QPushButton::clicked, this, &CVantrelOrbiluneDlg::accept);
    connect(Control<QPushButton>(kCancelId), &QPushButton::clicked, this,
            &CVantrelOrbiluneDlg::reject);
    connect(Control<QPushButton>(kHelpId), &QPushButton::clicked, this,
            &CVantrelOrbiluneDlg::OnHelp);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &CVantrelOrbiluneDlg::OnHelp);
    // The About box also from the keyboard, as the Help button's tip says.
    auto* about = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
    connect(about, &QShortcut::activated, this, &CVantrelOrbiluneDlg::ShowAboutBox);
    Control(kHelpId)->setToolTip(
        tr("The help page of this page (F1). About Vantrel Orbilune: Shift+F1 or the "
           "right-click menu."));

    connect(&m_fullScreen, &platform::FullScreenWatcher::fullScreenChanged, &m_scheduler,
            &CRenderScheduler::OnFullScreenApp);
    m_scheduler.FollowScreens(); // a change of the monitors renders at once

    m_previewSoon.setSingleShot(true);
    m_previewSoon.setInterval(0);
    connect(&m_previewSoon, &QTimer::timeout, this, &CVantrelOrbiluneDlg::RequestPreview);
    constexpr int kMinuteMs = 60'000;
    m_previewMinute.setInterval(kMinuteMs);
    connect(&m_previewMinute, &QTimer::timeout, this, &CVantrelOrbiluneDlg::RequestPreview);
    for (CSettingsPage* page : m_pages)
        connect(page, &CSettingsPage::edited, this, &CVantrelOrbiluneDlg::SchedulePreview);
}

CVantrelOrbiluneDlg::~CVantrelOrbiluneDlg() {
    // The pages go first: nothing of theirs may reach the settings once the window goes.
    for (CSettingsPage*& page : m_pages) {
        delete page;
        page = nullptr;
    }
    m_scheduler.FinishRenders(); // as long as the renders take
}

void CVantrelOrbiluneDlg::BuildContents() {
    // The page list, then the pages, then the buttons: the tab order follows the making.
    const std::span<const DialogControl> controls = kTemplate.controls;
    DialogTemplate part = kTemplate;
    part.controls = controls.first(1);
    BuildDialogControls(this, part, m_baseUnits);
    SetUpPageList();
    m_fontTitle = MakeTitleFont(m_baseUnits);
    for (int i = 0; i < kPageCount; ++i) {
        CSettingsPage* page = kPageTable[i].make(this);
        page->m_pTitleFont = &m_fontTitle;
        page->m_pSettings = &m_settings;
        page->m_pWindow = this;
        page->UseFont(font());
        page->Create();
        page->LoadFromSettings();
        m_pages[size_t(i)] = page;
    }
    part.controls = controls.subspan(1);
    BuildDialogControls(this, part, m_baseUnits);
    BuildPreview(); // after the buttons: it takes no focus, and stays out of the tab order
    if (m_firstRun) {
        auto* note = new QLabel(tr("OK keeps the wallpaper current."), this);
        note->setObjectName(QStringLiteral("firstRunNote"));
        note->setAlignment(Qt::AlignCenter);
    }

    m_nPage = 0;
    ShowPage();
    SelectPage(0);
    LayoutControls();
}

void CVantrelOrbiluneDlg::SetUpPageList() {
    auto* list = Control<QListWidget>(kPageListId);
    list->setAccessibleName(tr("Pages"));
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kPageIconPixels, kPageIconPixels));
    list->setMovement(QListView::Static);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setDragEnabled(false);
    list->setWordWrap(false); // one word each; the text takes the width of the grid
    list->setUniformItemSizes(true);
    list->setGridSize(
        QSize(list->contentsRect().width(), kPageIconPixels + 3 * list->fontMetrics().height()));
    FitPageNames(list);
    for (const PageEntry& entry : kPageTable) {
        // From the program folder, wherever the program was started from.
        const QString iconPath = ProgramFilePath(QString::fromLatin1(entry.iconFile));
        auto* item = new QListWidgetItem(PageIcon(iconPath, list->palette()), tr(entry.text), list);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The cell's width (less a margin), so that a long name has the room.
        item->setSizeHint(list->gridSize() - QSize(4, 8));
    }
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
    ShowListFocus(list->hasFocus());
}

void CVantrelOrbiluneDlg::FitPageNames(QListWidget* list) {
    // The list lays an icon's text out at most half as wide again as the icon, with its
    // margins; a name longer than that (in some languages) makes the whole list's font smaller
    // rather than cut the name. All items keep one size.
    const int room = std::min(list->gridSize().width() - 6, 3 * kPageIconPixels / 2 + 8);
    int widest = 0;
    for (const PageEntry& entry : kPageTable)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(tr(entry.text)));
    if (widest <= room || room <= 0)
        return;
    QFont font = list->font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * room / widest);
    else
        font.setPixelSize(std::max(1, font.pixelSize() * room / widest));
    list->setFont(font);
}

void CVantrelOrbiluneDlg::LayoutControls() {
    const int ux = HorizontalUnit(m_baseUnits);
    const int uy = VerticalUnit(m_baseUnits);
    QWidget* list = Control(kPageListId);
    const QSize L = list->size();
    const QSize P = m_pages[0]->size();
    const QSize B = Control(kUpdateNowId)->size();

    const int V = PreviewPixelWidth(m_baseUnits);

    // The client area is the whole window here: the frame belongs to the window manager.
    setFixedSize(22 * ux + L.width() + P.width() + V, 18 * uy + P.height() + B.height());
    if (const std::optional<QPoint> remembered = RememberedWindowPlace(size())) {
        move(*remembered); // where it was when it last closed
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred, and never above or left of the available area, where the frame would hide.
        const QRect area = screen->availableGeometry();
        const QPoint centred = area.center() - rect().center();
        move(std::max(centred.x(), area.left()), std::max(centred.y(), area.top()));
    }
    const int C = width();

    list->move(7 * ux, 7 * uy);
    for (CSettingsPage* page : m_pages)
        page->setGeometry(11 * ux + L.width(), 7 * uy, P.width(), P.height());
    LayoutPreview(15 * ux + L.width() + P.width(), 7 * uy);
    const int y = 11 * uy + P.height();
    const std::pair<int, int> buttons[] = {
        {kUpdateNowId, 7 * ux},
        {kOkId, C - 3 * (B.width() + 5 * ux)},
        {kCancelId, C - 2 * B.width() - 11 * ux},
        {kHelpId, C - B.width() - 7 * ux},
    };
    for (const auto& [id, x] : buttons)
        Control(id)->setGeometry(x, y, B.width(), B.height());
    // On the first run, between Update Now and OK.
    if (auto* note =
            findChild<QLabel*>(QStringLiteral("firstRunNote"), Qt::FindDirectChildrenOnly)) {
        const int left = 7 * ux + B.width() + 4 * ux;
        note->setGeometry(left, y, C - 3 * (B.width() + 5 * ux) - 4 * ux - left, B.height());
    }
}

void CVantrelOrbiluneDlg::BuildPreview() {
    auto* heading = new QLabel(tr("Preview"), this);
    heading->setObjectName(QStringLiteral("previewHeading"));
    m_preview = new CWallpaperPreview(this);
    heading->setBuddy(m_preview);
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("previewCaption"));
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_preview, &CWallpaperPreview::pictureShown, caption, [this, caption] {
        caption->setText(m_preview->Problem().isEmpty()
                             ? m_preview->Caption()
                             : m_preview->Caption() + u' ' + m_preview->Problem());
    });
}

void CVantrelOrbiluneDlg::LayoutPreview(int left, int top) {
    const int V = PreviewPixelWidth(m_baseUnits);
    const int uy = VerticalUnit(m_baseUnits);
    auto* heading =
        findChild<QLabel*>(QStringLiteral("previewHeading"), Qt::FindDirectChildrenOnly);
    auto* caption =
        findChild<QLabel*>(QStringLiteral("previewCaption"), Qt::FindDirectChildrenOnly);
    const int lineHeight = heading->fontMetrics().height();
    heading->setGeometry(left, top + kPreviewHeadingTop * uy, V, lineHeight);
    // As tall as the primary monitor's shape asks, at most half the page.
    const int pageHeight = m_pages[0]->height();
    const int height = std::min(m_preview->HeightForWidth(V), pageHeight / 2);
    m_preview->setGeometry(left, top + kPreviewTop * uy, V, height);
    const int captionTop = m_preview->geometry().bottom() + 1 + 4 * uy;
    caption->setGeometry(left, captionTop, V, top + pageHeight - captionTop);
}

void CVantrelOrbiluneDlg::SchedulePreview() {
    m_previewSoon.start();
}

void CVantrelOrbiluneDlg::RequestPreview() {
    m_preview->Request(EditedSettings());
}

std::shared_ptr<CVOSettings> CVantrelOrbiluneDlg::EditedSettings() const {
    auto edited = std::make_shared<CVOSettings>();
    edited->CopyFrom(m_settings);
    for (CSettingsPage* page : m_pages)
        page->StoreInto(*edited);
    return edited;
}

void CVantrelOrbiluneDlg::ShowPage() {
    // The page left behind stores its controls before the new one loads.
    for (int i = 0; i < kPageCount; ++i) {
        if (i != m_nPage)
            m_pages[size_t(i)]->hide();
    }
    m_pages[size_t(m_nPage)]->show();
}

void CVantrelOrbiluneDlg::SelectPage(int page) {
    auto* list = Control<QListWidget>(kPageListId);
    list->setCurrentRow(page, QItemSelectionModel::ClearAndSelect);
}

bool CVantrelOrbiluneDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* list = Control<QListWidget>(kPageListId);
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A click on an item shows its page; one below the items shows the page of its band.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QListWidgetItem* item = list->itemAt(pos);
        const int page =
            item ? list->row(item)
                 : PageForClickBelowItems(pos.y(), list->viewport()->height(), kPageCount);
        if (page != m_nPage && PageEntriesReady())
            m_nPage = page;
        SelectPage(m_nPage);
        ShowPage();
        return true;
    }
    if (watched == list && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        ShowListFocus(event->type() == QEvent::FocusIn);
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!IsPageListNavigationKey(key))
            return false;
        if (const auto page = PageForKey(key, m_nPage, kPageCount);
            page && *page != m_nPage && PageEntriesReady()) {
            m_nPage = *page;
            ShowPage();
        }
        SelectPage(m_nPage);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CVantrelOrbiluneDlg::ShowListFocus(bool focused) {
    // The selected page stands out in the highlight colour while the list has the focus and is
    // muted (half the highlight, half the list's background) while it has not, so that the
    // focus shows.
    auto* list = Control<QListWidget>(kPageListId);
    const QPalette standard = palette();
    QPalette shown = list->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor highlight = standard.color(group, QPalette::Highlight);
        const QColor base = standard.color(group, QPalette::Base);
        const QColor muted((highlight.red() + base.red()) / 2,
                           (highlight.green() + base.green()) / 2,
                           (highlight.blue() + base.blue()) / 2);
        shown.setColor(group, QPalette::Highlight, focused ? highlight : muted);
        shown.setColor(group, QPalette::HighlightedText,
                       focused ? standard.color(group, QPalette::HighlightedText)
                               : standard.color(group, QPalette::Text));
    }
    list->setPalette(shown);
}

void CVantrelOrbiluneDlg::EnableUpdateNow() {
    Control(kUpdateNowId)->setEnabled(m_settings.GetDisabled() != 1);
}

void CVantrelOrbiluneDlg::ReloadAllPages() {
    for (CSettingsPage* page : m_pages)
        page->LoadFromSettings();
    SchedulePreview();
}

void CVantrelOrbiluneDlg::StoreAllPages() {
    for (CSettingsPage* page : m_pages)
        page->StoreToSettings();
}

bool CVantrelOrbiluneDlg::PageEntriesReady() {
    CEntryReport report;
    m_pages[size_t(m_nPage)]->CheckEntries(report);
    if (!report.MustStop())
        return true;
    ShowEntryReport(report);
    return false;
}

bool CVantrelOrbiluneDlg::AllEntriesReady(const QString& goOnQuestion) {
    CEntryReport report;
    for (CSettingsPage* page : m_pages)
        page->CheckEntries(report);
    if (report.IsEmpty())
        return true;
    return ShowEntryReport(report, goOnQuestion);
}

bool CVantrelOrbiluneDlg::ShowEntryReport(const CEntryReport& report, const QString& goOnQuestion) {
    // The page of the first field found, and the field, are what the user looks at.
    if (QWidget* field = report.FirstField()) {
        for (int i = 0; i < kPageCount; ++i) {
            if (m_pages[size_t(i)]->isAncestorOf(field) && i != m_nPage) {
                m_nPage = i;
                SelectPage(m_nPage);
                ShowPage();
            }
        }
    }
    const QString caption = QString::fromLatin1(kMessageBoxCaption);
    bool goOn = false;
    if (report.MustStop() || goOnQuestion.isEmpty()) {
        QMessageBox::warning(this, caption, report.Message());
    } else {
        goOn = QMessageBox::question(
                   this, caption, report.Message() + QStringLiteral("\n\n") + goOnQuestion,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
    if (QWidget* field = report.FirstField(); field && !goOn && field->focusPolicy() != Qt::NoFocus)
        field->setFocus(Qt::OtherFocusReason);
    return goOn;
}

void CVantrelOrbiluneDlg::OnUpdateNow() {
    if (!AllEntriesReady(tr("Draw the wallpaper all the same?")))
        return;
    StoreAllPages();
    Control(kUpdateNowId)->setEnabled(false);
    // The button comes back once no render runs.
    m_scheduler.UpdateNow();
    // A render that started draws this window's settings, which Cancel has to take back.
    m_wallpaperTried = m_wallpaperTried || m_scheduler.renderRunning();
}

void CVantrelOrbiluneDlg::accept() {
    if (!AllEntriesReady(tr("Save the settings all the same?")))
        return;
    StoreAllPages();
    const uint32_t mode = m_settings.GetNewMode();
    if (mode != m_settingsBackup.GetNewMode()) {
        InstallScreenSaver(m_settings, mode == 2 || mode == 3);
        InstallLockScreenPicture(m_settings, mode == 2 || mode == 3);
    }
    QString error;
    if (!m_settings.SaveChangesToRegistry(m_settingsBackup, &error)) {
        const QString where = platform::RegistryHiveLocation();
        QMessageBox::critical(
            this, QString::fromLatin1(kMessageBoxCaption),
            where.isEmpty() ? tr("The settings could not be saved: %1").arg(error)
                            : tr("The settings could not be saved to %1: %2").arg(where, error));
        return;
    }
    m_updaterPid = KeepWallpaperUpdating(m_settings.GetNewMode(), MainProgramPath());
    // The settings file as saved, with what other processes saved meanwhile; after a render
    // that Update Now started, once that one has ended.
    m_scheduler.UpdateTick();
    QDialog::accept();
}

void CVantrelOrbiluneDlg::reject() {
    // Nothing of this window was saved: the file stays as it is.
    m_settings.CopyFrom(m_settingsBackup);
    // The wallpaper Update Now made gives way to the picture of the settings as stored.
    if (m_wallpaperTried)
        m_scheduler.UpdateTick();
    QDialog::reject();
}

QString CVantrelOrbiluneDlg::HelpPath() const {
    return HelpPagePath(m_pages[size_t(m_nPage)]->HelpTopic());
}

void CVantrelOrbiluneDlg::OnHelp() {
    OpenHelpPage(m_pages[size_t(m_nPage)]->HelpTopic());
}

QMenu* CVantrelOrbiluneDlg::CreateContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    QAction* about = menu->addAction(tr("&About Vantrel Orbilune..."));
    about->setObjectName(QString::number(kAboutCommandId));
    connect(about, &QAction::triggered, this, &CVantrelOrbiluneDlg::ShowAboutBox);
    return menu;
}

void CVantrelOrbiluneDlg::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        SaveWindowPlace(*this);
        // Closed: no more pictures, which would only be dropped.
        m_previewSoon.stop();
        m_previewMinute.stop();
    }
    QDialog::hideEvent(event);
}

void CVantrelOrbiluneDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_previewMinute.start();
    SchedulePreview();
}

void CVantrelOrbiluneDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CVantrelOrbiluneDlg::ShowAboutBox() {
    CAboutDlg about(this);
    about.exec();
}
