// Mixed editing keys headless (typing, Enter, Alt keys, palette keys, area copy and paste,
// arrows) through the driver: with all eight drawings empty and full of glyphs, whose cost must
// be the same, and a million keys with the memory they leave behind.

#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "core/driver.hpp"
#include "editor/edit_loop.hpp"
#include "program/wait_duties.hpp"
#include "view/editor_screen.hpp"

namespace varnok {
namespace {

Key plain(KeyCode code) {
    return Key{code.text(), 0};
}

// One round of editing that leaves the cursor where it began, a row lower or higher.
std::array<Key, 24> editingRound(bool down) {
    return {plain(character('a')),
            plain(character('b')),
            plain(character('c')),
            plain(key::enter),
            plain(extended(scan::altW)),
            plain(key::pgDn),
            plain(extended(scan::altG)),
            plain(key::pgUp),
            Key{key::ctrlM.text(), shift::ctrl},
            plain(key::right),
            plain(key::down),
            plain(key::ctrlC),
            plain(key::right),
            plain(key::right),
            plain(key::ctrlP),
            plain(key::left),
            plain(key::left),
            plain(key::up),
            plain(key::left),
            plain(key::left),
            plain(key::left),
            plain(key::left),
            plain(key::left),
            plain(down ? key::down : key::up)};
}

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// Plays rounds of editing keys, made as they are read, until the count is used up; then ends
// the run as a used-up key script does.
class EditingKeys : public Keyboard {
  public:
    explicit EditingKeys(long count) : left_(count) {}
    Key readKey(KeyPoll) override {
        if (left_-- == 0) {
            throw ProgramExit{0};
        }
        if (left_ == memoryMarkLeft) {
            memoryAtMark = residentKilobytes();
        }
        if (next_ == rounds_[0].size()) {
            next_ = 0;
            downward_ = !downward_;
        }
        return rounds_[downward_ ? 0 : 1][next_++];
    }

    // The resident memory when this many keys are left.
    long memoryMarkLeft = -1;
    long memoryAtMark = 0;

  private:
    std::array<std::array<Key, 24>, 2> rounds_{editingRound(true), editingRound(false)};
    long left_;
    std::size_t next_ = 0;
    bool downward_ = true;
};

class Headless : public Host {
  public:
    void messagePause() override {}
    void editorStarted() override {}
    bool showsTitle() const override { return false; }
};

struct Session {
    EditingKeys keyboard;
    Headless host;
    Context ctx{keyboard, host, DriveMap{}, PrinterTarget{"unused"}};

    Session(long keys, bool fullDrawings) : keyboard(keys) {
        installWaitDuties(ctx);
        EditorState& s = ctx.state;
        s.drawingColumns = 130;
        for (int g = 1; g < glyphCount; ++g) {
            for (int w = 0; w < 8; ++w) {
                s.glyphTable.setWord(g, w, static_cast<std::uint16_t>(g * 8 + w));
            }
        }
        for (int d = 0; fullDrawings && d < drawingCount; ++d) {
            for (int c = 1; c <= 130; ++c) {
                for (int r = 1; r <= 80; ++r) {
                    s.drawingStore.set(r, c, d, static_cast<Int>(128 + (r * c + d) % 300));
                }
            }
        }
        s.savedCursorColumn = 10;
        s.savedCursorRow = 10;
        setGraphicsMode(ctx.screen);
    }
    void run() {
        try {
            runDriver(ctx, drawEditorScreen);
        } catch (const ProgramExit&) {
        }
    }
};

constexpr long passKeys = 100'000;

// The pass with empty drawings (full:0) and with all eight full of glyphs (full:1).
void mixedEditing(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(passKeys, state.range(0) == 1);
        state.ResumeTiming();
        session->run();
    }
    state.SetItemsProcessed(state.iterations() * passKeys);
}
BENCHMARK(mixedEditing)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMillisecond);

// A million keys on full drawings; the counter is what the resident memory grew by from the
// ten-thousandth key on, when the history is full: it stays flat.
void millionEditingKeys(benchmark::State& state) {
    constexpr long keys = 1'000'000;
    long growth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(keys, true);
        session->keyboard.memoryMarkLeft = keys - 10'000;
        state.ResumeTiming();
        session->run();
        growth = residentKilobytes() - session->keyboard.memoryAtMark;
    }
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(millionEditingKeys)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace varnok
