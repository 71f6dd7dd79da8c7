#include "hosts/web/panel_json.hpp"

#include <cstdio>

#include "machine/code_page_437.hpp"

namespace varnok::app {

namespace {

// A JSON string of a code-page text.
std::string quoted(const std::string& cp437) {
    std::string out = "\"";
    for (char c : utf8FromCp437(cp437)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string texts(const std::vector<std::string>& lines) {
    std::string out = "[";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (i == 0 ? "" : ",") + quoted(lines[i]);
    }
    return out + "]";
}

std::string keyLines(const std::vector<PanelKey>& keys) {
    std::vector<std::string> lines;
    for (const PanelKey& key : keys) {
        lines.push_back(key.line);
    }
    return texts(lines);
}

std::string colour(const Colour& c) {
    char text[16];
    std::snprintf(text, sizeof text, "\"#%02x%02x%02x\"", c.red, c.green, c.blue);
    return text;
}

} // namespace

std::string panelJson(const PanelModel& panel, const Palette& colours) {
    std::string out = "{\"drawing\":" + std::to_string(panel.drawingNumber) +
                      ",\"name\":" + quoted(panel.drawingName) +
                      ",\"unsaved\":" + (panel.unsaved ? "true" : "false") +
                      ",\"mode\":" + quoted(panel.mode) +
                      ",\"started\":" + (panel.started ? "true" : "false") +
                      ",\"group\":" + std::to_string(panel.paletteGroup) +
                      ",\"keys\":" + keyLines(panel.keys) + ",\"notices\":" + texts(panel.notices) +
                      ",\"offer\":" + quoted(panel.offer) + ",\"colours\":[";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        out += (i == 0 ? "" : ",") + colour(colours[i]);
    }
    out += "],\"symbols\":[";
    for (std::size_t i = 0; i < panel.symbols.size(); ++i) {
        const PanelSymbol& symbol = panel.symbols[i];
        out += (i == 0 ? "{" : ",{") + std::string("\"glyph\":") + std::to_string(symbol.glyph) +
               ",\"name\":" + quoted(symbol.name) +
               ",\"selected\":" + (symbol.selected ? "true" : "false") + ",\"rows\":[";
        for (std::size_t r = 0; r < symbol.rows.size(); ++r) {
            out += (r == 0 ? "" : ",") + std::to_string(symbol.rows[r]);
        }
        out += "]}";
    }
    return out + "]}";
}

} // namespace varnok::app
