#pragma once
// What the window's side panel tells, as plain data, so that every front end shows the same:
// the window renders it with the program's font, the browser page as HTML. Texts are code-page
// bytes, as the editor's own.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/context.hpp"
#include "core/mode_keys.hpp"
#include "core/screen_layout.hpp"
#include "machine/keyboard.hpp"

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

// A screen rectangle in screen pixels (0..319, 0..199), corners inclusive: the window outlines
// it over the picture, never drawing into the emulated screen.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// One choice of a key entry: what it is called and the keys a click on it sends, as the user
// would type them. A line of the key list: one choice, a click on the line sends it; several
// (Alt-1 to Alt-8): a menu of them; none (a character types itself): the line only tells. They
// are the modes' own (core/mode_keys.hpp).
using PanelKeyChoice = ModeKeyChoice;
using PanelKey = ModeKeyLine;

// A drawing cell as the panel tells it: its column and row in the drawing (from 1, as the
// rulers count), its glyph and the symbol's name.
struct PanelCell {
    int column = 0;
    int row = 0;
    int glyph = 0;
    std::string name;
    friend bool operator==(const PanelCell&, const PanelCell&) = default;
};

// What is under the pointer and the cursor.
struct PanelReadout {
    // The drawing editor and the bit-mapped mode: the cell under the pointer, the cursor's (the
    // box's) cell.
    std::optional<PanelCell> pointerCell;
    std::optional<PanelCell> cursorCell;
    // Bit-mapped mode and its tools: the pixel under the pointer within its cell (0..7, 0..7).
    std::optional<ScreenPoint> glyphPixel;
    int selectedGlyph = 0;
    std::string selectedName;
    int turn = 0; // the symbol's variant, 0 to 3, that the next turn key advances
    // What the mode's readout has lines for, whether or not the pointer is on a cell: the turn
    // keys (the drawing editor), the glyph pixel (the bit-mapped mode and its tools).
    bool turns = false;
    bool tellsPixel = false;
    std::optional<ScreenRect> hoverOutline; // the cell under the pointer
    std::optional<ScreenRect> dragOutline;  // what the drag under way will mark
    friend bool operator==(const PanelReadout&, const PanelReadout&) = default;
};

// A file on the data drive while a question asks for a name; a click sends its keys.
struct PanelFile {
    std::string name;        // as the question takes it ("ABC" of VNK-ART.ABC)
    std::uintmax_t size = 0; // bytes
    std::string date;        // "2027-01-03 17:02", local time
    std::vector<Key> keys;   // what a click types into the question
    friend bool operator==(const PanelFile&, const PanelFile&) = default;
};

// A palette as a start-up question shows it, so the set is seen before it is chosen.
struct PanelPalette {
    std::string set; // "E", "G"
    std::vector<PanelSymbol> symbols;
    friend bool operator==(const PanelPalette&, const PanelPalette&) = default;
};

// What the question on the screen asks and takes.
struct PanelQuestion {
    std::string title;             // "load a drawing (F3)", "drawing size", ...
    std::vector<std::string> help; // what each answer means, a line each
    int fieldLength = 0;           // the characters the answer takes, 0: not limited
    std::string answers;           // the answers it takes, "S or L", empty: any text
    std::vector<PanelFile> files;  // drawings or sets on the drive, by name
    std::vector<PanelPalette> palettes;
    friend bool operator==(const PanelQuestion&, const PanelQuestion&) = default;
};

// Which making of the panel a model is: hosts compare it before the model's contents, so a
// frame shown again with the same model costs no comparison. It takes no part in what the
// panel shows: models made apart with the same contents are equal.
struct PanelRevision {
    std::uint64_t value = 0;
    friend bool operator==(const PanelRevision&, const PanelRevision&) { return true; }
};

struct PanelModel {
    PanelRevision revision; // 0: made by no engine
    // The making of what it shows outside the readout's lines (sameOutsideReadout): models of
    // one engine with the same show the same there, so a host may lay out the readout alone
    // without comparing the rest.
    PanelRevision outside;
    int drawingNumber = 1;   // 1 to 8
    std::string drawingName; // empty while it has none
    bool unsaved = false;
    std::string mode;                 // "drawing editor", "bit-mapped mode: line tool", ...
    bool started = false;             // the editor runs: drawing and palette mean something
    int paletteGroup = 1;             // 1 to 4
    std::vector<PanelSymbol> symbols; // the group's 21 entries, top first
    std::vector<PanelKey> keys;       // the keys of the mode, then the host's
    std::vector<std::string> notices; // newest first
    std::string offer; // while the last session is offered: what it says of that session
    PanelReadout readout;
    std::optional<PanelQuestion> question; // while a question asks
    // Drawings with changes no file holds ("drawing 2 ABC"), named when the program is asked to
    // end: F10's question or a window close.
    std::vector<std::string> unsavedDrawings;
    bool ending = false;
    friend bool operator==(const PanelModel&, const PanelModel&) = default;
};

// Whether two models show the same outside the readout's lines (the cells under the pointer and
// the cursor, the glyph pixel, the selected symbol's line, and the outlines, which the panel does
// not draw): then a host may lay out the readout alone. The turn belongs to the palette's controls.
bool sameOutsideReadout(const PanelModel& a, const PanelModel& b);

// Gives `now`, the panel made after `last`, its revisions: last's where it shows the same, last's
// outside revision where only the readout's lines differ, new ones counted on from `made` else.
// `keysSame`: now's key list was made for last's mode and host keys, so it is not compared.
// Hosts then tell a changed model by its revision alone, copying and comparing nothing.
void revise(PanelModel& now, const PanelModel& last, bool keysSame, std::uint64_t& made);

// What the front end knows beyond the editor: the pointer, a drag, a close asked for.
struct PanelInputs {
    std::optional<ScreenPoint> pointer;  // on the screen
    std::optional<ScreenPoint> dragFrom; // a left drag under way in the editor began here
    bool closeAsked = false;             // the window was closed: the program is asked to end
    std::vector<std::string> hostKeys;   // the host's own keys (F11, F12, ...), lines that tell
};

// What the panel tells of the pointer: the cell under it with its outline, the glyph pixel in
// the bit-mapped mode, the rectangle a drag marks. The engine makes the panel again only when
// this changes, not at every pixel the pointer moves.
struct PointerReadout {
    std::optional<PanelCell> cell;
    std::optional<ScreenPoint> glyphPixel;
    std::optional<ScreenRect> hoverOutline;
    std::optional<ScreenRect> dragOutline;
    friend bool operator==(const PointerReadout&, const PointerReadout&) = default;
};
PointerReadout pointerReadout(const Context& ctx, InputMode mode, bool started,
                              const PanelInputs& inputs);

// The mode as the panel names it.
std::string modeName(InputMode mode);
// Every key that works in the mode, from the mode's own table of commands (core/mode_keys.hpp).
std::vector<PanelKey> modeKeys(InputMode mode);
// The panel's lines while the last session is offered.
inline constexpr const char* sessionOfferMode = "the last session";
inline constexpr const char* sessionOffer = "did not end through F10";

// The panel for the editor as it is; `started` once the edit loop has run. The host's own keys
// follow the mode's.
PanelModel panelModel(const Context& ctx, InputMode mode, bool started, const NoticeLog& notices,
                      const PanelInputs& inputs = {});
// The same with the key list given: the one made before for the same mode and host keys, taken
// over rather than made and copied again at every key.
PanelModel panelModel(std::vector<PanelKey>&& keys, const Context& ctx, InputMode mode,
                      bool started, const NoticeLog& notices, const PanelInputs& inputs);

} // namespace varnok::app
