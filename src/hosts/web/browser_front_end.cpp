#include "hosts/web/browser_front_end.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "engine/front_end_engine.hpp"
#include "engine/palettes.hpp"
#include "engine/web_keys.hpp"
#include "hosts/web/page_bridge.hpp"
#include "hosts/web/panel_json.hpp"
#include "machine/code_page_437.hpp"
#include "print_preview/print_preview.hpp"
#include "services/plain_io.hpp"
#include "services/png_image.hpp"

namespace varnok::app {

namespace {

constexpr int previewDpi = 144;

const std::filesystem::path pictureDirectory{"/tmp/pictures"};

// The paper in the shades of its strike counts, as the print preview tool writes it.
IndexedImage paperPicture(const PreviewImage& preview) {
    IndexedImage image;
    image.width = preview.width;
    image.height = preview.height;
    image.indices = preview.strikes;
    for (int strikes = 0; strikes <= maxPreviewStrikes; ++strikes) {
        const std::uint8_t grey = previewGrey(strikes);
        image.palette.push_back(Rgb{grey, grey, grey});
    }
    return image;
}
const std::filesystem::path jobDirectory{"/tmp/print-jobs"};

// A pointer moving over the screen or leaving it is no key: the typing cursor blinks on.
bool hoverOnly(const BrowserKeyEvent& event) {
    return event.code == "Pointer" && (event.key.starts_with("move ") || event.key == "leave");
}

int waitMs(FrontEndHost::Clock::time_point now, FrontEndHost::Clock::time_point until) {
    if (until == FrontEndHost::Clock::time_point::max()) {
        return -1;
    }
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
}

} // namespace

BrowserHost::BrowserHost(std::filesystem::path printerFile,
                         std::function<std::string()> pictureName)
    : printerFile_(std::move(printerFile)), pictureName_(std::move(pictureName)) {
    std::error_code ignored;
    std::filesystem::create_directories(pictureDirectory, ignored);
    std::filesystem::create_directories(jobDirectory, ignored);
}

// Busy work gives the page back its event loop once a frame, so the page draws and an Esc gets
// through.
void BrowserHost::pump(FrontEndEngine& engine, bool busy) {
    if (busy) {
        page::waitForEvent(0, false);
    }
    while (auto event = page::nextEvent()) {
        if (event->code.empty() && event->key == "keep") {
            if (keep_) {
                keep_();
            }
            continue;
        }
        if (event->code.empty()) {
            redraw_ = true; // in another palette
            paletteName_ = page::paletteName();
            continue;
        }
        if (!hoverOnly(*event)) {
            engine.keyPressed();
        }
        if (event->code == "Pointer") {
            pointerEvent(engine, event->key);
        } else if (event->code == "Keys") {
            engine.sendKeys(keysFromPage(event->key)); // a click on the panel
        } else if (event->code == "F12") {
            engine.pictureKey(); // a key of the page, like F11: the program never sees it
        } else if (auto key = translateBrowserKey(*event, locks_)) {
            engine.typed(*key);
        }
    }
}

void BrowserHost::waitForEvent(FrontEndEngine& engine, Clock::time_point deadline, bool idle) {
    (void)engine;
    page::waitForEvent(waitMs(Clock::now(), deadline), idle);
}

namespace {

// The page's picture files are downloads: the notice names the download, not the page's memory
// file system.
std::string pageNotice(const std::string& notice) {
    const std::string directory = pictureDirectory.string() + "/";
    const std::string written = "picture written to " + directory;
    if (notice.starts_with(written)) {
        return "picture downloaded as " + notice.substr(written.size());
    }
    std::string shown = notice;
    for (auto at = shown.find(directory); at != std::string::npos; at = shown.find(directory)) {
        shown.erase(at, directory.size());
    }
    return shown;
}

} // namespace

void BrowserHost::presentTitle(const std::string& utf8Title, const std::string& notice) {
    if (utf8Title != title_) {
        title_ = utf8Title;
        page::setTitle(title_);
    }
    if (notice != notice_) {
        notice_ = notice;
        page::showNotice(utf8FromCp437(pageNotice(notice_)));
    }
}

// A notice stands until the next key: the program's, and the page's own (a file not put into a
// drive).
void BrowserHost::keyRead(const Key& key) {
    (void)key;
    notice_.clear();
    page::showNotice("");
}

std::vector<std::string> BrowserHost::windowKeys() const {
    return {"F11 full screen", "F12 picture of it"};
}

std::string BrowserHost::pictureFile() {
    pictureFile_ = pictureDirectory / pictureName_();
    std::error_code ignored;
    std::filesystem::remove(*pictureFile_, ignored);
    return pictureFile_->string();
}

// Back in the edit loop: a picture asked for is written, a print job is over. Only a key starts
// a print, so the blink of a waiting editor does not look at the printer.
void BrowserHost::atEditLoop(bool keySince) {
    handOverPicture();
    if (keySince) {
        handOverPrintJob();
    }
}

// The panel beside the screen: only its sections that changed are sent, so that a pointer move
// sends the readout alone.
void BrowserHost::showPanel(const PanelModel& panel) {
    // The engine gives a model that shows the same the revision of the one before.
    const std::uint64_t revision = panel.revision.value;
    if (revision != 0 && revision == shownPanel_ && !shownSections_.empty()) {
        return;
    }
    shownPanel_ = revision;
    const Palette colours = paletteNamed(paletteName_).value_or(palettes[0].colours);
    std::vector<PanelSection> sections = panelSections(panel, colours);
    const std::string changed = changedSections(shownSections_, sections);
    shownSections_ = std::move(sections);
    if (!changed.empty()) {
        page::showPanel(changed);
    }
}

void BrowserHost::present(const Screen& screen, bool cursorOn, const PanelModel& panel) {
    const bool everything = redraw_ || screen.mode != shownMode_;
    if (paletteName_.empty()) {
        paletteName_ = page::paletteName();
    }
    if (redraw_) {
        shownSections_.clear(); // its colours too
    }
    showPanel(panel);
    if (!everything && screen.revision == shownRevision_ && cursorOn == shownCursor_) {
        return;
    }
    // The text cursor: the two bottom pixel rows of the cell at the cursor.
    PixelArea cursor;
    if (cursorOn) {
        const int column = std::clamp(screen.textColumn, 1, screen.columns());
        const int row = std::clamp(screen.textRow, 1, Screen::textRows);
        cursor = {(column - 1) * 8, row * 8 - 2, column * 8 - 1, row * 8 - 1};
    }
    if (everything) {
        presentArea(screen, {0, 0, screen.width() - 1, Screen::height - 1}, cursor);
        shown_.rememberAll(screen);
    } else {
        const std::vector<PixelArea> areas =
            shown_.changedAreas(screen, {shownCursorArea_, cursor});
        for (const PixelArea& area : areas) {
            presentArea(screen, area, cursor);
        }
        shown_.remember(screen, areas);
    }
    redraw_ = false;
    shownRevision_ = screen.revision;
    shownMode_ = screen.mode;
    shownCursor_ = cursorOn;
    shownCursorArea_ = cursor;
}

// One area of the screen onto the canvas, in the chosen colours.
void BrowserHost::presentArea(const Screen& screen, const PixelArea& area,
                              const PixelArea& cursor) {
    const Palette colours = paletteNamed(paletteName_).value_or(palettes[0].colours);
    const int width = area.right - area.left + 1;
    const int height = area.bottom - area.top + 1;
    frame_.resize(static_cast<std::size_t>(width * height) * 4);
    std::size_t at = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const int number = cursor.contains(x, y) ? 3 : std::min<int>(screen.pixel(x, y), 3);
            const Colour& colour = colours[static_cast<std::size_t>(number)];
            frame_[at++] = colour.red;
            frame_[at++] = colour.green;
            frame_[at++] = colour.blue;
            frame_[at++] = 0xFF;
        }
    }
    page::present(frame_.data(), screen.width(), Screen::height, area.left, area.top, width,
                  height);
}

