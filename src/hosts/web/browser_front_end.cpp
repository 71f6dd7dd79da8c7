#include "hosts/web/browser_front_end.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/palettes.hpp"
#include "engine/web_keys.hpp"
#include "hosts/web/page_bridge.hpp"
#include "hosts/web/panel_json.hpp"
#include "machine/code_page_437.hpp"
#include "print_preview/print_preview.hpp"
#include "services/png_image.hpp"

namespace varnok::app {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds blinkPhase{250};   // four phases a second, as in the window
constexpr milliseconds cursorPhase{265};  // the typing cursor's blink
constexpr milliseconds messageTime{1500}; // how long a message stands
constexpr milliseconds busyFrame{16};     // busy work lets the page draw this often
constexpr milliseconds paceSlack{50};     // paced steps further apart start a new pace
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

int waitMs(BrowserFrontEnd::Clock::time_point now, BrowserFrontEnd::Clock::time_point until) {
    if (until == BrowserFrontEnd::Clock::time_point::max()) {
        return -1;
    }
    auto ms = std::chrono::ceil<milliseconds>(until - now).count();
    return static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
}

} // namespace

BrowserFrontEnd::BrowserFrontEnd(std::filesystem::path printerFile)
    : printerFile_(std::move(printerFile)) {
    std::error_code ignored;
    std::filesystem::create_directories(pictureDirectory, ignored);
    std::filesystem::create_directories(jobDirectory, ignored);
}

Key BrowserFrontEnd::readKey(KeyPoll poll) {
    const Poll kind = poll.kind;
    mode_ = poll.mode;
    if (kind == Poll::blink || kind == Poll::blinkOff) {
        // Back in the edit loop: a picture asked for is written, a print job is over. Only a
        // key starts a print, so the blink of a waiting editor does not look at the printer.
        handOverPicture();
        if (keySincePrinterLook_) {
            keySincePrinterLook_ = false;
            handOverPrintJob();
        }
    }
    if (kind != Poll::busy && panelStale_) {
        showPanel();
    }
    Key key = script_ != nullptr ? readScriptKey(kind) : readUserKey(kind);
    keySincePrinterLook_ = keySincePrinterLook_ || !key.none();
    return key;
}

std::optional<std::string> BrowserFrontEnd::takePictureRequest() {
    if (script_ != nullptr) {
        return script_->takePictureRequest();
    }
    if (!pictureAsked_ || !pictureName_) {
        return std::nullopt;
    }
    pictureAsked_ = false;
    pictureFile_ = pictureDirectory / pictureName_();
    std::error_code ignored;
    std::filesystem::remove(*pictureFile_, ignored);
    return pictureFile_->string();
}

void BrowserFrontEnd::messagePause() {
    waitUntil(Clock::now() + messageTime, Wake::atDeadline);
}

void BrowserFrontEnd::paceStep(std::chrono::microseconds step) {
    Clock::time_point now = Clock::now();
    if (paceDeadline_ + paceSlack < now) {
        paceDeadline_ = now;
    }
    paceDeadline_ += step;
    waitUntil(paceDeadline_, Wake::atDeadline);
}

void BrowserFrontEnd::showTitle(const std::string& title) {
    std::string shown = title.empty() ? "VARNOK" : utf8FromCp437(title);
    if (shown != title_) {
        title_ = std::move(shown);
        page::setTitle(title_);
    }
}

void BrowserFrontEnd::showNotice(const std::string& text) {
    notices_.add(text);
    page::showNotice(utf8FromCp437(text));
    showPanel();
}

// The panel beside the screen, sent again only when it changed.
void BrowserFrontEnd::showPanel() {
    if (editor_ == nullptr) {
        return;
    }
    panelStale_ = false;
    const Palette colours = paletteNamed(paletteName_).value_or(palettes[0].colours);
    std::string panel = panelJson(panelModel(*editor_, mode_, editorStarted_, notices_), colours);
    if (panel != shownPanel_) {
        shownPanel_ = std::move(panel);
        page::showPanel(shownPanel_);
    }
}

