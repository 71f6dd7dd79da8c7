// The one rule of every picture the program writes: which files are pictures of each kind (by
// their first bytes), which outputs are refused and why, and that a picture is stored whole or
// not at all, its directory rid of what dead runs left.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "services/disk_fixture.hpp"
#include "services/leftover_files.hpp"
#include "services/picture_files.hpp"
#include "services/png_image.hpp"
#include "services/run_identity.hpp"

namespace varnok::test {
namespace {

// The signature that every PNG file starts with; all eight bytes must be there for a file to count
// as one.
const std::string pngHead("\x89PNG\r\n\x1A\n", 8);

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(PictureFiles, AFileIsAPictureOfAKindByItsFirstBytesOnly) {
    struct Case {
        PictureFormat format;
        std::string head;
        bool picture;
    };
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // PNG and PDF must match from the very first byte. SVG may have a byte order mark, blanks, an
    // XML declaration, comments and one DOCTYPE before its first element, which must be svg. The
    // character after the name has to be seen, or "<svg" could still turn out to be "<svgfont>". A
    // ">" inside a quoted entity value does not end the DOCTYPE.
    for (const Case& c : std::vector<Case>{
             {PictureFormat::png, pngHead + "IHDR", true},
             {PictureFormat::png, pngHead.substr(0, 7), false}, // cut short
             {PictureFormat::png, "x" + pngHead, false},
             {PictureFormat::png, "", false},
             {PictureFormat::png, "%PDF-1.5", false},
             {PictureFormat::pdf, "%PDF-1.5\n", true},
             {PictureFormat::pdf, " %PDF-1.5", false},
             {PictureFormat::pdf, "%PDF", false},
             {PictureFormat::pdf, pngHead, false},
             {PictureFormat::svg, "<svg xmlns=\"http://www.w3.org/2000/svg\">", true},
             {PictureFormat::svg, xml + "<svg width=\"8\">", true},
             {PictureFormat::svg, "\xEF\xBB\xBF" + xml + "<svg>", true},
             {PictureFormat::svg, xml + "<!-- made by hand -->\n<!-- twice -->\n<svg\n", true},
             {PictureFormat::svg,
              xml + "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"x.dtd\">\n<svg/>", true},
             {PictureFormat::svg, "<!DOCTYPE svg [ <!ENTITY a \">\"> ]>\n<svg>", true},
             {PictureFormat::svg, "  \n<svg>", true},
             // Near misses: an element named svg appears, but not as the document's first.
             {PictureFormat::svg, "draw the <svg> icon\n", false},
             {PictureFormat::svg, "<html><body><svg width=\"1\"></svg></body></html>", false},
             {PictureFormat::svg, "<!DOCTYPE html>\n<html><svg>", false},
             {PictureFormat::svg, xml + "<svgfont>", false},
             {PictureFormat::svg, xml + "<!-- <svg> in a comment never ends", false},
             {PictureFormat::svg, "<!-- a comment --><p>see <svg></p>", false},
             {PictureFormat::svg, "<?xml version=\"1.0\"", false},
             {PictureFormat::svg, "<svg", false}, // where the element name ends is not seen
             {PictureFormat::svg, "<!DOCTYPE svg><!DOCTYPE svg><svg>", false},
             {PictureFormat::svg, pngHead, false},
         }) {
        EXPECT_EQ(startsAsPicture(c.format, c.head), c.picture)
            << static_cast<int>(c.format) << " " << c.head;
    }
}

// Gives each test a directory for drive A, an ordinary output directory, and the guard that tells
// the check which drives and input files to protect. The members are initialised in the order
// written, so dir has to stay before the two paths built from it.
struct PictureOutputs : ::testing::Test {
    TempDir dir;
    std::filesystem::path drive = dir.path() / "A";
    std::filesystem::path out = dir.path() / "out";
    PictureGuard guard;

