/*
 * Shares a window between the emulated screen and a side panel, and draws the panel's model as a
 * picture of one colour number per pixel. layoutWindow chooses the panel's side, its whole-number
 * scale and its size before scaling; side and size are in the form drawPanel takes. drawPanel
 * gives each column a Writer, which moves down line by line and draws through a Canvas that clips
 * to the column. All canvases of one drawing share the same PanelPicture, which also collects the
 * rectangles of the palette's rows.
 */
#include "engine/panel_picture.hpp"

#include <algorithm>
#include <string_view>

#include "machine/font.hpp"

namespace varnok::app {

namespace {
constexpr int charWidth = 8;
constexpr int lineHeight = 9; // a glyph and a pixel between lines
constexpr int margin = 4;
constexpr int rightColumns = 30;
constexpr int belowLines = 23;
constexpr int noticeLines = 8;
// Below the screen: the keys' column holds their longest line, the palette's its names.
constexpr int keysColumnWidth = 2 * margin + 27 * charWidth;
// The 22 is where Writer::symbol starts the name, after the mark and the glyph; change them
// together. The column is 8 + 22 + 128 = 158 pixels wide.
constexpr int paletteColumnWidth = 2 * margin + 22 + 16 * charWidth;
constexpr int linesPerNotice = 2;
// The panel's text grows with the window: a step per this many window pixels.
constexpr int rightScaleStep = 440;
constexpr int belowScaleStep = 1000;

// Colour numbers, named as the cyan palette shows them; in the grey palette number 1 is a dark
// grey.
constexpr std::uint8_t black = 0;
constexpr std::uint8_t cyan = 1;
constexpr std::uint8_t magenta = 2;
constexpr std::uint8_t white = 3;

constexpr std::uint8_t selectedMark = 16; // a triangle pointing right

// Before scaling: 2 * 4 + 30 * 8 = 248 pixels wide, whatever the height.
Size rightPanel(int height) {
    return {2 * margin + rightColumns * charWidth, height};
}
// Before scaling: 2 * 4 + 23 * 9 = 215 pixels high, whatever the width.
Size belowPanel(int width) {
    return {width, 2 * margin + belowLines * lineHeight};
}

// Writes into the picture, clipped to a column's box.
class Canvas {
  public:
    // Keeps a reference, so the picture must outlive the canvas, and copies of a canvas draw into
    // the same picture. `right` is exclusive and must not exceed the picture's width, or pixels
    // would land in the next row.
    Canvas(PanelPicture& picture, int left, int right) : p_(picture), left_(left), right_(right) {}

    void set(int x, int y, std::uint8_t colour) {
        // What runs past the column or below the picture is dropped silently, so callers need not
        // count whether their lines fit.
        if (x >= left_ && x < right_ && y >= 0 && y < p_.size.height) {
            p_.pixels[static_cast<std::size_t>(y * p_.size.width + x)] = colour;
        }
    }
    void character(int x, int y, std::uint8_t code, std::uint8_t colour) {
        const FontGlyph& glyph = textFont()[code];
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                // Bit 7 is the leftmost pixel. Clear bits are skipped, so the ground behind the
                // text stays.
                if ((glyph[static_cast<std::size_t>(row)] >> (7 - col)) & 1) {
                    set(x + col, y + row, colour);
                }
            }
        }
    }
    void text(int x, int y, std::string_view text, std::uint8_t colour) {
        for (char c : text) {
            character(x, y, static_cast<std::uint8_t>(c), colour);
            x += charWidth;
        }
    }
    // A glyph as the table holds it drawn: eight rows of eight colour bytes, the leftmost lowest.
    void glyph(int x, int y, const CellPixels& rows) {
        // Unlike character, this writes all 64 pixels, those of colour 0 too.
        for (int row = 0; row < 8; ++row) {
            const std::uint64_t pixels = rows[static_cast<std::size_t>(row)];
            for (int col = 0; col < 8; ++col) {
                set(x + col, y + row, static_cast<std::uint8_t>((pixels >> (8 * col)) & 0xFF));
            }
        }
    }
    // Covers the whole width of the column and a full line, so neighbouring rows touch without a
    // gap. The numbers are the picture's own pixels, before scaling.
    void entry(int top, int entry) {
        p_.entries.push_back({left_, top, right_, top + lineHeight, entry});
    }
    // Gives 30 for the right panel, (248 - 8) / 8, and -1 for a column of no width.
    int columns() const { return (right_ - left_ - 2 * margin) / charWidth; }
    int left() const { return left_ + margin; }

