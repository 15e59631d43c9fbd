/*
 * Runs QuitSequence against a scripted host whose flags answer the questions and whose log keeps
 * one word per recorded step, so that both the steps and their order can be compared as a list. A
 * test sets the flags, calls Run with a QuitOptions, then reads the result, the log and the
 * message boxes that FakeEnv collected. Close requests that come in the middle of a run are played
 * through the onDispatch hook. Unattended() lies outside these objects and is shared by the whole
 * process, so it has to be put back after a test that changes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "control/QuitSequence.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// The flags left and leavesHostmode play the TNC: left is what the wait reports, and it turns true
// through QueueHostmodeOff or MarkHostmodeLeft.
struct Host : IQuitHost {
    bool sending = false, logOpen = false, spy = false, map = false, hostmode = true;
    bool editorText = false, editorChanged = false, dialogOk = true, leavesHostmode = true;
    int offQueued = 0;
    bool left = false;
    // shown holds the presets as the sequence offered them; answer replaces them only while
    // overrideAnswer is set.
    QuitChoices shown, answer;
    bool overrideAnswer = false;
    std::vector<std::string> log;
    bool AnySendRunning() override { return sending; }
    void AbortAllSends() override { log.push_back("abort"); }
    bool AnyLogOpen() override { return logOpen; }
    bool SpyRunning() override { return spy; }
    bool MapRunning() override { return map; }
    bool InHostmode() override { return hostmode; }
    bool EditorHasText() override { return editorText; }
    bool EditorChanged() override { return editorChanged; }
    // The copy is taken before the answer overwrites the choices, otherwise the presets could not
    // be checked. A cancelled dialog is logged too.
    bool QuitDialog(QuitChoices& c) override {
        shown = c;
        if (overrideAnswer) c = answer;
        log.push_back("dialog");
        return dialogOk;
    }
    // These steps leave no word in the log, so the expected lists need not name them.
    void Progress(const std::string&) override {}
    void QuitSound() override {}
    void TellMapViewerQuit() override {}
    void SendExitFile() override { log.push_back("exitfile"); }
    // Lets a test run code in the middle of the sequence. It is tested before the call because
    // calling an empty std::function throws.
    std::function<void()> onDispatch;
    void DispatchFor(int) override {
        if (onDispatch) onDispatch();
    }
    void StopGraphRedraws() override {}
    void QueueHostmodeOff() override {
        ++offQueued;
        log.push_back("jhost0");
        if (leavesHostmode) left = true;
    }
    // Answers at once and ignores the time limit, so a TNC that never leaves hostmode costs the
    // test no waiting.
    bool WaitHostmodeLeft(int) override { return left; }
    void MarkHostmodeLeft() override { left = true; }
    void KeepSaveBuffersChoice(bool on) override { log.push_back(on ? "keep1" : "keep0"); }
    void WriteSettings() override {
        log.push_back("ini");
        unattendedAtSave = Unattended();
    }
    // Taken while the settings are written, because the switch may have another value by the time
    // Run returns.
    bool unattendedAtSave = false;
    void SaveBuffers() override { log.push_back("buffers"); }
    void SaveEditor() override { log.push_back("editor"); }
    void EndMainLoop() override { log.push_back("end"); }
};

TEST(QuitSequenceTest, DefaultChoicesLeaveHostmodeThenSave) {
    test::FakeEnv env;
    Host h;
    QuitSequence q;
    QuitOptions o;
    EXPECT_EQ(q.Run(h, o), QuitResult::Ended);
    EXPECT_TRUE(h.shown.saveSettings && h.shown.saveBuffers && h.shown.leaveHostmode);
    EXPECT_FALSE(h.shown.saveEditor);
    // The order matters: the exit file and the hostmode-off command need the link and go first,
    // and the settings are written after the buffer choice was stored.
    EXPECT_EQ(h.log, (std::vector<std::string>{"dialog", "keep1", "exitfile", "jhost0", "ini",
                                               "buffers", "end"}));
    EXPECT_EQ(h.offQueued, 1);  // not twice when the TNC answered
}

TEST(QuitSequenceTest, CloseRequestWhileTheSequenceRunsIsNotRunAgain) {
    test::FakeEnv env;
    Host h;
    QuitSequence q;
    QuitOptions o;
    // Both variables start with the value that is not expected, so the checks fail if the hook
    // never runs.
    QuitResult nested = QuitResult::Ended;
    bool automaticNested = true;
    // Messages are dispatched while the exit file goes out: a second close
    // request and a system shutdown arrive then.
    h.onDispatch = [&] {
        QuitOptions again;
        nested = q.Run(h, again);
        // The variable is passed as the output argument and then overwritten by the return value;
        // what is checked below is therefore the return value, false for a notice during a run.
        automaticNested = q.SystemShutdown(true, false, automaticNested);
    };
    EXPECT_EQ(q.Run(h, o), QuitResult::Ended);
    EXPECT_EQ(nested, QuitResult::Busy);
    EXPECT_FALSE(automaticNested);
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "exitfile"), 1);
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "dialog"), 1);
}

TEST(QuitSequenceTest, TncThatStaysInHostmodeIsReportedButNeverHoldsTheAutomaticShutdown) {
    for (bool automatic : {false, true}) {
        test::FakeEnv env;
        Host h;
        h.leavesHostmode = false;
        QuitSequence q;
        QuitOptions o;
        o.automatic = automatic;
        EXPECT_EQ(q.Run(h, o), QuitResult::Ended);
        // The wait fails after the first command, so a second one is queued; a TNC that answers
        // gets just one.
        EXPECT_EQ(h.offQueued, 2);
        // The automatic shutdown never waits on a dialog: the status log says it.
        EXPECT_EQ(env.ui.calls.size(), automatic ? 0u : 1u) << automatic;
        EXPECT_EQ(h.log.back(), "end");
    }
}

TEST(QuitSequenceTest, NoAnswersAndCancelKeepRunning) {
    struct {
        bool sending, logOpen, spy, dialogOk;
        // Expected message boxes. The last row is cancelled in the quit dialog itself, so its No
        // is never asked for.
        int boxes;
    } cases[] = {{true, false, false, true, 1},
                 {false, true, false, true, 1},
                 {false, false, true, true, 1},
                 {false, false, false, false, 0}};
    for (auto c : cases) {
        test::FakeEnv env;
        env.ui.answers = {UiAnswer::No};
        Host h;
        h.sending = c.sending;
        h.logOpen = c.logOpen;
        h.spy = c.spy;
        h.dialogOk = c.dialogOk;
        QuitSequence q;
        QuitOptions o;
        EXPECT_EQ(q.Run(h, o), QuitResult::Cancelled);
        EXPECT_EQ(env.ui.calls.size(), size_t(c.boxes));
        EXPECT_TRUE(std::find(h.log.begin(), h.log.end(), "end") == h.log.end());
        // Running transfers may be aborted only once the operator has agreed.
        EXPECT_TRUE(std::find(h.log.begin(), h.log.end(), "abort") == h.log.end());
        EXPECT_TRUE(q.ShuttingDown());
    }
}

TEST(QuitSequenceTest, AutomaticSavesAllWithoutAskingUnlessSpyRuns) {
    test::FakeEnv env;
    Host h;
    h.sending = true;
    h.editorText = true;
    QuitSequence q;
    QuitOptions o;
    o.automatic = true;
    EXPECT_EQ(q.Run(h, o), QuitResult::Ended);
    EXPECT_TRUE(env.ui.calls.empty());
    // No "dialog" and no "keep" entry: nothing is asked, so there is no choice to store. The
    // editor is saved although only editorText is set.
    EXPECT_EQ(h.log, (std::vector<std::string>{"abort", "exitfile", "jhost0", "ini", "buffers",
                                               "editor", "end"}));
    EXPECT_TRUE(h.unattendedAtSave) << "its boxes close themselves";
    Host spy;
    spy.spy = true;
    QuitSequence q2;
    EXPECT_EQ(q2.Run(spy, o), QuitResult::Cancelled);
    EXPECT_FALSE(Unattended()) << "a shutdown that did not happen leaves the boxes as they were";
    // The quit the operator asks for waits for answers.
    Host asked;
    QuitOptions byHand;
    EXPECT_EQ(QuitSequence().Run(asked, byHand), QuitResult::Ended);
    EXPECT_FALSE(asked.unattendedAtSave);
    SetUnattended(false);
}

TEST(QuitSequenceTest, ChoicesAreHonouredAndStored) {
    test::FakeEnv env;
    Host h;
    h.hostmode = false;
    h.overrideAnswer = true;
    h.answer.saveSettings = false;
    h.answer.saveBuffers = false;
    h.answer.leaveHostmode = true;  // not enabled without hostmode: ignored
    QuitSequence q;
    QuitOptions o;
    EXPECT_EQ(q.Run(h, o), QuitResult::Ended);
    // The dialog's choice is written back into the caller's options, even when the settings
    // themselves are not saved.
    EXPECT_FALSE(o.saveSessBuffer);
    EXPECT_FALSE(h.shown.leaveHostmode);
    EXPECT_EQ(h.log, (std::vector<std::string>{"dialog", "keep0", "end"}));
    // The choice reaches the settings before they are written.
    Host w;
    w.overrideAnswer = true;
    w.answer.saveSettings = true;
    w.answer.saveBuffers = false;
    QuitSequence q2;
    QuitOptions o2;
    EXPECT_EQ(q2.Run(w, o2), QuitResult::Ended);
    // Position of the first such entry; a missing one counts as the length of the log.
    auto at = [&](const char* e) {
        return std::find(w.log.begin(), w.log.end(), e) - w.log.begin();
    };
    EXPECT_LT(at("keep0"), at("ini"));
}

TEST(QuitSequenceTest, SystemShutdownFollowsAutoShutDownAndComesOnce) {
    struct {
        bool autoShutDown, sound;
        bool automatic;
        size_t beeps;
    } cases[] = {{true, true, true, 4}, {true, false, true, 0}, {false, true, false, 0}};
    for (auto c : cases) {
        test::FakeEnv env;
        QuitSequence q;
        // Starts as the opposite of the expected value, to prove that the call writes it.
        bool automatic = !c.automatic;
        EXPECT_TRUE(q.SystemShutdown(c.autoShutDown, c.sound, automatic));
        EXPECT_EQ(automatic, c.automatic);
        EXPECT_EQ(env.sound.beeps.size(), c.beeps);
    }
    test::FakeEnv env;
    QuitSequence q;
    bool automatic = false;
    ASSERT_TRUE(q.SystemShutdown(true, true, automatic));
    EXPECT_EQ(env.sound.beeps,
              (std::vector<std::pair<int, int>>{{200, 75}, {400, 75}, {200, 75}, {400, 75}}));
    // After a cancelled quit the end of the session still ends the program.
    env.ui.answers = {UiAnswer::No};
    Host h;
    h.sending = true;
    QuitOptions o;
    EXPECT_EQ(q.Run(h, o), QuitResult::Cancelled);
    // The same object has already taken one notice and one cancelled run. Unlike a notice in the
    // middle of a run, this one is accepted.
    EXPECT_TRUE(q.SystemShutdown(true, false, automatic));
    EXPECT_TRUE(automatic);
}

}  // namespace
}  // namespace qv
