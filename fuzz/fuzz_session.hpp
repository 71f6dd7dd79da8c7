#pragma once
// An editor session for the fuzz targets: drive A in a directory of its own (emptied before each
// input) with the shipped glyph files, the printer a file there, and a keyboard that plays keys
// made from the input. The run ends when the keys are used up (a busy poll then finds no key, so
// work in progress finishes) or after a bound of polls.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>

#include "core/context.hpp"
#include "core/continuations.hpp"
#include "core/driver.hpp"
#include "core/shipped_glyphs.hpp"
#include "machine/failure.hpp"
#include "program/wait_duties.hpp"

namespace varnok::fuzz {

// Byte b below 0xE0 is the character b; from 0xE0 on, an extended key from this table.
inline constexpr std::uint8_t extendedKeys[] = {
    59, 60, 61,  62,  63,
    64, 65, 66,  67,  68, // F1..F10
    71, 72, 73,  75,  77,
    79, 80, 81,  82,  83, // Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del
    17, 18, 19,  20,  25,
    34, 46, 120, 121, 127}; // Alt-W, E, R, T, P, G, C, Alt-1, Alt-2, Alt-8

class BytesKeyboard : public Keyboard {
  public:
    explicit BytesKeyboard(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // For a keyboard that reads some of the bytes itself.
    std::size_t position() const { return next_; }
    void skipTo(std::size_t position) { next_ = position; }
    Key readKey(KeyPoll poll) override {
        const Poll kind = poll.kind;
        if (++polls_ > pollLimit) {
            throw ProgramExit{0};
        }
        if (next_ + 1 >= bytes_.size()) {
            if (kind == Poll::busy) {
                return {};
            }
            throw ProgramExit{0};
        }
        const std::uint8_t code = bytes_[next_++];
        const std::uint8_t shifts = bytes_[next_++] & 0x0F; // shifts, Ctrl and Alt
        if (code == 0xFF) {
            return Key{{}, shifts}; // no key this poll
        }
        if (code >= 0xE0) {
            const std::uint8_t scan = extendedKeys[(code - 0xE0) % std::size(extendedKeys)];
            return Key{std::string{'\0', static_cast<char>(scan)}, shifts};
        }
        return Key{std::string(1, static_cast<char>(code)), shifts};
    }

  private:
    static constexpr int pollLimit = 400'000;
    std::span<const std::uint8_t> bytes_;
    std::size_t next_ = 0;
    int polls_ = 0;
};

class QuietHost : public Host {
  public:
    void messagePause() override {}
    void editorStarted() override {}
};

// The drive, made once per process and emptied for every input.
inline const std::filesystem::path& fuzzDrive() {
    static const std::filesystem::path drive = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("varnok-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    for (const auto& entry : std::filesystem::directory_iterator(drive)) {
        std::filesystem::remove_all(entry.path());
    }
    for (const char set : {'E', 'G'}) { // plainly: a flushed replacement per input is slow
        const auto bytes = shippedLowerGlyphFile(set);
        std::ofstream(drive / (std::string("VNK-CHR.DA") + set), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    return drive;
}

// Runs the editor with the shipped set E from the edit loop; failures the program ends on are
// fine, anything else (a crash, a sanitizer report, an exception of another kind) is a finding.
// A keyboard that looks at the editor (the pointer's) is shown its state before the run.
inline void runEditor(Keyboard& keyboard, const std::filesystem::path& drive, bool bigDrawing,
                      const std::function<void(const EditorState&)>& started = {}) {
    QuietHost host;
    DriveMap drives;
    drives.directories[0] = drive;
    auto ctx = std::make_unique<Context>(keyboard, host, drives,
                                         PrinterTarget{(drive / "LPT1.BIN").string()});
    installWaitDuties(*ctx);
    if (started) {
        started(ctx->state);
    }
    ctx->state.drawingColumns = bigDrawing ? 130 : 98;
    try {
        ctx->state.glyphTable.rewriteHalf(0, [&](std::span<std::uint8_t> half) {
            ctx->disks.loadMemoryImage("A:VNK-CHR.DAE", half);
        });
    } catch (const Failure&) {
        // start-up would ask again; the editor runs with what was copied
    }
    try {
        runDriver(*ctx, drawEditorScreen);
    } catch (const ProgramExit&) {
    }
}

} // namespace varnok::fuzz