    PictureOutputs() {
        std::filesystem::create_directories(drive);
        std::filesystem::create_directories(out);
        guard.drives.directories[0] = drive;
        // Drive C points at a directory that does not exist, which must not disturb the check of
        // other outputs.
        guard.drives.directories[2] = dir.path() / "no-such-drive";
    }

    // Why the output is refused, or "" when it may be written.
    std::string refusal(const std::filesystem::path& output, PictureFormat format) {
        try {
            checkPictureOutput(output, format, guard);
        } catch (const PictureOutputError& error) {
            // The full message is checked on each refusal, so the tables below need to state only
            // the reason.
            EXPECT_EQ(std::string(error.what()),
                      output.string() + ": " + error.reason() + "; nothing is written");
            return error.reason();
        }
        return {};
    }
};

// Fills both directories with files that an output could destroy, then asks for each path whether
// a picture may go there. Nothing is written by the check itself, so all the cases can share one
// set of files.
TEST_F(PictureOutputs, AnOutputIsRefusedWhereItWouldLoseAnythingButAPictureOfItsKind) {
    writeFile(drive / "VNK-CHR.DAE", Bytes(100, 0));
    writeFile(drive / "VNK-ART.ABC", Bytes(100, 1));
    writeFile(drive / "VNK-ART.PNG", pngHead); // a drawing whose bytes begin as a picture
    writeFile(drive / "old.png", pngHead);
    writeFile(out / "input.bin", std::string("printer bytes"));
    // A second name for the same file: comparing paths would miss it, so inputs have to be
    // recognised by the file itself.
    std::filesystem::create_hard_link(out / "input.bin", out / "second-name.png");
    writeFile(out / "picture.png", pngHead);
    writeFile(out / "document.pdf", std::string("%PDF-1.4\n"));
    writeFile(out / "drawing.svg", std::string("<?xml version=\"1.0\"?>\n<svg/>"));
    writeFile(out / "page.svg", std::string("<html><svg></svg></html>"));
    writeFile(out / "notes.svg", std::string("draw the <svg> icon\n"));
    writeFile(out / "notes.png", std::string("my notes\n"));
    // The target is a real PNG picture, so being a link is the only reason to refuse this one.
    std::filesystem::create_symlink(out / "picture.png", out / "link.png");
    std::filesystem::create_symlink(out / "nowhere.png", out / "dangling.png");
    std::filesystem::create_directory(out / "folder.png");
    // Opening a pipe for reading can wait until someone writes to it, so the kind of file has to
    // be looked at before its first bytes are.
    ASSERT_EQ(::mkfifo((out / "pipe.png").c_str(), 0600), 0);
    guard.inputs = {out / "input.bin"};
    const std::string notPng = "exists and is not a PNG picture";
    const std::string dataName =
        "is in the directory of drive A and not named as a PNG picture (.png), so it could be a "
        "data file";
    struct Case {
        std::filesystem::path output;
        PictureFormat format;
        std::string refusal;
    };
    // The expected reasons also fix the order of the rules. input.bin is no picture, yet it is
    // refused as a file this run reads; VNK-CHR.DAE has the wrong name for a picture too, yet its
    // content is named first. The naming rule holds only inside a drive's directory, so notes.txt
    // is fine in out. VNK-ART.ABC.PNG passes because a name with two dots cannot be typed as a
    // data file.
    for (const Case& c : std::vector<Case>{
             {drive / "VNK-CHR.DAE", PictureFormat::png, notPng},
             {drive / "VNK-ART.ABC", PictureFormat::png, notPng},
             {drive / "VNK-ART.PNG", PictureFormat::png, dataName},
             {drive / "vnk-art.png", PictureFormat::png, dataName}, // the same name to the editor
             {drive / "VNK-CHR.DAG", PictureFormat::png, dataName}, // not there yet
             {drive / "NOTES", PictureFormat::png, dataName},
             {drive / "old.png", PictureFormat::png, ""},
             {drive / "VNK-1.png", PictureFormat::png, ""}, // the first of a set's pictures
             {drive / "new.png", PictureFormat::png, ""},
             {drive / "VNK-ART.ABC.PNG", PictureFormat::png, ""}, // F12's own name
             {drive / "new.svg", PictureFormat::png,
              "is in the directory of drive A and not named as a PNG picture (.png), so it could "
              "be a data file"},
             {dir.path() / "no-such-drive" / "x.png", PictureFormat::png, ""},
             {out / "input.bin", PictureFormat::png, "is a file this run reads"},
             {out / "second-name.png", PictureFormat::png, "is a file this run reads"},
             {out / "link.png", PictureFormat::png,
              "is a link; a picture is never written through one"},
             {out / "dangling.png", PictureFormat::png,
              "is a link; a picture is never written through one"},
             {out / "folder.png", PictureFormat::png, "is a directory; name the picture's file"},
             {out / "pipe.png", PictureFormat::png, "is not a regular file"},
             {out / "picture.png", PictureFormat::png, ""},
             {out / "picture.png", PictureFormat::pdf, "exists and is not a PDF document"},
             {out / "document.pdf", PictureFormat::pdf, ""},
             {out / "drawing.svg", PictureFormat::svg, ""},
             {out / "page.svg", PictureFormat::svg, "exists and is not an SVG document"},
             {out / "notes.svg", PictureFormat::svg, "exists and is not an SVG document"},
             {out / "notes.png", PictureFormat::png, notPng},
             {out / "notes.txt", PictureFormat::png, ""}, // nothing there, outside the drives
         }) {
        EXPECT_EQ(refusal(c.output, c.format), c.refusal) << c.output;
    }
}

TEST_F(PictureOutputs, AnUnreadableFileIsNoPictureToReplace) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    // The bytes are those of a picture, so only the missing read permission can lead to the
    // refusal. What cannot be read cannot be shown to be a picture, and is kept.
    writeFile(out / "secret.png", pngHead);
    ::chmod((out / "secret.png").c_str(), 0);
    EXPECT_EQ(refusal(out / "secret.png", PictureFormat::png), "exists and is not a PNG picture");
}

// What the directory holds, names and bytes.
std::map<std::string, Bytes> contentsOf(const std::filesystem::path& directory) {
    // Comparing two of these maps checks names and bytes at once: a temporary left behind would be
    // an extra key. It looks at one level only and reads each entry as a file.
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        files[entry.path().filename().string()] = readFile(entry.path());
    }
    return files;
}

