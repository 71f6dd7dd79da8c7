#pragma once
// A whole program run from startUp for the start-up tests: drives A and B in temporary
// directories, drive C without a disk, and a copy of the screen at every message pause, so a
// message that is gone again by the end of the run can still be checked.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/driver.hpp"
#include "program/wait_duties.hpp"
#include "startup/startup.hpp"
#include "support/fake_keyboard.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {

// Lengths of the glyph table files used in the tests.
inline constexpr std::size_t fullHalfLength = 65535;

// A byte pattern that differs from its neighbours and from the other half's.
inline std::vector<std::uint8_t> halfPattern(std::size_t length, int seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251 + static_cast<std::size_t>(seed));
    }
    return bytes;
}

// A memory-image file: mark, segment, offset, length word `statedLength`, then `data`.
inline void writeMemoryImage(const std::filesystem::path& path, std::uint16_t statedLength,
                             const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes{0xFD,
                                    0x00,
                                    0xA0,
                                    0x00,
                                    0x00,
                                    static_cast<std::uint8_t>(statedLength & 0xFF),
                                    static_cast<std::uint8_t>(statedLength >> 8)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void writeFile(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct StartupRun {
    TempDir driveA;
    TempDir driveB;
    FakeKeyboard keyboard;
    FakeHost host;
    Context ctx;
    // The screen at each message pause, while the message stands.
    std::vector<Screen> pauses;

    StartupRun()
        : ctx(keyboard, host, drives(driveA.path(), driveB.path()),
              PrinterTarget{(driveA.path() / "printer.out").string()}) {
        installWaitDuties(ctx);
        host.onMessagePause = [this] { pauses.push_back(ctx.screen); };
    }

    static DriveMap drives(const std::filesystem::path& a, const std::filesystem::path& b) {
        DriveMap map;
        map.directories[0] = a;
        map.directories[1] = b;
        return map;
    }

    // Types the answer and ends the line with Enter.
    void answer(const std::string& text) {
        keyboard.type(text);
        keyboard.press("\r");
    }
    void answerAll(const std::vector<std::string>& answers) {
        for (const std::string& text : answers) {
            answer(text);
        }
    }

    void putLowerGlyphFile(const std::filesystem::path& drive, char set = 'E',
                           std::uint16_t stated = fullHalfLength,
                           std::size_t held = fullHalfLength) {
        writeMemoryImage(drive / (std::string("VNK-CHR.DA") + set), stated, halfPattern(held, 1));
    }
    void putUpperGlyphFile(const std::filesystem::path& drive, char set = 'E',
                           std::uint16_t stated = fullHalfLength,
                           std::size_t held = fullHalfLength) {
        writeMemoryImage(drive / (std::string("VNK-CHRU.DA") + set), stated, halfPattern(held, 2));
    }

    // Runs the program from its entry until the keys are used up.
    int run() {
        try {
            return runDriver(ctx, startUp);
        } catch (const ProgramExit& exit) {
            return exit.exitCode;
        }
    }
};

} // namespace varnok::test
