/*
 * Feeds argument lists to parseCommandLine and compares the fields of the CommandLine it returns.
 * Rejected lines go through errorOf, which turns the thrown CommandLineError into plain text, so
 * one table can pair each bad line with a fragment of its message. The usage text is searched for
 * the option names separately. Directories for the drive options come from TempDir objects that
 * live as long as their test.
 */
#include "program/command_line.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace varnok::app {
namespace {

// An accepted line gives "(no error)", which holds none of the fragments in the table below, so a
// bad line that parses fails its case. Other exception types pass through and fail the test.
std::string errorOf(const std::vector<std::string>& arguments) {
    try {
        parseCommandLine(arguments);
    } catch (const CommandLineError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(CommandLine, DefaultsRunInTheWindow) {
    CommandLine line = parseCommandLine({});
    EXPECT_EQ(line.action, CommandLine::Action::run);
    EXPECT_FALSE(line.headless);
    // 0 lies outside the 1 to 16 that --scale accepts, so the default cannot be confused with a
    // scale the user gave.
    EXPECT_EQ(line.scale, 0);
    EXPECT_EQ(line.palette, "cyan");
    EXPECT_TRUE(line.printer.empty());
    for (const auto& drive : line.drives) {
        EXPECT_FALSE(drive);
    }
}

TEST(CommandLine, AMissingDriveDirectoryIsADriveWithoutADisk) {
    test::TempDir a;
    const auto missing = a.path() / "missing";
    CommandLine line = parseCommandLine({"--drive", "B=" + missing.string()});
    // Drives are indexed by letter from A = 0, so B is entry 1.
    EXPECT_EQ(line.drives[1], missing);
    // Parsing keeps the path but must not create the directory.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(CommandLine, EveryOptionTakesEffect) {
    test::TempDir a;
    test::TempDir c;
    // The list mixes forms on purpose: a small and a capital drive letter, values as the next
    // argument and one joined with "=". --headless is accepted here because --keys is present too.
    CommandLine line = parseCommandLine(
        {"--drive", "a=" + a.path().string(), "--drive", "C=" + c.path().string(), "--printer",
         "|lpr -o raw", "--keys", "k.txt", "--headless", "--screenshot=s.png", "--scale", "3",
         "--aspect", "--fullscreen", "--palette", "grey"});
    EXPECT_EQ(line.drives[0], a.path());
    EXPECT_FALSE(line.drives[1]);
    EXPECT_EQ(line.drives[2], c.path());
    EXPECT_EQ(line.printer, "|lpr -o raw");
    EXPECT_EQ(line.keys, std::filesystem::path("k.txt"));
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.screenshot, std::filesystem::path("s.png"));
    EXPECT_EQ(line.scale, 3);
    EXPECT_TRUE(line.aspect);
    EXPECT_TRUE(line.fullscreen);
    EXPECT_EQ(line.palette, "grey");
}

TEST(CommandLine, HelpVersionAndGlyphFiles) {
    EXPECT_EQ(parseCommandLine({"--help"}).action, CommandLine::Action::help);
    EXPECT_EQ(parseCommandLine({"--version"}).action, CommandLine::Action::version);
    CommandLine glyphs = parseCommandLine({"--glyph-files", "out"});
    EXPECT_EQ(glyphs.action, CommandLine::Action::writeGlyphFiles);
    EXPECT_EQ(glyphs.glyphFilesDirectory, std::filesystem::path("out"));
}

TEST(CommandLine, BadLinesSayWhatIsWrong) {
    test::TempDir dir;
    // With a real directory the drive cases can fail only for their letter, their form or a
    // repeated drive.
    std::string existing = dir.path().string();
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Fragments that repeat the value, such as "--scale  2:" with two spaces, also check that the
    // message shows the argument unaltered.
    const std::vector<Case> cases{
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--headless"}, "--headless needs --keys"},
        {{"--scale", "0"}, "--scale 0: expected 1 to 16"},
        {{"--scale", "17"}, "expected 1 to 16"},
        {{"--scale", "two"}, "two"},
        // The whole value is the number, in plain decimal.
        {{"--scale", ""}, "--scale : expected 1 to 16"},
        {{"--scale", "2x"}, "--scale 2x: expected 1 to 16"},
        {{"--scale", "0x2"}, "--scale 0x2: expected 1 to 16"},
        {{"--scale", " 2"}, "--scale  2: expected 1 to 16"},
        {{"--scale", "+2"}, "--scale +2: expected 1 to 16"},
        {{"--scale", "99999999999999999999"}, "expected 1 to 16"},
        {{"--scale"}, "--scale"},
        {{"--palette", "pink"}, "no such palette"},
        {{"--drive", "E=" + existing}, "drive letter A to D"},
        {{"--drive", existing}, "expected L=DIR"},
        {{"--drive", "A="}, "expected L=DIR"},
        {{"--drive", "b=" + existing, "--drive", "B=" + existing}, "drive B is already given"},
        {{"--keys", ""}, "--keys: the value is empty"},
        {{"--printer", ""}, "--printer: the value is empty"},
        {{"--printer", "|"}, "--printer |: no command after |"},
        {{"--printer", "| "}, "--printer | : no command after |"},
        {{"--keys", "a", "--keys", "b"}, "--keys"},
        {{"--glyph-files", "x", "--headless"}, "stands alone"},
    };
    for (const Case& c : cases) {
        std::string error = errorOf(c.arguments);
        // The failure text reads arguments[0], so a case needs at least one argument.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.arguments[0] << " gave: " << error;
    }
}

TEST(CommandLine, UsageShowsEveryOption) {
    std::string usage(usageText());
    // The value names belong to the searched text: renaming DIR or FILE in the usage fails here as
    // well.
    for (const char* option : {"--drive L=DIR", "--printer TARGET", "--keys FILE", "--headless",
                               "--screenshot FILE", "--scale N", "--aspect", "--fullscreen",
                               "--palette NAME", "--glyph-files DIR", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace varnok::app