TEST_F(PictureOutputs, AFailureAtAnyStepKeepsTheOldPictureWholeAndSaysWhy) {
    writeFile(out / "old.png", pngHead + "old");
    const auto before = contentsOf(out);
    struct Case {
        WriteStep step;
        int error;
        std::string reason;
    };
    // One case or more for each step of a store. EFBIG and EDQUOT are reported as a full disk as
    // well, since to the user they mean the same: no more can be written.
    for (const Case& c : std::vector<Case>{{WriteStep::create, EACCES, "permission denied"},
                                           {WriteStep::write, ENOSPC, "the disk is full"},
                                           {WriteStep::write, EFBIG, "the disk is full"},
                                           {WriteStep::sync, EIO, "Device I/O error"},
                                           {WriteStep::replace, EDQUOT, "the disk is full"}}) {
        try {
            // The fault seam is handed in for this one call, unlike the one on Disks, and gives
            // the error for the chosen step and 0 for the others.
            storePictureFile(out / "old.png", PictureFormat::png, Bytes(5000, 7), guard,
                             [&](WriteStep step) { return step == c.step ? c.error : 0; });
            ADD_FAILURE() << "stored despite the fault";
        } catch (const PictureOutputError& error) {
            EXPECT_EQ(error.reason(), c.reason);
            EXPECT_EQ(std::string(error.what()),
                      (out / "old.png").string() + ": cannot write: " + c.reason);
        }
        EXPECT_TRUE(contentsOf(out) == before) << "old file whole, nothing left beside it";
    }
    // Without a seam the store goes through. The old file begins as a PNG picture, so the guard
    // lets it be replaced, and the unchanged number of entries shows that the temporary became the
    // picture.
    storePictureFile(out / "old.png", PictureFormat::png, bytesOf(pngHead + "new"), guard);
    EXPECT_EQ(readFile(out / "old.png"), bytesOf(pngHead + "new"));
    EXPECT_EQ(contentsOf(out).size(), before.size());
}

