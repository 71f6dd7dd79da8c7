#pragma once
// What the page's C++ asks of its JavaScript (page/page.js), the only way it reaches the
// browser. Waits return to the browser's event loop (Asyncify) and come back when their time is
// up or an event arrives, so an idle page does nothing between blinks.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/web_keys.hpp"

namespace varnok::app::page {

// Reads the drives' files from IndexedDB into /varnok; later writes are kept there as soon as
// they are made.
void mountDrives();

// Waits up to ms milliseconds (forever when negative) for an event of the page. forKey says
// the program waits for a key with none unread: it is idle (what the page's tests wait for),
// not pacing its work or letting a message stand.
void waitForEvent(int ms, bool forKey);

// The next event of the page: a key; the pointer (code "Pointer", browser_front_end.cpp reads
// it); a click on the panel (code "Keys": the keys its entry carries, panel_json.hpp reads them,
// queued behind the keys typed before it, so the program takes them in the user's order); or
// (code empty) a request to draw the screen again.
std::optional<BrowserKeyEvent> nextEvent();

// Shows pixels of the screen (screenWidth x screenHeight): the area of width x height from
// (x, y), four bytes a pixel (red, green, blue, 255).
void present(const std::uint8_t* pixels, int screenWidth, int screenHeight, int x, int y, int width,
             int height);
// The palette the page's user chose (cyan, green or grey).
std::string paletteName();

void setTitle(const std::string& utf8);
// The side panel (hosts/web/panel_json.hpp).
void showPanel(const std::string& json);
void showNotice(const std::string& utf8);

// Offers a file of the virtual file system as a download under the name.
void offerDownload(const std::string& path, const std::string& name);
// A finished print job: the printer's bytes and the picture of the paper.
void offerPrintJob(const std::string& streamPath, const std::string& previewPath, int number);

// The key script named in the page's address (?keys=NAME, a file of drive A), or empty.
std::string scriptName();

// The program has ended: the page says so.
void ended(int exitCode);

} // namespace varnok::app::page
