#pragma once
// A whole run in process from the start-up, its keys from a key script: drive A holds the shipped
// glyph files and the script first answers the start-up questions (drive A, no printer codes, a
// small drawing, set E). The editor then has its cursor on window cell (18, 11) and the first
// palette entry of the first group selected. The run ends when the script is used up.

#include <memory>
#include <string>
#include <utility>

#include "core/driver.hpp"
#include "core/shipped_glyphs.hpp"
#include "engine/key_script.hpp"
#include "program/wait_duties.hpp"
#include "startup/startup.hpp"
#include "support/fake_keyboard.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {

inline constexpr const char* startUpAnswers = "\"A\" Enter \"N\" Enter \"S\" Enter \"E\" Enter\n";

struct ScriptRun {
    TempDir drive;
    std::unique_ptr<ScriptKeyboard> keyboard;
    FakeHost ownHost;
    std::unique_ptr<Context> ctx;

    explicit ScriptRun(const std::string& script) : ScriptRun(script, ownHost) {}
    ScriptRun(const std::string& script, Host& host) {
        writeShippedGlyphFiles(drive.path());
        keyboard = std::make_unique<ScriptKeyboard>(parseKeyScript(startUpAnswers + script));
        DriveMap drives;
        drives.directories[0] = drive.path();
        ctx = std::make_unique<Context>(*keyboard, host, drives,
                                        PrinterTarget{(drive.path() / "printer.out").string()});
        keyboard->attachScreen(ctx->screen);
        keyboard->attachEditor(*ctx);
        installWaitDuties(*ctx);
        try {
            runDriver(*ctx, startUp);
        } catch (const ProgramExit&) {
        }
    }
    const EditorState& state() const { return ctx->state; }
    // A cell of drawing 1 with the window at its origin: window cell (c, r).
    Int cell(int column, int row) const { return state().drawingStore.cell(row, column, 0); }
    std::pair<int, int> cursor() const { return {state().cursorColumn, state().cursorRow}; }
};

} // namespace varnok::test
