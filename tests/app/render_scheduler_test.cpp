// The scheduler in-process, without an event loop: the poll never runs, so a render it started
// stays recorded until Shutdown.
#include "app/render_scheduler.h"
#include "settings/vo_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderScheduler, NothingIsLeftAskingARenderToStop) {
    // No render reads a cancel request, so none is made: the settings dump of every later
    // render would show it for the rest of the process.
    CVOSettings settings;
    CRenderScheduler scheduler(settings);
    scheduler.StartRenderThread();
    scheduler.OnFullScreenApp(true); // while the render is recorded
    scheduler.Shutdown();            // with the render recorded
    EXPECT_TRUE(settings.Dump().contains("m_bCancel = 0\n"));
}

} // namespace
