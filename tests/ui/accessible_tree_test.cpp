// The window and its tools as assistive technology sees them: every control the focus can reach
// has a name, read through Qt's accessibility interface.

#include "ui/pick_lat_dialog.h"
#include "ui/save_world_image.h"
#include "ui/settings_page.h"
#include "ui/vantrel_orbilune_dlg.h"
#include "ui/window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// One control the focus can reach, as the accessibility interface names it.
struct Reachable {
    // Empty for an element that has no QObject behind it.
    QString objectName;
    QAccessible::Role role;
    QString name;
};

// Every focusable, visible element under `window`'s accessible interface.
std::vector<Reachable> FocusableElements(QWidget* window) {
    std::vector<Reachable> found;
    // Goes depth first and visits the children whatever the element's own state, so a focusable
    // control inside a plain container is found. It is a std::function because it calls itself.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* element) {
        if (!element)
            return;
        const QAccessible::State state = element->state();
        if (state.focusable && !state.invisible) {
            QObject* object = element->object();
            found.push_back({object ? object->objectName() : QString(), element->role(),
                             element->text(QAccessible::Name)});
        }
        for (int i = 0; i < element->childCount(); ++i)
            walk(element->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return found;
}

// Fails for each reachable control without a name, or named only "...".
void ExpectEveryReachableControlNamed(QWidget* window, const std::string& where) {
    const std::vector<Reachable> found = FocusableElements(window);
    // Without a minimum, a window that exposes no elements would pass, as there would be no
    // nameless control to report.
    EXPECT_GT(found.size(), 2u) << where;
    for (const Reachable& element : found) {
        // Trimming makes a name of blanks alone count as empty.
        const QString name = element.name.trimmed();
        EXPECT_FALSE(name.isEmpty() || name == QStringLiteral("..."))
            << where << ": control " << element.objectName.toStdString() << " (role "
            << int(element.role) << ") has no name";
    }
}

class AccessibleTree : public ::testing::Test {
protected:
    // Set up before each test's body and removed after it, so the windows and settings a body
    // creates are gone before the folder is.
    testsupport::WindowTestFolder folder;
};

TEST_F(AccessibleTree, EveryControlOfEveryPageTheFocusReachesHasAName) {
    testsupport::WriteQuickHive();
    CVantrelOrbiluneDlg window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QListWidget*>(QString::number(CVantrelOrbiluneDlg::kPageListId));
    std::map<QString, int> buttonNames; // the same name on two buttons tells them not apart
    for (int page = 0; page < CVantrelOrbiluneDlg::kPageCount; ++page) {
        // An item view takes its mouse events on the viewport, and visualItemRect() is in the
        // viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(page)).center());
        ASSERT_EQ(window.CurrentPage(), page);
        ExpectEveryReachableControlNamed(&window, "page " + std::to_string(page));
        // Only the page's own elements are counted here: a button outside the pages would be met
        // again on every turn and look like a duplicate. The map spans the pages, so one name on
        // two different pages fails as well.
        for (const Reachable& element : FocusableElements(window.Page(page)))
            if (element.role == QAccessible::Button)
                ++buttonNames[element.name];
    }
    for (const auto& [name, count] : buttonNames)
        EXPECT_EQ(count, 1) << "buttons named \"" << name.toStdString() << "\"";
    // The links are reached by Tab too.
    for (QLabel* link : window.findChildren<QLabel*>())
        if (link->cursor().shape() == Qt::PointingHandCursor) {
            // The hand cursor is what tells a link from an ordinary label here. Qt::StrongFocus
            // accepts both Tab and a click.
            EXPECT_EQ(link->focusPolicy(), Qt::StrongFocus) << link->objectName().toStdString();
        }
}

TEST_F(AccessibleTree, TheToolsNameEveryControlTheFocusReaches) {
    testsupport::WriteQuickHive();
    // Declared before the dialogs that hold a pointer to it, so it outlives them.
    CVOSettings settings;
    settings.LoadFromRegistry();
    CSaveWorldImage save;
    save.m_pSettings = &settings;
    save.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&save));
    ExpectEveryReachableControlNamed(&save, "Save World Image");

    CPickLatDialog pick;
    pick.m_pSettings = &settings;
    pick.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick));
    ExpectEveryReachableControlNamed(&pick, "Pick Longitude");
}

TEST_F(AccessibleTree, PickLongitudesMapTakesTheFocusAndTheKeysMoveAndPick) {
    testsupport::WriteQuickHive();
    CVOSettings settings;
    settings.LoadFromRegistry();
    // Left twice from 10.4 must give 8, not 8.4: the keys land on whole degrees. Page Up twice
    // from 0 gives 30, so a page is 15 degrees. The last two cases would pass the ends, at -185
    // and 181, and must stop at -180 and 180.
    const struct {
        float start;
        std::vector<int> keys;
        float picked;
    } cases[] = {
        {0.0f, {Qt::Key_Right}, 1.0f},
        {10.4f, {Qt::Key_Left, Qt::Key_Left}, 8.0f},
        {0.0f, {Qt::Key_PageUp, Qt::Key_PageUp}, 30.0f},
        {-170.0f, {Qt::Key_PageDown}, -180.0f},
        {179.0f, {Qt::Key_Right, Qt::Key_Right}, 180.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // A new dialog for each case, so neither the result nor the longitude carries over from
        // the case before.
        CPickLatDialog pick;
        pick.m_pSettings = &settings;
        pick.m_fLongitude = c.start;
        pick.show();
        pick.activateWindow();
        // hasFocus() is true only in the active window, so being exposed would not be enough for
        // the check below.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pick));
        QWidget* map = pick.findChild<QWidget*>(QStringLiteral("1047"));
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->hasFocus()) << "the map has the focus when the dialog opens";
        for (int key : c.keys)
            QTest::keyClick(map, Qt::Key(key));
        // Return has to accept the dialog by itself; a dialog that ignored it would still have the
        // result Rejected.
        QTest::keyClick(map, Qt::Key_Return);
        EXPECT_EQ(pick.result(), QDialog::Accepted);
        // An exact comparison is right for these floats, since whole degrees of this size are
        // represented exactly.
        EXPECT_EQ(pick.m_fLongitude, c.picked);
    }
}

} // namespace