Key BrowserFrontEnd::readUserKey(Poll kind) {
    const bool blinking = isBlinkPoll(kind);
    refresh(kind);
    if (!keyWaits()) {
        if (blinking && blinkPace_.mayWait(kind)) {
            waitUntil(blinkDeadline(), Wake::atKey);
        } else if (kind == Poll::waitKey) {
            waitUntil(Clock::time_point::max(), Wake::atKey);
        }
    }
    // The pointer's keys come one a poll, before the keys typed after them.
    const std::optional<Key> pointed = pointerKey();
    Key key = pointed ? *pointed : keys_.pop();
    if (!key.none()) {
        page::showNotice(""); // a notice stands until the next key
        panelStale_ = true;
    }
    if (blinking) {
        lastBlink_ = Clock::now();
        blinkPace_.gave(key.text);
    }
    return key;
}

// A script's keys come at once; polls that find none wait a blink phase, so a watcher can
// follow, and the page draws between them.
Key BrowserFrontEnd::readScriptKey(Poll kind) {
    refresh(kind);
    keys_.clear(); // the user's keys do not mix with the script's
    Key key = script_->readKey({kind, mode_});
    panelStale_ = panelStale_ || !key.none();
    if (key.none() && kind != Poll::busy) {
        waitUntil(blinkDeadline(), Wake::atDeadline);
        lastBlink_ = Clock::now();
    }
    return key;
}

// Takes the page's events and shows the screen if it changed. Busy work polls thousands of
// times a frame: it gives the page back its event loop once a frame, so the page draws and an
// Esc gets through.
void BrowserFrontEnd::refresh(Poll kind) {
    Clock::time_point now = Clock::now();
    if (kind == Poll::busy) {
        if (now - yieldedAt_ < busyFrame) {
            return;
        }
        show(now);
        page::waitForEvent(0, false);
        yieldedAt_ = Clock::now();
    }
    pump();
    show(now);
}

void BrowserFrontEnd::pump() {
    while (auto event = page::nextEvent()) {
        if (event->code.empty()) {
            redraw_ = true; // in another palette
            paletteName_ = page::paletteName();
            panelStale_ = true;
            continue;
        }
        cursorSince_ = Clock::now();
        if (event->code == "Pointer") {
            pointerEvent(event->key);
            continue;
        }
        if (event->code == "F12") {
            // A key of the page, like F11: the program never sees it.
            pictureAsked_ = pictureAsked_ || (editorStarted_ && script_ == nullptr);
            continue;
        }
        if (auto key = translateBrowserKey(*event, locks_)) {
            keys_.push(*key);
        }
    }
}

void BrowserFrontEnd::waitUntil(Clock::time_point deadline, Wake until) {
    for (;;) {
        pump();
        Clock::time_point now = Clock::now();
        show(now);
        if ((until == Wake::atKey && keyWaits()) || now >= deadline) {
            return;
        }
        Clock::time_point wake = deadline;
        if (typingCursorShown()) {
            wake = std::min(wake, nextCursorToggle(now));
        }
        page::waitForEvent(waitMs(now, wake), until == Wake::atKey && !keyWaits());
        yieldedAt_ = Clock::now();
    }
}

BrowserFrontEnd::Clock::time_point BrowserFrontEnd::blinkDeadline() const {
    return std::max(Clock::now(), lastBlink_ + blinkPhase);
}

// The typing cursor's phases count from the last key, so it shows at once where the key put it.
BrowserFrontEnd::Clock::time_point BrowserFrontEnd::nextCursorToggle(Clock::time_point now) const {
    auto phases = (now - cursorSince_) / cursorPhase;
    return cursorSince_ + cursorPhase * (phases + 1);
}

