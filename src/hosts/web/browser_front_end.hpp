#pragma once
// The page, the host of the front-end engine: the page's key and pointer events go into the
// engine, its waits return to the browser's event loop until their deadline or the next event,
// and the screen goes onto the canvas, the panel and the title into the page. F12 asks for a
// picture of the drawing, which the page offers as a download; each finished print job is
// offered too.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/front_end_host.hpp"
#include "engine/window_frame.hpp"
#include "hosts/web/panel_json.hpp"
#include "machine/pc_keyboard.hpp"
#include "machine/screen.hpp"

namespace varnok::app {

class BrowserHost final : public FrontEndHost {
  public:
    // printerFile: where the printer target writes; what it holds at a poll of the edit loop
    // is a finished job. pictureName: the file name a picture of the drawing gets.
    BrowserHost(std::filesystem::path printerFile, std::function<std::string()> pictureName);

    void pump(FrontEndEngine& engine, bool busy) override;
    void waitForEvent(FrontEndEngine& engine, Clock::time_point deadline, bool idle) override;
    void present(const Screen& screen, bool cursorOn, const PanelModel& panel) override;
    void presentTitle(const std::string& utf8Title, const std::string& notice) override;
    LockState locks() const override { return locks_; }
    std::uint8_t shiftState() const override { return pcShiftState({}, locks_); }
    std::vector<std::string> windowKeys() const override;
    std::string pictureFile() override;
    void atEditLoop(bool keySince) override;
    void keyRead(const Key& key) override;
    // What the page's "keep" event runs: the session written to the recovery file at once, for
    // a page that is being hidden or closed.
    void whenAskedToKeep(std::function<void()> keep) { keep_ = std::move(keep); }

  private:
    void pointerEvent(FrontEndEngine& engine, const std::string& action);
    void presentArea(const Screen& screen, const PixelArea& area, const PixelArea& cursor);
    void showPanel(const PanelModel& panel);
    void handOverPicture();
    void handOverPrintJob();

    std::filesystem::path printerFile_;
    std::function<std::string()> pictureName_;
    std::function<void()> keep_;
    std::optional<std::filesystem::path> pictureFile_; // asked for, to be handed over
    int printJobs_ = 0;
    LockState locks_;
    std::string paletteName_;
    std::string title_ = "VARNOK";
    std::string notice_;
    std::uint64_t shownPanel_ = 0;            // the revision of the panel model shown
    std::vector<PanelSection> shownSections_; // what the page's panel shows
    bool redraw_ = true;
    std::uint64_t shownRevision_ = 0;
    ScreenMode shownMode_ = ScreenMode::graphics;
    bool shownCursor_ = false;
    PixelArea shownCursorArea_;
    ShownFrame shown_; // what the canvas shows, so that only changed cells are drawn again
    std::vector<std::uint8_t> frame_;
};

} // namespace varnok::app
