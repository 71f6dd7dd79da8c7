// The front-end engine under a host that delivers scripted events: what the window and the page
// share (the waits, notices, the title, picture requests, the recovery offer's keys, a close,
// scripts) once for both.
#include "engine/front_end_engine.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "support/test_context.hpp"

namespace varnok::app {
namespace {

using Clock = FrontEndHost::Clock;
using Event = std::function<void(FrontEndEngine&)>;

class ScriptedHost final : public FrontEndHost {
  public:
    struct Wait {
        Clock::time_point deadline;
        bool idle = false;
    };

    void pump(FrontEndEngine& engine, bool busy) override {
        (void)busy;
        ++pumps;
        calls += 'e';
        for (Event& event : std::exchange(pending, {})) {
            event(engine);
        }
    }
    // Each wait delivers the next event; with none to come it sleeps to its deadline, and one
    // without a deadline is a fault of the engine (it would sleep for ever).
    void waitForEvent(FrontEndEngine& engine, Clock::time_point deadline, bool idle) override {
        waits.push_back({deadline, idle});
        calls += 'w';
        if (!coming.empty()) {
            Event event = std::move(coming.front());
            coming.erase(coming.begin());
            event(engine);
            return;
        }
        if (deadline == Clock::time_point::max()) {
            throw std::logic_error("the engine waits for ever");
        }
        std::this_thread::sleep_until(deadline);
    }
    void present(const Screen& screen, bool cursorOn, const PanelModel& shown) override {
        (void)screen;
        (void)cursorOn;
        panel = shown;
        calls += 'p';
    }
    void presentTitle(const std::string& title, const std::string& notice) override {
        titles.emplace_back(title, notice);
    }
    LockState locks() const override { return {}; }
    std::uint8_t shiftState() const override { return 0; }
    std::vector<std::string> windowKeys() const override { return {"F11 the host's own"}; }
    std::string pictureFile() override { return "/pictures/drawing.png"; }
    void atEditLoop(bool keySince) override { editLoops.push_back(keySince); }

