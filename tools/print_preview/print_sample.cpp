// varnok-print-sample OUTDIR
// Prints a small test drawing, made of the shipped glyphs, in fast and in corrected mode
// through F8 as a user would, and writes what came out as pictures: the editor screen of the
// drawing (printing-drawing.png) and the paper of each printing at 144 dpi (printing-fast.png,
// printing-corrected.png). The pictures in docs/ are made with it.

#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "core/driver.hpp"
#include "core/shipped_glyphs.hpp"
#include "print/print_drawing.hpp"
#include "print_preview/print_preview.hpp"
#include "services/png_image.hpp"
#include "view/editor_screen.hpp"

namespace varnok {
namespace {

constexpr int previewDpi = 144;

// Hands out the dialogue keys, then no key while the printing polls; the first poll of the edit
// loop after the printing ends the run.
class DialogueKeyboard : public Keyboard {
  public:
    explicit DialogueKeyboard(std::vector<std::string> keys) : keys_(keys.begin(), keys.end()) {}
    Key readKey(KeyPoll poll) override {
        const Poll kind = poll.kind;
        if (!keys_.empty()) {
            Key key{keys_.front()};
            keys_.pop_front();
            return key;
        }
        if (kind == Poll::busy) {
            return {};
        }
        throw ProgramExit{0};
    }

  private:
    std::deque<std::string> keys_;
};

class QuietHost : public Host {
  public:
    void messagePause() override {}
    void editorStarted() override {}
};

void place(EditorState& s, int row, int column, Int glyph) {
    s.drawingStore.set(row, column, s.currentDrawing, glyph);
}

void placeText(EditorState& s, int row, int column, std::string_view text) {
    for (char c : text) {
        place(s, row, column++, static_cast<Int>(static_cast<unsigned char>(c)));
    }
}

// A small circuit of set E symbols with labels; "ROW 80" in the last row shows where the lines of
// the paper begin.
void composeDrawing(EditorState& s) {
    constexpr Int wire = 132, upright = 133;
    constexpr Int topLeft = 139, topRight = 136, bottomRight = 137, bottomLeft = 138;
    constexpr Int teeDown = 140, ground = 131;
    constexpr Int resistor = 156, led = 184, battery = 197, capacitor = 165, closedSwitch = 200;
    placeText(s, 2, 3, "PRINT TEST");
    placeText(s, 4, 3, "COLUMN 1 IS AT THE TOP");
    for (int column = 4; column <= 30; ++column) {
        place(s, 7, column, wire);
        place(s, 17, column, wire);
    }
    for (int row = 8; row <= 16; ++row) {
        place(s, row, 3, upright);
        place(s, row, 31, upright);
    }
    place(s, 7, 3, topLeft);
    place(s, 7, 31, topRight);
    place(s, 17, 31, bottomRight);
    place(s, 17, 3, bottomLeft);
    place(s, 7, 10, resistor);
    placeText(s, 6, 10, "R1");
    place(s, 7, 19, led);
    placeText(s, 6, 19, "D1");
    place(s, 12, 3, battery);
    placeText(s, 12, 5, "B1");
    place(s, 12, 31, capacitor);
    placeText(s, 12, 28, "C1");
    place(s, 17, 17, closedSwitch);
    placeText(s, 16, 17, "S1");
    place(s, 7, 25, teeDown);
    for (int row = 8; row <= 10; ++row) {
        place(s, row, 25, upright);
    }
    place(s, 11, 25, ground);
    placeText(s, 20, 3, "VARNOK");
    placeText(s, 80, 1, "ROW 80");
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs F8 with the dialogue keys on a fresh printer file and returns what the printer received.
std::vector<std::uint8_t> printWith(const std::filesystem::path& drive,
                                    std::vector<std::string> keys) {
    const std::filesystem::path printerFile = drive / "printer.out";
    std::filesystem::remove(printerFile);
    DialogueKeyboard keyboard(std::move(keys));
    QuietHost host;
    DriveMap drives;
    drives.directories[0] = drive;
    Context ctx(keyboard, host, drives, PrinterTarget{printerFile.string()});
    setGraphicsMode(ctx.screen);
    ctx.state.drawingColumns = 98;
    ctx.state.glyphTable.rewriteHalf(
        0, [&](std::span<std::uint8_t> half) { ctx.disks.loadMemoryImage("A:VNK-CHR.DAE", half); });
    composeDrawing(ctx.state);
    try {
        runDriver(ctx, printDrawing);
    } catch (const ProgramExit&) {
    }
    return readAll(printerFile);
}

void writePaper(const std::filesystem::path& path, const std::vector<std::uint8_t>& stream) {
    const PrintedPaper paper = interpretPrinterStream(stream);
    for (const PreviewDiagnostic& d : paper.diagnostics) {
        std::cerr << path.string() << ": byte " << d.offset << ": " << d.message << "\n";
    }
    const PreviewImage preview = renderPrintedPaper(paper, previewDpi);
    IndexedImage image{preview.width, preview.height, preview.strikes, {}};
    for (int strikes = 0; strikes <= maxPreviewStrikes; ++strikes) {
        const std::uint8_t grey = previewGrey(strikes);
        image.palette.push_back(Rgb{grey, grey, grey});
    }
    writeIndexedPng(path, image);
}

void writeEditorScreen(const std::filesystem::path& drive, const std::filesystem::path& path) {
    DialogueKeyboard keyboard({});
    QuietHost host;
    DriveMap drives;
    drives.directories[0] = drive;
    Context ctx(keyboard, host, drives, PrinterTarget{});
    setGraphicsMode(ctx.screen);
    ctx.state.drawingColumns = 98;
    ctx.state.glyphTable.rewriteHalf(
        0, [&](std::span<std::uint8_t> half) { ctx.disks.loadMemoryImage("A:VNK-CHR.DAE", half); });
    composeDrawing(ctx.state);
    drawEditorScreen(ctx);
    writeScreenPng(path, ctx.screen);
}

} // namespace
} // namespace varnok

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: varnok-print-sample OUTDIR\n";
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        const std::filesystem::path drive = out / "print-sample-drive";
        std::filesystem::create_directories(drive);
        varnok::writeShippedGlyphFiles(drive);
        // ESC 3 24 for fast lines, ESC 3 with 13 for the corrected advance, ESC L 192 3.
        std::ofstream(drive / "VNK-PRN.CDE", std::ios::binary) << "51,24,51,13,76,192,3\r\n";
        const std::string enter(1, 13);
        varnok::writeEditorScreen(drive, out / "printing-drawing.png");
        varnok::writePaper(out / "printing-fast.png", varnok::printWith(drive, {"f", enter}));
        varnok::writePaper(out / "printing-corrected.png",
                           varnok::printWith(drive, {"c", enter, "2", enter, "p", enter}));
        std::filesystem::remove_all(drive);
    } catch (const std::exception& error) {
        std::cerr << "varnok-print-sample: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
