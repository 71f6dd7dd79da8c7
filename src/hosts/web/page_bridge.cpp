#include "hosts/web/page_bridge.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Strings from JavaScript come in memory it allocated with malloc; taken over here.
std::string taken(char* text) {
    std::string result = text != nullptr ? text : "";
    std::free(text);
    return result;
}

} // namespace

// clang-format off
// The drives are a folder of the module's memory file system, filled from IndexedDB before the
// program starts; page/store.js keeps each file the program writes there.
EM_ASYNC_JS(void, varnok_mount_drives, (), {
    // Only the tab that owns the drives writes them (drives.js).
    await Module.varnokPage.ownDrives();
    FS.mkdir('/varnok');
    await Module.varnokPage.loadDrives('/varnok');
    Module.varnokPage.drivesMounted('/varnok');
});
EM_ASYNC_JS(void, varnok_wait_for_event, (int ms, int forKey), {
    await Module.varnokPage.waitForEvent(ms, forKey !== 0);
});
// "code\tkey\theld" with held the bits 1 left Shift, 2 right Shift, 4 Ctrl, 8 Alt; 0 for none.
EM_JS(char*, varnok_next_event, (), {
    const event = Module.varnokPage.nextEvent();
    if (!event) return 0;
    const text = event.code + "\t" + event.key + "\t" + event.held;
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});
EM_JS(void, varnok_present, (const std::uint8_t* pixels, int screenWidth, int screenHeight, int x,
                             int y, int width, int height), {
    // A view of the program's memory, not a copy: the page copies it onto the canvas at once.
    Module.varnokPage.present(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                              screenWidth, screenHeight, x, y, width, height);
});
EM_JS(void, varnok_set_title, (const char* text), {
    Module.varnokPage.setTitle(UTF8ToString(text));
});
EM_JS(void, varnok_show_panel, (const char* json), {
    Module.varnokPage.showPanel(JSON.parse(UTF8ToString(json)));
});
EM_JS(void, varnok_show_notice, (const char* text), {
    Module.varnokPage.showNotice(UTF8ToString(text));
});
EM_JS(void, varnok_offer_download, (const char* path, const char* name), {
    Module.varnokPage.offerDownload(UTF8ToString(path), UTF8ToString(name));
});
EM_JS(void, varnok_offer_print_job, (const char* stream, const char* preview, int number), {
    Module.varnokPage.offerPrintJob(UTF8ToString(stream), UTF8ToString(preview), number);
});
EM_JS(char*, varnok_page_text, (int which), {
    const name = which === 0 ? Module.varnokPage.scriptName() : Module.varnokPage.paletteName();
    const size = lengthBytesUTF8(name) + 1;
    const memory = _malloc(size);
    stringToUTF8(name, memory, size);
    return memory;
});
EM_JS(void, varnok_ended, (int exitCode), { Module.varnokPage.ended(exitCode); });
// clang-format on

namespace varnok::app::page {

void mountDrives() {
    varnok_mount_drives();
}

void waitForEvent(int ms, bool forKey) {
    varnok_wait_for_event(ms, forKey ? 1 : 0);
}

std::optional<BrowserKeyEvent> nextEvent() {
    const std::string text = taken(varnok_next_event());
    const auto tab = text.find('\t');
    const auto lastTab = text.rfind('\t');
    if (text.empty() || tab == std::string::npos || lastTab == tab) {
        return std::nullopt;
    }
    BrowserKeyEvent event;
    event.code = text.substr(0, tab);
    event.key = text.substr(tab + 1, lastTab - tab - 1);
    const int held = std::atoi(text.c_str() + lastTab + 1);
    event.held = {(held & 1) != 0, (held & 2) != 0, (held & 4) != 0, (held & 8) != 0};
    return event;
}

void present(const std::uint8_t* pixels, int screenWidth, int screenHeight, int x, int y, int width,
             int height) {
    varnok_present(pixels, screenWidth, screenHeight, x, y, width, height);
}

void setTitle(const std::string& utf8) {
    varnok_set_title(utf8.c_str());
}

void showPanel(const std::string& json) {
    varnok_show_panel(json.c_str());
}

void showNotice(const std::string& utf8) {
    varnok_show_notice(utf8.c_str());
}

void offerDownload(const std::string& path, const std::string& name) {
    varnok_offer_download(path.c_str(), name.c_str());
}

void offerPrintJob(const std::string& streamPath, const std::string& previewPath, int number) {
    varnok_offer_print_job(streamPath.c_str(), previewPath.c_str(), number);
}

std::string scriptName() {
    return taken(varnok_page_text(0));
}

std::string paletteName() {
    return taken(varnok_page_text(1));
}

void ended(int exitCode) {
    varnok_ended(exitCode);
}

} // namespace varnok::app::page