    std::vector<Event> pending; // taken in by the next pump
    std::vector<Event> coming;  // one at each wait
    std::vector<Wait> waits;
    int pumps = 0;
    std::string calls; // 'e' for each pump, 'p' each present, 'w' each wait, in their order
    PanelModel panel;
    std::vector<std::pair<std::string, std::string>> titles;
    std::vector<bool> editLoops;
};

Event typing(char c) {
    return [c](FrontEndEngine& engine) { engine.typed({std::string(1, c), 0}); };
}

struct EngineTest : ::testing::Test {
    test::TestContext tc;
    ScriptedHost host;
    FrontEndEngine engine{host};
    EngineTest() { engine.attachEditor(tc.ctx); }
};

TEST_F(EngineTest, ANoticeStandsBesideTheTitleUntilTheNextKey) {
    engine.showNotice("picture written");
    ASSERT_FALSE(host.titles.empty());
    EXPECT_EQ(host.titles.back(),
              std::make_pair(std::string("VARNOK"), std::string("picture written")));
    EXPECT_EQ(host.panel.notices, std::vector<std::string>{"picture written"});
    host.pending.push_back(typing('a'));
    EXPECT_EQ(engine.readKey({Poll::waitKey}).text, "a");
    EXPECT_EQ(host.titles.back(), std::make_pair(std::string("VARNOK"), std::string()));
    EXPECT_EQ(host.panel.notices, std::vector<std::string>{"picture written"}) << "kept in the log";
}

TEST_F(EngineTest, OnlyANewTitleReachesTheHostInUtf8) {
    engine.showTitle("drawing 1 \x81");
    engine.showTitle("drawing 1 \x81");
    ASSERT_EQ(host.titles.size(), 1u);
    EXPECT_EQ(host.titles[0].first, "drawing 1 \xC3\xBC");
    engine.showTitle("");
    EXPECT_EQ(host.titles.back().first, "VARNOK");
}

TEST_F(EngineTest, AWaitForAKeySleepsInTheHostUntilOneComes) {
    host.coming = {[](FrontEndEngine&) {}, typing('q')}; // an event that is no key wakes nothing
    EXPECT_EQ(engine.readKey({Poll::waitKey}).text, "q");
    ASSERT_EQ(host.waits.size(), 2u);
    for (const ScriptedHost::Wait& wait : host.waits) {
        EXPECT_EQ(wait.deadline, Clock::time_point::max());
        EXPECT_TRUE(wait.idle);
    }
}

TEST_F(EngineTest, TheTypingCursorBlinksWhileAWaitSleeps) {
    tc.ctx.screen.typing = true;
    engine.keyPressed();
    const Clock::time_point before = Clock::now();
    host.coming = {typing('q')};
    EXPECT_EQ(engine.readKey({Poll::waitKey}).text, "q");
    ASSERT_EQ(host.waits.size(), 1u);
    EXPECT_GT(host.waits[0].deadline, before);
    EXPECT_LE(host.waits[0].deadline, Clock::now() + pace::cursorPhase);
}

TEST_F(EngineTest, ABlinkPollSleepsAtMostAPhaseAndMessagesStandTheirTime) {
    const Clock::time_point before = Clock::now();
    EXPECT_TRUE(engine.readKey({Poll::blinkOff, InputMode::editor}).none()); // first pass: none
    EXPECT_TRUE(host.waits.empty());
    EXPECT_TRUE(engine.readKey({Poll::blink, InputMode::editor}).none());
    ASSERT_FALSE(host.waits.empty());
    EXPECT_TRUE(host.waits[0].idle);
    EXPECT_GT(host.waits[0].deadline, before);
    EXPECT_LE(host.waits[0].deadline, Clock::now() + pace::blinkPhase);

    host.waits.clear();
    const Clock::time_point paused = Clock::now();
    engine.messagePause();
    ASSERT_FALSE(host.waits.empty());
    EXPECT_FALSE(host.waits[0].idle) << "a message standing is no wait for a key";
    EXPECT_GE(Clock::now() - paused, pace::messageTime);
}

// After a key the edit loop's passes draw the cursor again before it waits: the events are taken
// and the screen is shown once, at the poll that waits, before it sleeps, with the key's change
// and the cursor together. A loop that goes on without drawing the cursor still does both at
// every third poll.
TEST_F(EngineTest, TheScreenShowsOnceAKeyAtThePollThatWaits) {
    struct Step {
        Poll kind;
        char keyAtWait; // typed while the poll waits; 0: none comes
        const char* calls;
    };
    const std::vector<Step> steps = {
        {Poll::blinkOff, 0, "e"}, // the first pass draws the cursor at once
        {Poll::blink, 'a', "epwep"},
        {Poll::blink, 0, ""}, // the key's pass took the cursor off again
        {Poll::blinkOff, 0, ""},
        {Poll::blink, 'b', "epwep"}, // the cursor stands at its new place
        {Poll::blinkOff, 0, ""},
        {Poll::blinkOff, 0, ""},
        {Poll::blinkOff, 0, "ep"}, // no cursor drawn since: shown all the same
        {Poll::blinkOff, 0, "e"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        host.calls.clear();
        if (steps[i].keyAtWait != 0) {
            host.coming.push_back(typing(steps[i].keyAtWait));
        }
        const Key key = engine.readKey({steps[i].kind, InputMode::editor});
        EXPECT_EQ(host.calls, steps[i].calls) << "poll " << i;
        EXPECT_EQ(key.text, steps[i].keyAtWait == 0 ? "" : std::string(1, steps[i].keyAtWait))
            << "poll " << i;
    }
}

TEST_F(EngineTest, BusyPollsLookAtTheHostOnceAFrame) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 2000; ++i) {
        EXPECT_TRUE(engine.readKey({Poll::busy, InputMode::working}).none());
    }
    const auto frames = (Clock::now() - start) / pace::busyFrame;
    EXPECT_LE(host.pumps, frames + 1);
    EXPECT_TRUE(host.waits.empty()) << "busy work never sleeps";
}

TEST_F(EngineTest, ThePictureKeyAsksOnceTheEditorRunsAndIsHandedOutOnce) {
    engine.pictureKey();
    EXPECT_EQ(engine.takePictureRequest(), std::nullopt) << "nothing to picture yet";
    engine.editorStarted();
    engine.pictureKey();
    EXPECT_EQ(engine.takePictureRequest(), std::optional<std::string>("/pictures/drawing.png"));
    EXPECT_EQ(engine.takePictureRequest(), std::nullopt);
}

TEST_F(EngineTest, WhileTheLastSessionIsOfferedThePictureKeyIsF12AndThePanelSaysSo) {
    host.coming = {[](FrontEndEngine& e) { e.pictureKey(); }};
    EXPECT_TRUE(engine.readKey({Poll::waitKey, InputMode::recoveryOffer}).is(key::f12));
    EXPECT_EQ(host.panel.mode, sessionOfferMode);
    EXPECT_EQ(host.panel.offer, sessionOffer);
    EXPECT_EQ(host.panel.keys.size(), 2u) << "the offer's keys alone";
    EXPECT_EQ(engine.takePictureRequest(), std::nullopt);

    host.pending.push_back(typing('a'));
    engine.readKey({Poll::waitKey, InputMode::startUp});
    EXPECT_TRUE(host.panel.offer.empty());
    ASSERT_FALSE(host.panel.keys.empty());
    EXPECT_EQ(host.panel.keys.back().line, "F11 the host's own") << "the host's keys listed last";
}

TEST_F(EngineTest, AWindowClosedBeforeTheEditorRunsEndsTheProgram) {
    host.pending.push_back([](FrontEndEngine& e) { e.closeAsked(); });
    EXPECT_THROW(engine.readKey({Poll::waitKey, InputMode::startUp}), ProgramExit);
}

// A close is F10 only at the edit loop's polls: a tool's blink leaves it for the edit loop.
TEST_F(EngineTest, AClosedWindowIsF10AtTheEditLoopsNextPoll) {
    engine.editorStarted();
    host.pending.push_back([](FrontEndEngine& e) { e.closeAsked(); });
    EXPECT_TRUE(engine.readKey({Poll::toolBlinkOff, InputMode::lineTool}).none());
    EXPECT_TRUE(engine.readKey({Poll::blinkOff, InputMode::editor}).is(key::f10));
    // Its dialogue is asking: another close adds nothing.
    host.pending.push_back([](FrontEndEngine& e) { e.closeAsked(); });
    host.coming.push_back(typing('n'));
    EXPECT_EQ(engine.readKey({Poll::waitKey, InputMode::dialogue}).text, "n");
    EXPECT_TRUE(engine.readKey({Poll::blinkOff, InputMode::editor}).none());
}

// A close waits for the edit loop to ask as F10 does; meanwhile the panel says the program is
// to end and names what is not saved.
TEST_F(EngineTest, AClosedWindowMakesThePanelNameTheDrawingsNotSaved) {
    engine.editorStarted();
    tc.ctx.state.drawingStore.set(5, 5, 0, 200);
    engine.readKey({Poll::busy, InputMode::printMode});
    engine.show();
    EXPECT_FALSE(host.panel.ending);
    engine.closeAsked();
    engine.show();
    EXPECT_TRUE(host.panel.ending);
    EXPECT_EQ(host.panel.unsavedDrawings, std::vector<std::string>{"drawing 1 (no name)"});
}

// The drive is listed as a name question begins and after each key in it, never at a frame:
// a drawing saved behind the panel's back shows only after the next key.
TEST_F(EngineTest, TheDrivesDrawingsAreListedAtAKeyNotAtEveryFrame) {
    std::ofstream(tc.drive.path() / "VNK-ART.ONE") << "x";
    host.pending.push_back(typing('a'));
    engine.readKey({Poll::waitKey, InputMode::loadName});
    engine.show();
    ASSERT_TRUE(host.panel.question.has_value());
    ASSERT_EQ(host.panel.question->files.size(), 1u);
    std::ofstream(tc.drive.path() / "VNK-ART.TWO") << "x";
    for (int frame = 0; frame < 3; ++frame) {
        engine.show();
    }
    EXPECT_EQ(host.panel.question->files.size(), 1u) << "listed again at a frame";
    host.pending.push_back(typing('b'));
    engine.readKey({Poll::waitKey, InputMode::loadName});
    engine.readKey({Poll::busy, InputMode::loadName}); // the poll after the key
    engine.show();
    EXPECT_EQ(host.panel.question->files.size(), 2u);
}

// A click on the panel sends all its keys, beyond the 15 the type-ahead holds, and keys typed
// meanwhile follow them.
TEST_F(EngineTest, AClicksKeysAllArriveInOrderBeforeKeysTypedAfter) {
    std::vector<Key> sent;
    for (int i = 0; i < 20; ++i) {
        sent.push_back({std::string(1, static_cast<char>('a' + i)), 0});
    }
    engine.typed({"1", 0});
    engine.sendKeys(sent);
    engine.typed({"2", 0});
    std::string read;
    for (Key key; !(key = engine.readKey({Poll::busy, InputMode::loadName})).none();) {
        read += key.text;
    }
    EXPECT_EQ(read, "1abcdefghijklmnopqrst2");
}

TEST_F(EngineTest, APlayedScriptsKeysDoNotMixWithTheUsers) {
    ScriptKeyboard script(parseKeyScript("\"ab\""));
    engine.playScript(script);
    host.pending = {typing('z'), [](FrontEndEngine& e) {
                        e.pointerPressed(PointerButton::left, {100, 80});
                        e.pointerReleased(PointerButton::left, ScreenPoint{100, 80});
                    }};
    EXPECT_EQ(engine.readKey({Poll::blinkOff, InputMode::editor}).text, "a");
    EXPECT_EQ(engine.readKey({Poll::blinkOff, InputMode::editor}).text, "b");
    EXPECT_THROW(engine.readKey({Poll::waitKey, InputMode::editor}), ProgramExit)
        << "the script is used up";
}

// The user's pointer gives the keys a script's pointer token gives, one a poll.
TEST_F(EngineTest, AClickGivesTheKeysOfTheScriptsClick) {
    std::vector<std::string> scripted;
    ScriptKeyboard script(parseKeyScript("click 100 80"));
    script.attachEditor(tc.ctx);
    try {
        for (Key key; !(key = script.readKey({Poll::blinkOff, InputMode::editor})).none();) {
            scripted.push_back(key.text);
        }
    } catch (const ProgramExit&) {
        // used up
    }
    ASSERT_FALSE(scripted.empty());

    host.pending.push_back([](FrontEndEngine& e) {
        e.pointerPressed(PointerButton::left, {100, 80});
        e.pointerReleased(PointerButton::left, std::nullopt); // off the screen: where it was
    });
    std::vector<std::string> clicked;
    for (Key key; !(key = engine.readKey({Poll::busy, InputMode::editor})).none();) {
        clicked.push_back(key.text);
    }
    EXPECT_EQ(clicked, scripted);
}

TEST_F(EngineTest, TheEditLoopsPollsTellTheHostWhetherAKeyCameSince) {
    host.pending.push_back(typing('a'));
    engine.readKey({Poll::blinkOff, InputMode::editor});
    engine.readKey({Poll::busy, InputMode::working});
    engine.readKey({Poll::blinkOff, InputMode::editor});
    engine.readKey({Poll::blinkOff, InputMode::editor});
    EXPECT_EQ(host.editLoops, (std::vector<bool>{true, true, false}));
}

// The panel follows the pointer by its cell: a move within the cell makes nothing again (the
// cursor's cell changed behind the panel's back stays unseen), a move to another cell does.
TEST_F(EngineTest, ThePanelIsMadeAgainWhenTheCellUnderThePointerChangesNotAtEveryPixel) {
    tc.fillSyntheticGlyphs();
    engine.editorStarted();
    engine.readKey({Poll::busy, InputMode::editor});
    const auto pointerCell = [&] {
        engine.show();
        return host.panel.readout.pointerCell;
    };
    engine.pointerMoved({20, 20}); // window cell 2, 2
    ASSERT_TRUE(pointerCell().has_value());
    EXPECT_EQ(host.panel.readout.pointerCell->column, 2);
    EXPECT_EQ(host.panel.readout.hoverOutline, (ScreenRect{16, 16, 23, 23}));
    setCursorCell(tc.ctx.state, 156);
    engine.pointerMoved({23, 17});
    EXPECT_EQ(pointerCell()->column, 2);
    EXPECT_NE(host.panel.readout.cursorCell->glyph, 156) << "made again within the cell";
    engine.pointerMoved({24, 17});
    EXPECT_EQ(pointerCell()->column, 3);
    EXPECT_EQ(host.panel.readout.cursorCell->glyph, 156);
    engine.pointerLeft();
    EXPECT_FALSE(pointerCell().has_value());
    EXPECT_FALSE(host.panel.readout.hoverOutline.has_value());
}

// The host tells a changed panel by its revision alone: the panel made again after a key that
// changes nothing it shows keeps its revision, a key that moves the cursor only the readout's, a
// mode both; the key list taken over from the last panel stays the mode's own.
TEST_F(EngineTest, ThePanelMadeAgainKeepsItsRevisionWhileItShowsTheSame) {
    tc.fillSyntheticGlyphs();
    engine.editorStarted();
    const auto afterKey = [&](InputMode mode) {
        host.pending.push_back(typing('x'));
        EXPECT_EQ(engine.readKey({Poll::waitKey, mode}).text, "x");
        engine.readKey({Poll::busy, mode}); // the poll after the key makes the panel again
        engine.show();
        return host.panel;
    };
    const PanelModel first = afterKey(InputMode::editor);
    const PanelModel same = afterKey(InputMode::editor);
    EXPECT_EQ(same.revision.value, first.revision.value);
    EXPECT_EQ(same.outside.value, first.outside.value);
    ++tc.ctx.state.cursorColumn;
    const PanelModel cursor = afterKey(InputMode::editor);
    EXPECT_NE(cursor.revision.value, first.revision.value);
    EXPECT_EQ(cursor.outside.value, first.outside.value) << "the readout's lines alone changed";
    const PanelModel help = afterKey(InputMode::help);
    EXPECT_NE(help.revision.value, cursor.revision.value);
    EXPECT_NE(help.outside.value, cursor.outside.value);
    EXPECT_EQ(help.keys.size(), modeKeys(InputMode::help).size() + 1);
    const PanelModel back = afterKey(InputMode::editor);
    const PanelModel again = afterKey(InputMode::editor);
    EXPECT_EQ(again.revision.value, back.revision.value);
    for (const PanelModel* m : {&back, &again}) {
        ASSERT_EQ(m->keys.size(), modeKeys(InputMode::editor).size() + 1);
        EXPECT_EQ(m->keys.front().line, modeKeys(InputMode::editor).front().line);
        EXPECT_EQ(m->keys.back().line, "F11 the host's own");
    }
}

TEST_F(EngineTest, ALeftDragOutlinesWhatItWillMarkUntilReleased) {
    engine.editorStarted();
    engine.readKey({Poll::busy, InputMode::editor});
    const auto dragOutline = [&] {
        engine.show();
        return host.panel.readout.dragOutline;
    };
    engine.pointerMoved({20, 20});
    engine.pointerPressed(PointerButton::left, {20, 20});
    EXPECT_FALSE(dragOutline().has_value()) << "still a click";
    engine.pointerMoved({44, 12});
    EXPECT_EQ(dragOutline(), (ScreenRect{16, 8, 47, 23}));
    engine.pointerMoved({47, 15}); // the same cell: the same rectangle
    EXPECT_EQ(dragOutline(), (ScreenRect{16, 8, 47, 23}));
    engine.pointerReleased(PointerButton::left, ScreenPoint{47, 15});
    EXPECT_FALSE(dragOutline().has_value());
}

// The keys the pointer gives at busy polls of a mode until it has none.
std::vector<Key> pointerKeys(FrontEndEngine& engine, InputMode mode) {
    std::vector<Key> keys;
    for (Key key; !(key = engine.readKey({Poll::busy, mode})).none();) {
        keys.push_back(key);
    }
    return keys;
}

// The wheel with Ctrl held turns the selected symbol: Alt-R, as the key list's Alt-R sends it, a
// notch either way; without Ctrl it still moves the palette; outside the editor it does nothing.
TEST_F(EngineTest, TheWheelWithCtrlHeldIsAltRANotch) {
    std::vector<Key> altR;
    for (const PanelKey& line : modeKeys(InputMode::editor)) {
        for (const PanelKeyChoice& choice : line.choices) {
            if (choice.label == "Alt-R") {
                altR = choice.keys;
            }
        }
    }
    ASSERT_EQ(altR.size(), 1u);
    ASSERT_TRUE(altR[0].is(extended(scan::altR)));
    struct Case {
        InputMode mode;
        int notches;
        bool turn;
        std::vector<Key> keys;
    };
    const Key pgUp{key::pgUp.text(), 0};
    const Case cases[] = {
        {InputMode::editor, 2, true, {altR[0], altR[0]}},
        {InputMode::editor, -1, true, {altR[0]}},
        {InputMode::editor, 1, false, {pgUp}},
        {InputMode::bitmap, 1, true, {}},
        {InputMode::lineTool, 3, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.notches) + (c.turn ? " turn" : ""));
        engine.wheel(c.notches, c.turn);
        EXPECT_EQ(pointerKeys(engine, c.mode), c.keys);
    }
}

} // namespace
} // namespace varnok::app