  private:
    PanelPicture& p_;
    int left_;
    int right_;
};

// Lines of at most `width` characters, broken at blanks where one is near.
std::vector<std::string> wrapped(const std::string& text, int width, int most) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    // At least 1, so that a column too narrow for text still takes a character off at each pass.
    const auto w = static_cast<std::size_t>(std::max(1, width));
    while (!rest.empty() && static_cast<int>(lines.size()) < most) {
        std::size_t cut = std::min(rest.size(), w);
        if (cut < rest.size()) {
            const std::size_t blank = rest.substr(0, cut).rfind(' ');
            // Breaks at a blank only in the second half of the line. With width 30, a last blank
            // at index 20 gives a line of 21 characters, the blank included; one at index 15 is
            // ignored and the word is cut at 30.
            if (blank != std::string_view::npos && blank > w / 2) {
                cut = blank + 1;
            }
        }
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
    }
    return lines;
}

// Draws column by column, line by line.
class Writer {
  public:
    explicit Writer(Canvas canvas) : canvas_(canvas) {}
    void line(std::string_view text, std::uint8_t colour) {
        // A longer text is cut, not wrapped. The -1 of an empty column becomes a huge limit here,
        // and the canvas then clips every pixel.
        const auto most = static_cast<std::size_t>(canvas_.columns());
        canvas_.text(canvas_.left(), y(), text.substr(0, std::min(text.size(), most)), colour);
        ++line_;
    }
    void blank() { ++line_; }
    void symbol(const PanelSymbol& symbol) {
        const int x = canvas_.left();
        if (symbol.selected) {
            canvas_.character(x, y(), selectedMark, magenta);
        }
        canvas_.glyph(x + 10, y(), symbol.pixels);
        const std::string name = symbol.name.empty() ? "-" : symbol.name;
        canvas_.text(x + 22, y(), name, symbol.selected ? magenta : white);
        // The index counts symbols from 0 in drawing order, which matches their place in
        // model.symbols. It must be recorded before line_ moves on, as y() depends on it.
        canvas_.entry(y(), symbols_++);
        ++line_;
    }
    int columns() const { return canvas_.columns(); }

  private:
    int y() const { return margin + line_ * lineHeight; }
    Canvas canvas_;
    int line_ = 0;
    int symbols_ = 0;
};

std::string drawingLine(const PanelModel& model) {
    if (!model.started) {
        return "VARNOK";
    }
    std::string line = "drawing " + std::to_string(model.drawingNumber);
    if (!model.drawingName.empty()) {
        line += " \"" + model.drawingName + "\"";
    }
    // For example: drawing 2 "ABC" * not saved.
    return model.unsaved ? line + " * not saved" : line;
}

void writeHeader(Writer& out, const PanelModel& model) {
    out.line(drawingLine(model), white);
    out.line(model.mode, cyan);
    if (!model.offer.empty()) {
        out.line(model.offer, magenta);
    }
}

void writeNotices(Writer& out, const PanelModel& model) {
    if (model.notices.empty()) {
        return;
    }
    out.line("notices, newest first", cyan);
    int lines = 0;
    for (const std::string& notice : model.notices) {
        for (const std::string& text : wrapped(notice, out.columns(), linesPerNotice)) {
            // The limit is for all notices together: four notices of two lines fill it, and older
            // ones are not drawn.
            if (lines++ < noticeLines) {
                out.line(text, white);
            }
        }
    }
}

void writePalette(Writer& out, const PanelModel& model) {
    if (model.symbols.empty()) {
        return;
    }
    out.line("palette group " + std::to_string(model.paletteGroup), cyan);
    for (const PanelSymbol& symbol : model.symbols) {
        out.symbol(symbol);
    }
}

