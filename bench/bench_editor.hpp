#pragma once
// What the benchmarks share: a keyboard that never runs out, a host that never pauses, and an
// editor on a drawing of many different glyphs, its screen drawn and its edit loop entered.

#include <filesystem>
#include <string>
#include <utility>

#include "core/context.hpp"
#include "editor/edit_loop.hpp"
#include "program/wait_duties.hpp"
#include "view/editor_screen.hpp"

namespace varnok::bench {

// The same key, or none, at every poll.
class RepeatingKeyboard : public Keyboard {
  public:
    explicit RepeatingKeyboard(std::string keyIn) : key(std::move(keyIn)) {}
    Key readKey(KeyPoll) override { return {key}; }
    std::string key;
};

class QuietHost : public Host {
  public:
    void messagePause() override {}
    void editorStarted() override {}
    bool showsTitle() const override { return false; } // as headless
};

struct Editor {
    explicit Editor(std::string key, DriveMap drives = {}, std::string printer = "unused")
        : keyboard(std::move(key)),
          ctx(keyboard, host, std::move(drives), PrinterTarget{std::move(printer)}) {
        installWaitDuties(ctx);
        ctx.state.drawingColumns = 98;
        for (int g = 1; g < glyphCount; ++g) {
            for (int w = 0; w < 8; ++w) {
                ctx.state.glyphTable.setWord(g, w, static_cast<std::uint16_t>(g * 8 + w));
            }
        }
        for (int r = 1; r <= 80; ++r) {
            for (int c = 1; c <= 98; ++c) {
                ctx.state.drawingStore.set(r, c, 0, static_cast<Int>(128 + (r * c) % 300));
            }
        }
        setGraphicsMode(ctx.screen);
        drawEditorScreen(ctx);
        editLoop(ctx);
    }
    RepeatingKeyboard keyboard;
    QuietHost host;
    Context ctx;
};

} // namespace varnok::bench
