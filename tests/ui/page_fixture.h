#pragma once

#include "settings/vo_settings.h"
#include "ui/ui_test_app.h"

#include <QFont>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// Starts the widget application before any widget of the fixture is made.
struct WidgetApplicationFirst {
    WidgetApplicationFirst() { EnsureWidgetApplication(); }
};

// One page of the settings window as the window sets it up: live settings, the title font,
// created and loaded once, in a shown window of its own. The page itself is still hidden;
// show() and hide() it to load and store.
template <class Page> struct PageOnWindow : WidgetApplicationFirst {
    CVOSettings settings;
    QFont title{QStringLiteral("DejaVu Sans")};
    QWidget window;
    Page page{&window};

    PageOnWindow() {
        title.setPixelSize(24);
        page.m_pSettings = &settings;
        page.m_pTitleFont = &title;
        page.Create();
        page.LoadFromSettings();
        window.resize(page.TemplatePixelSize());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    template <class T = QWidget> T* Control(int id) {
        T* control = page.template Control<T>(id);
        EXPECT_NE(control, nullptr) << "no control " << id << " of that kind";
        return control;
    }
};

} // namespace testsupport