void writeKeys(Writer& out, const PanelModel& model) {
    out.line("keys", cyan);
    for (const PanelKey& entry : model.keys) {
        const std::string& key = entry.line;
        out.line(key, white);
    }
}
} // namespace

WindowLayout layoutWindow(Size area, ScreenMode mode, bool aspect, bool panelWanted) {
    WindowLayout layout;
    layout.screen = placeScreen(area, mode, aspect);
    if (!panelWanted) {
        return layout;
    }
    // Measured in graphics mode whatever `mode` is, so a change of mode does not move the panel.
    const Size smallest = contentSize(ScreenMode::graphics, 1, aspect);
    // Wider than 4:3 puts the panel at the right: 1280 by 800 does (3840 > 3200), while 1024 by
    // 768 is exactly 4:3 and puts it below.
    const bool right = area.width * 3 > area.height * 4;
    const int grown =
        std::max(1, right ? area.height / rightScaleStep : area.width / belowScaleStep);
    // The grown scale is tried first, then 1. A window 900 high starts at 900 / 440 = 2; if the
    // screen would then lack room at its scale 1, the smaller panel gets its chance. If both fail,
    // the layout keeps the full-window screen and no panel.
    for (int scale : {grown, 1}) {
        const Size panel = right ? rightPanel(area.height / scale) : belowPanel(area.width / scale);
        const Size rest = right ? Size{area.width - panel.width * scale, area.height}
                                : Size{area.width, area.height - panel.height * scale};
        if (rest.width < smallest.width || rest.height < smallest.height) {
            continue;
        }
        layout.side = right ? PanelSide::right : PanelSide::below;
        layout.panelScale = scale;
        layout.panelPixels = panel;
        layout.screen = placeScreen(rest, mode, aspect);
        layout.panel = right ? Placement{rest.width, 0, panel.width * scale, area.height}
                             : Placement{0, rest.height, area.width, panel.height * scale};
        return layout;
    }
    return layout;
}

Size firstWindowSize(int scale, bool aspect, bool panelWanted) {
    const Size content = contentSize(ScreenMode::graphics, scale, aspect);
    if (!panelWanted) {
        return content;
    }
    // A content height of 880 gives scale 2 and adds 2 * 248 = 496 pixels of width.
    const int panelScale = std::max(1, content.height / rightScaleStep);
    return {content.width + rightPanel(0).width * panelScale, content.height};
}

int largestFirstScale(Size area, bool aspect, bool panelWanted) {
    int scale = largestScaleFitting(area, aspect);
    // Only the width is checked, since the panel at the right adds no height. The result stays at
    // 1 even where that does not fit.
    while (scale > 1 && firstWindowSize(scale, aspect, panelWanted).width > area.width) {
        --scale;
    }
    return scale;
}

PanelPicture drawPanel(const PanelModel& model, PanelSide side, Size size) {
    PanelPicture picture;
    picture.size = size;
    picture.pixels.assign(static_cast<std::size_t>(std::max(0, size.width * size.height)), black);
    if (side == PanelSide::right) {
        Writer out(Canvas(picture, 0, size.width));
        writeHeader(out, model);
        out.blank();
        writeNotices(out, model);
        if (!model.notices.empty()) {
            out.blank();
        }
        writePalette(out, model);
        out.blank();
        writeKeys(out, model);
        return picture;
    }
    // Below: the drawing, the mode and its keys; the palette; the notices in what is left.
    const int keysEnd = std::min(size.width, keysColumnWidth);
    // At width 640 the columns end at 224, 382 and 640. At width 300 the palette is cut at 300 and
    // the notices' column is empty, so nothing of it is drawn.
    const int paletteEnd = std::min(size.width, keysEnd + paletteColumnWidth);
    Writer first(Canvas(picture, 0, keysEnd));
    writeHeader(first, model);
    first.blank();
    writeKeys(first, model);
    Writer second(Canvas(picture, keysEnd, paletteEnd));
    writePalette(second, model);
    Writer last(Canvas(picture, paletteEnd, size.width));
    writeNotices(last, model);
    return picture;
}

} // namespace varnok::app
