#pragma once

#include "settings/vo_settings.h"
#include "ui/settings_page.h"
#include "ui/settings_window_interface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QWidget>

#include <memory>
#include <vector>

namespace testsupport {

// A stand-in for the settings window: it holds live settings and pages made the way the window
// makes them, shows one page at a time and counts what the pages ask of it.
class PageHost : public QWidget, public ISettingsWindow {
public:
    PageHost() {
        m_titleFont.setFamily(QStringLiteral("DejaVu Sans"));
        m_titleFont.setPixelSize(24);
        show();
    }

    // A page of type Page, created, loaded once and still hidden.
    template <class Page> Page* AddPage() {
        auto* page = new Page(this);
        page->m_pSettings = &settings;
        page->m_pTitleFont = &m_titleFont;
        page->m_pWindow = this;
        page->Create();
        page->LoadFromSettings();
        pages.push_back(page);
        resize(page->size().expandedTo(size()));
        return page;
    }

    // Shows `shown` and hides every other page (which stores it).
    void ShowPage(CSettingsPage* shown) {
        for (CSettingsPage* page : pages) {
            if (page != shown)
                page->hide();
        }
        shown->show();
    }

    // What the window does on OK before it saves: every page stores, in order.
    void StoreAllPages() {
        for (CSettingsPage* page : pages)
            page->StoreToSettings();
    }

    void EnableUpdateNow() override { ++enableUpdateNowCalls; }
    bool LiveRenderRunning() const override { return liveRenderRunning; }
    void ReloadAllPages() override {
        ++reloadAllPagesCalls;
        for (CSettingsPage* page : pages)
            page->LoadFromSettings();
    }

    CVOSettings settings;
    std::vector<CSettingsPage*> pages;
    int enableUpdateNowCalls = 0;
    int reloadAllPagesCalls = 0;
    bool liveRenderRunning = false; // what the pages are told of a wallpaper render

private:
    QFont m_titleFont;
};

// Where the tests put their screenshots: the build's screenshot folder where the build names
// one, else the folder "screenshots" beside the test program.
inline QString ScreenshotPath(const QString& name) {
#ifdef SCREENSHOT_DIR
    const QDir folder(QStringLiteral(SCREENSHOT_DIR));
#else
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
#endif
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(name);
}

} // namespace testsupport
