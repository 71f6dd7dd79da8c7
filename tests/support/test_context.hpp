#pragma once
// A context for tests: drive A in a fresh temporary directory, the printer in a file there,
// a fake keyboard and host, a small drawing and the graphics screen.

#include <filesystem>
#include <string>

#include "core/driver.hpp"
#include "program/wait_duties.hpp"
#include "support/fake_keyboard.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {

struct TestContext {
    TempDir drive;
    FakeKeyboard keyboard;
    FakeHost host;
    Context ctx;

    TestContext()
        : ctx(keyboard, host, driveMap(drive.path()),
              PrinterTarget{(drive.path() / "printer.out").string()}) {
        installWaitDuties(ctx);
        ctx.state.drawingColumns = 98;
        setGraphicsMode(ctx.screen);
    }

    static DriveMap driveMap(const std::filesystem::path& a) {
        DriveMap map;
        map.directories[0] = a;
        return map;
    }

    // Gives every glyph its own pattern: row w of glyph g is (g * 8 + w) * 0x9E37 (never 0 for
    // glyphs other than 0), so any mix-up of glyphs or rows shows in the pixels.
    void fillSyntheticGlyphs() {
        for (int g = 1; g < glyphCount; ++g) {
            for (int w = 0; w < 8; ++w) {
                auto v = static_cast<std::uint16_t>((g * 8 + w) * 0x9E37u);
                ctx.state.glyphTable.setWord(g, w, v == 0 ? 1 : v);
            }
        }
    }

    // Runs the driver from a step until the program ends or the keys are used up.
    int run(Step first) {
        try {
            return runDriver(ctx, first);
        } catch (const ProgramExit& exit) {
            return exit.exitCode;
        }
    }
};

} // namespace varnok::test