// A write the system refuses part way, as a full disk does: the file size limit, with its
// signal ignored, in a child of its own.
TEST(PngFiles, AFullDiskUnderThePngWriterKeepsTheOldFileWhole) {
    TempDir dir;
    const auto path = dir.path() / "shot.png";
    Screen old;
    writeScreenPng(path, old);
    const Bytes before = readFile(path);
    IndexedImage noise{640, 400, {}, {Rgb{0, 0, 0}, Rgb{1, 1, 1}, Rgb{2, 2, 2}, Rgb{3, 3, 3}}};
    for (std::size_t i = 0; i < 640u * 400u; ++i) {
        noise.indices.push_back(static_cast<std::uint8_t>((i * 2654435761u) >> 30));
    }
    // The size limit applies to a whole process and a lowered hard limit cannot normally be raised
    // again, so it is set in a child, and the test process goes on without it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // No file the child writes may grow past 4096 bytes. With SIGXFSZ ignored, a write beyond
        // that fails with EFBIG; otherwise the signal would end the child before the writer could
        // report anything.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child tells its result by its exit status: 1 when the writer threw PngError, 0 when
        // it did not. It leaves with _exit so that the exit handlers and buffered output copied
        // from the parent are not run or written a second time.
        try {
            writeIndexedPng(path, noise);
        } catch (const PngError&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a normal exit from death by a signal; only after a normal exit does the status below
    // mean anything.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the failure is reported";
    EXPECT_EQ(readFile(path), before);
    // The old picture is the only entry, so the cut-off temporary was removed too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(PictureOutputs, WhereAPictureIsWrittenWhatDeadRunsLeftGoes) {
    // Without an identity for this run, no temporary could be told to belong to a live or a dead
    // one, so there is nothing to test.
    const std::optional<RunIdentity> self = thisRun();
    if (!self) {
        GTEST_SKIP() << "the system tells no run";
    }
    RunIdentity dead = *self;
    dead.startTicks += 1; // this process number, another start: a run that is gone
    // The name of a temporary carries the run that made it. One is given the dead run and the
    // other this one, and that difference alone decides which may be removed.
    const auto left = temporaryBeside(out / "p-1.pdf", 7, dead);
    const auto mine = temporaryBeside(out / "p-2.pdf", 8, self);
    writeFile(left, std::string("%PDF-cut short"));
    writeFile(mine, std::string("%PDF-being written"));
    writeFile(out / "notes.txt", std::string("mine"));
    writeFile(out / ".notes.~2", std::string("a hidden file of the user's, named by no run"));
    // Made an hour old so that neither its age nor its temporary-looking name is enough to have it
    // removed: the name tells no run.
    std::filesystem::last_write_time(
        out / ".notes.~2", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // The picture stored is neither p-1 nor p-2 and is of another kind, so the cleaning covers the
    // whole directory, not just leftovers of the same output.
    storePictureFile(out / "other.png", PictureFormat::png, bytesOf(pngHead), guard);
    EXPECT_FALSE(std::filesystem::exists(left));
    EXPECT_TRUE(std::filesystem::exists(mine)) << "its run goes on";
    EXPECT_TRUE(std::filesystem::exists(out / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(out / ".notes.~2"));
}

} // namespace
} // namespace varnok::test
