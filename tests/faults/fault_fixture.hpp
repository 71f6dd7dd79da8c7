#pragma once
// The fault-injection set: an editor session on a drive of its own, with the printer a given
// target, the message each fault shows, and a record of every file on the drive so a test can
// show that a fault changed none of them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/driver.hpp"
#include "support/fake_keyboard.hpp"
#include "support/screen_text.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {

// Every file below a directory (links as links) with its bytes.
inline std::map<std::string, std::string> filesOf(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        if (entry.is_symlink()) {
            files[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            files[name] = "special";
        }
    }
    return files;
}

struct FaultSession {
    TempDir root;
    std::filesystem::path a = root.path() / "A";
    FakeHost host;
    std::optional<Screen> messageScreen; // the screen while the last message stood

    FaultSession() {
        std::filesystem::create_directories(a);
        host.onMessagePause = [this] {
            if (ctx) {
                messageScreen = ctx->screen;
            }
        };
    }

    // The editor on drive A with the given printer, every glyph set so failures show on screen.
    void start(Keyboard& keyboard, const std::string& printer = {}) {
        DriveMap drives;
        drives.directories[0] = a;
        ctx.emplace(keyboard, host, drives, PrinterTarget{printer});
        ctx->state.drawingColumns = 98;
        setGraphicsMode(ctx->screen);
    }

    int run(Step first) {
        try {
            return runDriver(*ctx, first);
        } catch (const ProgramExit& exit) {
            return exit.exitCode;
        }
    }

    // The message box showed the text and the title bar a detail containing every part given.
    void expectMessage(std::string_view message, const std::vector<std::string>& detailParts) {
        ASSERT_TRUE(messageScreen.has_value()) << "no message shown";
        EXPECT_EQ(textAt(*messageScreen, 23, 10, 21), message);
        ASSERT_FALSE(host.notices.empty()) << "no detail shown";
        for (const std::string& part : detailParts) {
            EXPECT_NE(host.notices.back().find(part), std::string::npos)
                << "'" << part << "' missing from: " << host.notices.back();
        }
    }

    std::optional<Context> ctx;
};

inline const std::string enterKey(1, 13);
inline const std::string escapeKey(1, 27);

} // namespace varnok::test
