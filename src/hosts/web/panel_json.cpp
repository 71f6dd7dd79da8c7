/*
 * Writes the panel model as JSON text and reads back the key words the page sends. Small writers
 * each return a finished JSON value, and larger ones nest those values unchanged, so text has to
 * pass through quoted once, at the bottom. panelSections builds one named value per part of the
 * panel; changedSections compares them with the list the caller kept from the last time and joins
 * those that differ into one object. In the other direction keysFromPage splits a text into words,
 * and pageKey turns each into a Key or refuses it. Nothing is kept here between calls.
 */
#include "hosts/web/panel_json.hpp"

#include <charconv>
#include <cstdio>
#include <initializer_list>

#include "machine/code_page_437.hpp"
#include "services/plain_io.hpp"

namespace varnok::app {

namespace {

// A JSON string of a code-page text.
std::string quoted(const std::string& cp437) {
    std::string out = "\"";
    for (char c : utf8FromCp437(cp437)) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the test for control characters below; unsigned, they are 128 or more and go out as
        // they are.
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

std::string boolean(bool value) {
    return value ? "true" : "false";
}

std::string number(long long value) {
    return std::to_string(value);
}

// The values must be finished JSON already: they are neither quoted nor escaped here. An empty
// list gives just the brackets, [] or {}.
std::string joined(const std::vector<std::string>& values, char open, char close) {
    std::string out(1, open);
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += (i == 0 ? "" : ",") + values[i];
    }
    return out + close;
}

std::string array(const std::vector<std::string>& values) {
    return joined(values, '[', ']');
}

// One member of a JSON object: the name is still plain text, which object quotes, while the value
// is JSON already. A text put in without quoted would break the object.
struct Field {
    const char* name;
    std::string value;
};

std::string object(std::initializer_list<Field> fields) {
    std::vector<std::string> members;
    for (const Field& field : fields) {
        members.push_back(quoted(field.name) + ":" + field.value);
    }
    return joined(members, '{', '}');
}

template <typename T, typename Write>
std::string arrayOf(const std::vector<T>& items, Write write) {
    std::vector<std::string> values;
    for (const T& item : items) {
        values.push_back(write(item));
    }
    return array(values);
}

// An absent value is written as null rather than left out, so its member is there in every object
// and a value that goes away shows up as a change of its section.
template <typename T, typename Write>
std::string optionalOf(const std::optional<T>& item, Write write) {
    return item ? write(*item) : "null";
}

std::string texts(const std::vector<std::string>& lines) {
    return arrayOf(lines, quoted);
}

// Red 255, green 85, blue 255 gives "#ff55ff", with its quotes: nine characters and the NUL,
// within the buffer.
std::string colour(const Colour& c) {
    char text[16];
    std::snprintf(text, sizeof text, "\"#%02x%02x%02x\"", c.red, c.green, c.blue);
    return text;
}

// A key as its code-page bytes (an extended key is NUL and its scan code) and its shift state.
std::string key(const Key& k) {
    std::vector<std::string> bytes;
    for (char c : k.text) {
        // Without the cast, a byte such as 0x82 would be written as -126 where char is signed, and
        // parsedByte refuses negative numbers.
        bytes.push_back(number(static_cast<unsigned char>(c)));
    }
    return object({{"text", array(bytes)}, {"shift", number(k.shiftState)}});
}

std::string keys(const std::vector<Key>& list) {
    return arrayOf(list, key);
}

std::string symbol(const PanelSymbol& s) {
    std::vector<std::string> rows;
    for (std::uint16_t row : s.rows) {
        rows.push_back(number(row));
    }
    return object({{"glyph", number(s.glyph)},
                   {"name", quoted(s.name)},
                   {"selected", boolean(s.selected)},
                   {"rows", array(rows)}});
}

std::string keyEntry(const PanelKey& entry) {
    return object(
        {{"line", quoted(entry.line)},
         {"choices", arrayOf(entry.choices, [](const PanelKeyChoice& choice) {
              return object({{"label", quoted(choice.label)}, {"keys", keys(choice.keys)}});
          })}});
}

std::string cell(const PanelCell& c) {
    return object({{"column", number(c.column)},
                   {"row", number(c.row)},
                   {"glyph", number(c.glyph)},
                   {"name", quoted(c.name)}});
}

std::string point(const ScreenPoint& p) {
    return object({{"x", number(p.x)}, {"y", number(p.y)}});
}

std::string rect(const ScreenRect& r) {
    return object({{"left", number(r.left)},
                   {"top", number(r.top)},
                   {"right", number(r.right)},
                   {"bottom", number(r.bottom)}});
}

std::string readout(const PanelReadout& r) {
    return object({{"pointer", optionalOf(r.pointerCell, cell)},
                   {"cursor", optionalOf(r.cursorCell, cell)},
                   {"pixel", optionalOf(r.glyphPixel, point)},
                   {"glyph", number(r.selectedGlyph)},
                   {"name", quoted(r.selectedName)},
                   {"turn", number(r.turn)},
                   {"turns", r.turns ? "true" : "false"},
                   {"tellsPixel", r.tellsPixel ? "true" : "false"},
                   {"hover", optionalOf(r.hoverOutline, rect)},
                   {"drag", optionalOf(r.dragOutline, rect)}});
}

std::string file(const PanelFile& f) {
    return object({{"name", quoted(f.name)},
                   {"size", number(static_cast<long long>(f.size))},
                   {"date", quoted(f.date)},
                   {"keys", keys(f.keys)}});
}

std::string palette(const PanelPalette& p) {
    return object({{"set", quoted(p.set)}, {"symbols", arrayOf(p.symbols, symbol)}});
}

std::string question(const PanelQuestion& q) {
    return object({{"title", quoted(q.title)},
                   {"help", texts(q.help)},
                   {"fieldLength", number(q.fieldLength)},
                   {"answers", quoted(q.answers)},
                   {"files", arrayOf(q.files, file)},
                   {"palettes", arrayOf(q.palettes, palette)}});
}

std::string colours(const Palette& palette) {
    std::vector<std::string> values;
    for (const Colour& c : palette) {
        values.push_back(colour(c));
    }
    return array(values);
}

// A number of the page's key text; false where it is none or out of range.
bool parsedByte(std::string_view text, int limit, std::uint8_t& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end is checked too: "65x"
    // is refused, not read as 65. Empty text and a number too large for int come back as errors.
    // out is left untouched on failure, and limit may be at most 255 for the cast below to keep
    // the value.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > limit) {
        return false;
    }
    out = static_cast<std::uint8_t>(value);
    return true;
}

// Reads bytes in decimal, parted by dots, then a slash and the shift state. "65/0" is the one
// character 65; "0.59/0" gives the bytes 0 and 59, an extended key. "65.66/0" is refused, being
// two characters, and so is "/0", whose only piece is empty.
std::optional<Key> pageKey(std::string_view word) {
    const auto slash = word.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    Key parsed;
    if (!parsedByte(word.substr(slash + 1), 255, parsed.shiftState)) {
        return std::nullopt;
    }
    // Every piece between dots is a byte: "65." has an empty one.
    std::string_view bytes = word.substr(0, slash);
    for (bool more = true; more;) {
        const auto dot = bytes.find('.');
        std::uint8_t byte = 0;
        // Without a dot the find gives npos, and substr then takes all that is left: the last
        // piece needs no case of its own.
        if (!parsedByte(bytes.substr(0, dot), 255, byte)) {
            return std::nullopt;
        }
        parsed.text += static_cast<char>(byte);
        more = dot != std::string_view::npos;
        bytes = more ? bytes.substr(dot + 1) : std::string_view();
    }
    // One character, or NUL and a scan code.
    const bool extendedKey = parsed.text.size() == 2 && parsed.text[0] == '\0';
    if (parsed.text.size() != 1 && !extendedKey) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace

// The order and number of the sections must stay the same from call to call, because
// changedSections compares them by position. The palette is passed separately, since the colours
// are not part of the model.
std::vector<PanelSection> panelSections(const PanelModel& panel, const Palette& palette) {
    return {
        {"drawing", object({{"number", number(panel.drawingNumber)},
                            {"name", quoted(panel.drawingName)},
                            {"unsaved", boolean(panel.unsaved)},
                            {"mode", quoted(panel.mode)},
                            {"started", boolean(panel.started)},
                            {"group", number(panel.paletteGroup)}})},
        {"colours", colours(palette)},
        {"symbols", arrayOf(panel.symbols, symbol)},
        {"keys", arrayOf(panel.keys, keyEntry)},
        {"readout", readout(panel.readout)},
        {"question", optionalOf(panel.question, question)},
        {"notices", texts(panel.notices)},
        {"offer", quoted(panel.offer)},
        {"ending", object({{"ending", boolean(panel.ending)},
                           {"unsavedDrawings", texts(panel.unsavedDrawings)}})},
    };
}

// An empty result means that nothing changed, which the caller takes as a sign to send nothing. An
// empty shown list makes every section count as changed, as for a first showing or after the
// caller cleared its list.
std::string changedSections(const std::vector<PanelSection>& shown,
                            const std::vector<PanelSection>& now) {
    std::vector<std::string> members;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (i >= shown.size() || shown[i] != now[i]) {
            members.push_back(quoted(now[i].name) + ":" + now[i].json);
        }
    }
    return members.empty() ? std::string() : joined(members, '{', '}');
}

std::string panelJson(const PanelModel& panel, const Palette& palette) {
    return changedSections({}, panelSections(panel, palette));
}

// All or nothing: a single word that cannot be read drops the whole list, so that a damaged entry
// never types part of its keys into the program.
std::vector<Key> keysFromPage(const std::string& text) {
    std::vector<Key> keys;
    for (const std::string& word : splitWords(text)) {
        const auto parsed = pageKey(word);
        if (!parsed) {
            return {};
        }
        keys.push_back(*parsed);
    }
    return keys;
}

} // namespace varnok::app
