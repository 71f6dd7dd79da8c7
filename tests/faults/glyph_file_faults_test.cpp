// Glyph files that are damaged: the user is told, and the exit never replaces the user's upper
// glyph file without keeping it.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "startup/startup_fixture.hpp"

namespace varnok::test {
namespace {

// Each case puts glyph files on drive A of a fresh StartupRun and queues its keys before
// run.run(), then checks the host's notices. The upper-file tests also queue the exit keys and
// check what is on the drive afterwards, while the lower-file test stops at start-up.
const std::vector<std::string> startAnswers = {"A", "N", "S", "E"};

bool anyNoticeHas(const FakeHost& host, const std::string& part) {
    for (const std::string& notice : host.notices) {
        if (notice.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(GlyphFileFault, ADamagedUpperFileIsKeptBeforeTheExitSavesOverIt) {
    struct Case {
        const char* what;
        std::function<void(StartupRun&, const std::filesystem::path&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"wrong mark",
         [](StartupRun&, const std::filesystem::path& file) {
             std::string bytes = fileContents(file);
             // Only the first byte changes and the length stays whole, so the file can't be
             // refused for its size.
             bytes[0] = 0;
             writeFile(file, bytes);
         },
         "(54)"},
        {"cut short",
         [](StartupRun& run, const std::filesystem::path&) {
             run.putUpperGlyphFile(run.driveA.path(), 'E', fullHalfLength, 1000);
         },
         "(54)"},
        {"not a file",
         [](StartupRun&, const std::filesystem::path& file) {
             std::filesystem::remove(file);
             // A failed ASSERT leaves only this lambda; the test body carries on with the case.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "not a regular file (54)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartupRun run;
        const auto a = run.driveA.path();
        const auto upper = a / "VNK-CHRU.DAE";
        run.putLowerGlyphFile(a);
        run.putUpperGlyphFile(a);
        c.damage(run, upper);
        // Taken after the damage and before the run: the exit save puts a new file under this
        // name, so the damaged bytes must be read now. A pipe is not read, because opening one
        // that has no writer would block.
        const bool special = !std::filesystem::is_regular_file(upper);
        const std::string old = special ? std::string() : fileContents(upper);
        run.answerAll(startAnswers);
        // F10 as two bytes, NUL and 68. The braces matter: parentheses would mean 68 repeated zero
        // times, an empty string.
        run.keyboard.press(std::string{'\0', 68});
        for (const char* key : {"y", "\r", "y", "\r"}) {
            run.keyboard.press(key);
        }
        run.run();
        EXPECT_TRUE(anyNoticeHas(run.host, "VNK-CHRU.DAE on drive A")) << c.what;
        EXPECT_TRUE(anyNoticeHas(run.host, c.reason));
        EXPECT_TRUE(anyNoticeHas(run.host, "F10 keeps the old file as VNK-CHRU.DAE.damaged"));
        EXPECT_TRUE(anyNoticeHas(run.host, "kept as " + (a / "VNK-CHRU.DAE.damaged").string()));
        if (!special) {
            EXPECT_EQ(fileContents(a / "VNK-CHRU.DAE.damaged"), old) << "kept byte for byte";
        } else {
            EXPECT_FALSE(std::filesystem::is_regular_file(a / "VNK-CHRU.DAE.damaged"));
        }
        // Seven bytes come before the glyph data. For the pipe case this also shows that a regular
        // file has taken its place, since file_size fails on a pipe.
        EXPECT_EQ(std::filesystem::file_size(upper), 7u + fullHalfLength) << "the new save";
    }
}

TEST(GlyphFileFault, AMissingUpperFileIsNoDamageAndAWholeOneIsReplacedAsBefore) {
    for (const bool present : {false, true}) {
        StartupRun run;
        const auto a = run.driveA.path();
        run.putLowerGlyphFile(a);
        if (present) {
            run.putUpperGlyphFile(a);
        }
        run.answerAll(startAnswers);
        run.keyboard.press(std::string{'\0', 68});
        for (const char* key : {"y", "\r", "y", "\r"}) {
            run.keyboard.press(key);
        }
        run.run();
        // front() is evaluated only when the expectation fails, and then the list has an entry.
        EXPECT_TRUE(run.host.notices.empty()) << run.host.notices.front();
        EXPECT_FALSE(std::filesystem::exists(a / "VNK-CHRU.DAE.damaged"));
        EXPECT_EQ(std::filesystem::file_size(a / "VNK-CHRU.DAE"), 7u + fullHalfLength);
    }
}

TEST(GlyphFileFault, ALowerFileStatingLessThanAHalfSaysHowMuchItHeld) {
    struct Case {
        std::uint16_t stated;
        const char* says;
    };
    // A glyph's eight words lie 8192 bytes apart, at 2g + 8192w. So 32768 bytes hold words 0 to 3
    // of every glyph and no glyph whole, while 65534 bytes lack just word 7 of glyph 4095 (8190 +
    // 57344 = 65534), leaving 4095 whole.
    for (const Case& c : {Case{0, "holds only 0 of 65535 bytes (0 of 4096 glyphs whole)"},
                          Case{32768, "holds only 32768 of 65535 bytes (0 of 4096 glyphs whole)"},
                          Case{65534, "holds only 65534 of 65535 bytes (4095 of 4096"}}) {
        StartupRun run;
        run.putLowerGlyphFile(run.driveA.path(), 'E', c.stated, c.stated);
        run.answerAll(startAnswers);
        run.run();
        EXPECT_TRUE(run.host.started) << "it loads as the file says";
        EXPECT_TRUE(anyNoticeHas(run.host, c.says)) << c.stated;
        EXPECT_TRUE(anyNoticeHas(run.host, "varnok --glyph-files " + run.driveA.path().string()));
    }
}

} // namespace
} // namespace varnok::test
