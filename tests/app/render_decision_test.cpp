/*
 * Checks two decisions without drawing a picture: whether a render attempt may start, and whether
 * a command line asks for the background updater. The first runs a table through DecideRender,
 * each row giving the facts of one attempt and the two results expected. The second compares
 * argument lists with the single accepted form.
 */
#include "app/render_decision.h"
#include "app/vantrel_orbilune_app.h"

#include <gtest/gtest.h>

namespace {

// The braces of `attempt` follow the column heading above the table. `firstUpdateDone` is the
// expected result, not the input of the sixth column: an idle first attempt goes in with false and
// comes out with true.
struct DecisionCase {
    const char* name;
    RenderAttempt attempt;
    bool start;
    bool firstUpdateDone;
};

// Rows with several flags set pin the order of the tests. NoBootUpdate alone marks the first
// update as done, yet with a render running the result stays false, so the running test has to
// come first.
TEST(RenderDecision, TheTestsOfARenderAttemptInTheirOrder) {
    //                                running save  full  saver disabled first noBoot
    const DecisionCase cases[] = {
        {"idle, first attempt", {false, false, false, false, false, false, false}, true, true},
        {"idle, later attempt", {false, false, false, false, false, true, false}, true, true},
        {"a render is running", {true, false, false, false, false, false, false}, false, false},
        {"a save series renders", {false, true, false, false, false, true, false}, false, true},
        {"a full-screen application", {false, false, true, false, false, true, false}, false, true},
        {"our screen saver is the full-screen application",
         {false, false, true, true, false, true, false},
         true,
         true},
        {"disabled keeps the first attempt",
         {false, false, false, false, true, false, false},
         false,
         false},
        {"disabled without a full screen, later",
         {false, false, false, false, true, true, true},
         false,
         true},
        {"first update skipped", {false, false, false, false, false, false, true}, false, true},
        {"second update with NoBootUpdate",
         {false, false, false, false, false, true, true},
         true,
         true},
        {"running beats everything", {true, true, true, true, true, false, true}, false, false},
    };
    for (const auto& c : cases) {
        const RenderDecision d = DecideRender(c.attempt);
        EXPECT_EQ(d.start, c.start) << c.name;
        EXPECT_EQ(d.firstUpdateDone, c.firstUpdateDone) << c.name;
    }
}

// The list excludes the program's name, and case, spaces and extra arguments all count.
TEST(CommandLine, OnlyExactlySlashSIsTheBackgroundUpdater) {
    EXPECT_TRUE(CVantrelOrbiluneApp::IsBackgroundCommandLine({"/s"}));
    for (const QStringList& args :
         {QStringList{}, QStringList{"/S"}, QStringList{"-s"}, QStringList{"/s "},
          QStringList{"/s", "x"}, QStringList{"/sx"}, QStringList{" /s"}})
        EXPECT_FALSE(CVantrelOrbiluneApp::IsBackgroundCommandLine(args))
            << args.join('|').toStdString();
}

} // namespace
