#pragma once
// What the window's side panel tells, as plain data, so that every front end shows the same:
// the window renders it with the program's font, the browser page as HTML. Texts are code-page
// bytes, as the editor's own.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/context.hpp"

namespace varnok::app {

// The last notices, newest first: failures' details, the recovery offer, undo and redo, pictures
// written, printer jobs that failed in the background.
class NoticeLog {
  public:
    static constexpr std::size_t kept = 6;
    void add(const std::string& text);
    const std::deque<std::string>& newestFirst() const { return notices_; }

  private:
    std::deque<std::string> notices_;
};

struct PanelSymbol {
    int glyph = 0;
    std::string name;                    // empty where the glyph set gives none
    std::array<std::uint16_t, 8> rows{}; // the glyph's pixel rows, two bits a pixel, left first
    CellPixels pixels{};                 // the same as colour bytes, as the glyph table holds them
    bool selected = false;
    friend bool operator==(const PanelSymbol&, const PanelSymbol&) = default;
};

struct PanelModel {
    int drawingNumber = 1;   // 1 to 8
    std::string drawingName; // empty while it has none
    bool unsaved = false;
    std::string mode;                 // "drawing editor", "bit-mapped mode: line tool", ...
    bool started = false;             // the editor runs: drawing and palette mean something
    int paletteGroup = 1;             // 1 to 4
    std::vector<PanelSymbol> symbols; // the group's 21 entries, top first
    std::vector<std::string> keys;    // the keys of the mode, then the host's, short lines
    std::vector<std::string> notices; // newest first
    std::string offer; // while the last session is offered: what it says of that session
    friend bool operator==(const PanelModel&, const PanelModel&) = default;
};

// The mode as the panel names it.
std::string modeName(InputMode mode);
// A few lines of every key that works in the mode, from the mode's own table of commands
// (core/mode_keys.hpp).
std::vector<std::string> modeKeys(InputMode mode);
// The panel for the editor as it is; `started` once the edit loop has run. The host's own keys
// (the window's F11, F12, Ctrl-F11), lines of at most 27 characters, follow the mode's.
// The panel's lines while the last session is offered.
inline constexpr const char* sessionOfferMode = "the last session";
inline constexpr const char* sessionOffer = "did not end through F10";

PanelModel panelModel(const Context& ctx, InputMode mode, bool started, const NoticeLog& notices,
                      const std::vector<std::string>& hostKeys = {});

} // namespace varnok::app
