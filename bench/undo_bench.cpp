// Undo history: 10,000 typed keys through the edit loop, then 10,000 undos, with the memory the
// histories take.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/driver.hpp"
#include "editor/edit_loop.hpp"
#include "program/wait_duties.hpp"
#include "view/editor_screen.hpp"

namespace varnok {
namespace {

// Counts the letters typed and the undos queued; the Down and Home keys come on top.
constexpr int keyCount = 10000;

// Plays its keys once; then ends the run as a used-up key script does.
class KeyList : public Keyboard {
  public:
    Key readKey(KeyPoll) override {
        // Throwing leaves next at the end of the list, so keys appended later are played from
        // there by another run of the same session.
        if (next == keys.size()) {
            throw ProgramExit{0};
        }
        return Key{keys[next++]};
    }
    std::vector<std::string> keys;
    std::size_t next = 0;
};

class NoticeCounter : public Host {
  public:
    void messagePause() override {}
    void editorStarted() override {}
    // Only counts; undoTenThousandSteps reports the total as steps_undone.
    void showNotice(const std::string&) override { ++notices; }
    bool showsTitle() const override { return false; } // as headless
    long notices = 0;
};

struct Session {
    KeyList keyboard;
    NoticeCounter host;
    // Stays below keyboard and host: members are built in the order they are declared, and this
    // one is built from both.
    Context ctx{keyboard, host, DriveMap{}, PrinterTarget{"unused"}};

    Session() {
        installWaitDuties(ctx);
        ctx.state.drawingColumns = 98;
        setGraphicsMode(ctx.screen);
    }
    // Letters typed row after row: Enter would place a glyph, so Down and Home start a row.
    void queueTyping() {
        for (int i = 0; i < keyCount; ++i) {
            // The first row gets 29 letters (i from 0 to 28) and later rows 30. With 10,000
            // letters this happens 333 times, which adds 666 keys.
            if (i % 30 == 29) {
                keyboard.keys.push_back(key::down.text());
                keyboard.keys.push_back(key::home.text());
            }
            keyboard.keys.push_back(std::string(1, static_cast<char>('A' + i % 26)));
        }
    }
    // Meant for a session whose typing has already been played, so that the next key read is the
    // first undo.
    void queueUndos() {
        keyboard.keys.insert(keyboard.keys.end(), keyCount, key::altBackspace.text());
    }
    // Running out of keys is the normal end, so ProgramExit stops here and the session, with its
    // history, can still be read or run again.
    void run(Step first) {
        try {
            runDriver(ctx, first);
        } catch (const ProgramExit&) {
        }
    }
};

void typeTenThousandKeys(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new session for each pass, so the history never carries over from the last one.
        auto session = std::make_unique<Session>();
        session->queueTyping();
        state.ResumeTiming();
        session->run(drawEditorScreen);
        bytes = session->ctx.history.memoryBytes();
    }
    state.counters["history_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(typeTenThousandKeys)->Unit(benchmark::kMillisecond);

void undoTenThousandSteps(benchmark::State& state) {
    std::size_t bytes = 0;
    long undone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        session->queueTyping();
        session->run(drawEditorScreen);
        session->queueUndos();
        state.ResumeTiming();
        // Enters at the edit loop, as the untimed typing run has already drawn the screen.
        session->run(topOfEditLoop);
        bytes = session->ctx.history.memoryBytes();
        undone = session->host.notices;
    }
    state.counters["history_bytes"] = static_cast<double>(bytes);
    state.counters["steps_undone"] = static_cast<double>(undone);
}
BENCHMARK(undoTenThousandSteps)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnok
