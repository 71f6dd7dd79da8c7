// A set export is all or none even when the run is killed: killed at every step of storing the
// four pictures (each new version, the record of the renames, each rename, the removal of the
// record), the set on disk is all old, or once the record is whole, all new after the next run
// that looks there: the next export into the same place, or the next start for the drives.

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "core/shipped_glyphs.hpp"
#include "export/export_fixture.hpp"
#include "faults/fault_fixture.hpp"
#include "program/export_command.hpp"
#include "services/png_image.hpp"
#include "support/varnok_process.hpp"

namespace varnok {
namespace {

const std::vector<std::string> pictureNames{"set-1.png", "set-2.png", "set-3.png", "set-4.png"};

struct SetKill : test::ExportFiles {
    std::filesystem::path drive = dir.path() / "A";
    std::filesystem::path home = dir.path() / "home";

    SetKill() {
        std::filesystem::create_directories(drive);
        std::filesystem::create_directories(home);
        writeShippedGlyphFiles(drive);
        test::writeFile(drive / "VNK-ART4.FLS", std::string("\"ONE\",\"TWO\",\"THR\",\"FOU\"\r\n"));
        int column = 2;
        for (const char* name : {"VNK-ART.ONE", "VNK-ART.TWO", "VNK-ART.THR", "VNK-ART.FOU"}) {
            writeDrawing(std::string("A/") + name, {{2, column++, 'N'}});
        }
    }

    // The pictures of an older export: one pixel each.
    void writeOldSet() {
        for (const std::string& name : pictureNames) {
            writeIndexedPng(drive / name, IndexedImage{1, 1, {0}, {Rgb{9, 9, 9}}});
        }
    }

    // 0: each picture is the old one, 1: each is new, -1: a mix or a picture missing.
    int setState() const {
        int old = 0;
        int fresh = 0;
        for (const std::string& name : pictureNames) {
            const IndexedImage picture = readIndexedPng(drive / name);
            old += picture.width == 1 ? 1 : 0;
            fresh += picture.width > 1 ? 1 : 0;
        }
        return old == 4 ? 0 : fresh == 4 ? 1 : -1;
    }

    std::vector<std::string> hiddenFiles() const {
        std::vector<std::string> hidden;
        for (const auto& entry : std::filesystem::directory_iterator(drive)) {
            if (entry.path().filename().string().starts_with(".")) {
                hidden.push_back(entry.path().filename().string());
            }
        }
        return hidden;
    }

    int exportSet(const FaultSeam& seam) {
        std::ostringstream out, err;
        return app::runExport(
            app::parseExportCommand(
                {"--drive", "A=" + drive.string(), "A:VNK-ART4.FLS", (drive / "set.png").string()}),
            out, err, seam);
    }

    // Runs the set export in a child with the seam; returns its wait status.
    int exportInChild(const FaultSeam& seam) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::_exit(exportSet(seam));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
};

// The steps the seam sees, once through.
std::vector<WriteStep> stepsOfOneExport(SetKill& test) {
    std::vector<WriteStep> steps;
    EXPECT_EQ(test.exportSet([&](WriteStep step) {
        steps.push_back(step);
        return 0;
    }),
              0);
    return steps;
}

TEST_F(SetKill, KilledAtEveryStepTheNextRunLeavesTheSetAllOldOrAllNew) {
    writeOldSet();
    const std::vector<WriteStep> steps = stepsOfOneExport(*this);
    // Four pictures of three steps, the record of four, four renames and the record's removal.
    ASSERT_EQ(steps.size(), 21u);
    const std::size_t recordInPlace = steps.size() - 6; // the record's own rename
    ASSERT_EQ(steps[recordInPlace], WriteStep::replace);
    ASSERT_EQ(steps.back(), WriteStep::forget);
    for (const bool nextIsAStart : {false, true}) {
        for (std::size_t kill = 0; kill < steps.size(); ++kill) {
            SCOPED_TRACE((nextIsAStart ? "next a start, killed before step "
                                       : "next an export, "
                                         "killed before step ") +
                         std::to_string(kill));
            writeOldSet();
            std::size_t seen = 0;
            const int status = exportInChild([&](WriteStep) {
                if (seen++ == kill) {
                    ::raise(SIGKILL);
                }
                return 0;
            });
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            if (nextIsAStart) {
                test::writeFile(home / "none.keys", std::string(""));
                const test::Outcome start =
                    test::runVarnok(home, {"--headless", "--keys", (home / "none.keys").string(),
                                           "--drive", "A=" + drive.string()});
                EXPECT_EQ(start.exitCode, 0) << start.err;
            } else {
                std::ostringstream out, err;
                EXPECT_EQ(app::runExport(
                              app::parseExportCommand({"--drive", "A=" + drive.string(), "A:ONE",
                                                       (drive / "other.png").string()}),
                              out, err),
                          0)
                    << err.str();
            }
            EXPECT_EQ(setState(), kill <= recordInPlace ? 0 : 1);
            EXPECT_EQ(hiddenFiles(), std::vector<std::string>{}) << "nothing of the dead run left";
        }
    }
}

// A step that fails is a failure of the export (exit code 1). Before the record is whole it
// leaves the old set and nothing beside it; after, the record keeps the renames still to make,
// and the next export into the same place makes the set all new.
TEST_F(SetKill, AFailureAtEveryStepIsAFailureAndTheSetEndsAllOldOrAllNew) {
    writeOldSet();
    const std::size_t steps = stepsOfOneExport(*this).size();
    const std::size_t recordInPlace = steps - 6;
    for (std::size_t failing = 0; failing < steps; ++failing) {
        SCOPED_TRACE("step " + std::to_string(failing) + " fails");
        writeOldSet();
        std::size_t seen = 0;
        const int status = exportInChild([&](WriteStep) { return seen++ == failing ? EIO : 0; });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        if (failing <= recordInPlace) {
            EXPECT_EQ(setState(), 0);
            EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
        }
        std::ostringstream out, err;
        ASSERT_EQ(app::runExport(app::parseExportCommand({"--drive", "A=" + drive.string(), "A:ONE",
                                                          (drive / "other.png").string()}),
                                 out, err),
                  0);
        EXPECT_EQ(setState(), failing <= recordInPlace ? 0 : 1);
        EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace varnok