void BrowserFrontEnd::show(Clock::time_point now) {
    if (screen_ == nullptr) {
        return;
    }
    const bool cursorOn = typingCursorShown() && ((now - cursorSince_) / cursorPhase) % 2 == 0;
    const bool everything = redraw_ || screen_->mode != shownMode_;
    if (!everything && screen_->revision == shownRevision_ && cursorOn == shownCursor_) {
        return;
    }
    if (paletteName_.empty()) {
        paletteName_ = page::paletteName();
    }
    // The text cursor: the two bottom pixel rows of the cell at the cursor.
    PixelArea cursor;
    if (cursorOn) {
        const int column = std::clamp(screen_->textColumn, 1, screen_->columns());
        const int row = std::clamp(screen_->textRow, 1, Screen::textRows);
        cursor = {(column - 1) * 8, row * 8 - 2, column * 8 - 1, row * 8 - 1};
    }
    if (everything) {
        present({0, 0, screen_->width() - 1, Screen::height - 1}, cursor);
        shown_.rememberAll(*screen_);
    } else {
        const std::vector<PixelArea> areas =
            shown_.changedAreas(*screen_, {shownCursorArea_, cursor});
        for (const PixelArea& area : areas) {
            present(area, cursor);
        }
        shown_.remember(*screen_, areas);
    }
    redraw_ = false;
    shownRevision_ = screen_->revision;
    shownMode_ = screen_->mode;
    shownCursor_ = cursorOn;
    shownCursorArea_ = cursor;
}

// One area of the screen onto the canvas, in the chosen colours.
void BrowserFrontEnd::present(const PixelArea& area, const PixelArea& cursor) {
    const Palette colours = paletteNamed(paletteName_).value_or(palettes[0].colours);
    const int width = area.right - area.left + 1;
    const int height = area.bottom - area.top + 1;
    frame_.resize(static_cast<std::size_t>(width * height) * 4);
    std::size_t at = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const int number = cursor.contains(x, y) ? 3 : std::min<int>(screen_->pixel(x, y), 3);
            const Colour& colour = colours[static_cast<std::size_t>(number)];
            frame_[at++] = colour.red;
            frame_[at++] = colour.green;
            frame_[at++] = colour.blue;
            frame_[at++] = 0xFF;
        }
    }
    page::present(frame_.data(), screen_->width(), Screen::height, area.left, area.top, width,
                  height);
}

// "down B X Y", "move X Y", "up B X Y" (B 0 the left button, 2 the right one), "wheel N" and
// "entry N" (a palette entry chosen on the panel), in pixels of the 320 x 200 screen.
void BrowserFrontEnd::pointerEvent(const std::string& action) {
    if (editor_ == nullptr) {
        return;
    }
    std::istringstream words(action);
    std::string kind;
    int a = 0;
    int b = 0;
    int c = 0;
    words >> kind >> a >> b >> c;
    const auto button = [](int number) {
        return number == 2 ? PointerButton::right : PointerButton::left;
    };
    if (kind == "down") {
        pointer_.press(button(a), {b, c}, mode_);
    } else if (kind == "move") {
        pointer_.move({a, b});
    } else if (kind == "up") {
        pointer_.release(button(a), {b, c});
    } else if (kind == "wheel") {
        pointer_.wheel(a);
    } else if (kind == "entry") {
        pointer_.choosePaletteEntry(a);
    }
}

std::optional<Key> BrowserFrontEnd::pointerKey() {
    while (editor_ != nullptr) {
        const std::optional<KeyPress> press = pointer_.nextKey(editor_->state, mode_);
        if (!press) {
            return std::nullopt;
        }
        if (std::string text = pressPcKey(press->key, press->held, locks_); !text.empty()) {
            return Key{text, pcShiftState(press->held, locks_)};
        }
    }
    return std::nullopt;
}

void BrowserFrontEnd::handOverPicture() {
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
void BrowserFrontEnd::handOverPrintJob() {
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
    std::ifstream in(stream, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    try {
        writeIndexedPng(
            preview, paperPicture(renderPrintedPaper(interpretPrinterStream(bytes), previewDpi)));
    } catch (const std::exception& error) {
        page::showNotice(std::string("no preview of the print job: ") + error.what());
    }
    page::offerPrintJob(stream.string(), preview.string(), printJobs_);
}

} // namespace varnok::app