// "down B X Y", "move X Y", "up B X Y" (B 0 the left button, 2 the right one), "leave" (the
// pointer left the screen), "wheel N" ("wheel N turn" with Ctrl held) and "entry N" (a palette
// entry chosen on the panel), in pixels of the 320 x 200 screen.
void BrowserHost::pointerEvent(FrontEndEngine& engine, const std::string& action) {
    const std::vector<std::string> words = splitWords(action);
    const auto word = [&words](std::size_t at) { return at < words.size() ? words[at] : ""; };
    // A word that is not a number counts 0, as does one that is missing.
    const auto number = [&word](std::size_t at) {
        const std::string text = word(at);
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    const std::string kind = word(0);
    const int a = number(1);
    if (kind == "wheel") {
        engine.wheel(a, word(2) == "turn");
        return;
    }
    const int b = number(2);
    const int c = number(3);
    const auto button = [](int number) {
        return number == 2 ? PointerButton::right : PointerButton::left;
    };
    if (kind == "down") {
        engine.pointerPressed(button(a), {b, c});
    } else if (kind == "move") {
        engine.pointerMoved({a, b});
    } else if (kind == "up") {
        engine.pointerReleased(button(a), ScreenPoint{b, c});
    } else if (kind == "leave") {
        engine.pointerLeft();
    } else if (kind == "entry") {
        engine.paletteEntryChosen(a);
    }
}

void BrowserHost::handOverPicture() {
    if (!pictureFile_) {
        return;
    }
    std::error_code ignored;
    if (std::filesystem::is_regular_file(*pictureFile_, ignored)) {
        page::offerDownload(pictureFile_->string(), pictureFile_->filename().string());
    }
    pictureFile_.reset();
}

// What the printer target holds becomes a job of its own: its bytes and the picture of the
// paper they print.
void BrowserHost::handOverPrintJob() {
    std::error_code ignored;
    if (std::filesystem::file_size(printerFile_, ignored) == 0 || ignored) {
        return;
    }
    ++printJobs_;
    const std::string number = std::to_string(printJobs_);
    const auto stream = jobDirectory / ("PRINT-" + number + ".BIN");
    const auto preview = jobDirectory / ("PRINT-" + number + ".PNG");
    std::filesystem::rename(printerFile_, stream, ignored);
    if (ignored) {
        return;
    }
    const std::string read = readWholeFile(stream).value_or("");
    const std::vector<std::uint8_t> bytes(read.begin(), read.end());
    try {
        writeIndexedPng(
            preview, paperPicture(renderPrintedPaper(interpretPrinterStream(bytes), previewDpi)));
    } catch (const std::exception& error) {
        page::showNotice(std::string("no preview of the print job: ") + error.what());
    }
    page::offerPrintJob(stream.string(), preview.string(), printJobs_);
}

} // namespace varnok::app
