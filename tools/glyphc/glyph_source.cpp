/*
 * Turns the text art of a glyph source into SourceGlyph records, one line at a time.
 * parseGlyphSource cuts the text at newlines and feeds the lines in order to one Parser, which
 * reads each line that is not blank as a header or a pixel row, depending on how many rows the
 * current glyph still lacks. finish() comes after the last line: it refuses a glyph cut short and
 * moves the result out, so a Parser serves one text only. The first fault throws a SourceError, so
 * no partial result is returned.
 */
#include "glyphc/glyph_source.hpp"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace varnok::glyphs {

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file),
      line_(line) {}

namespace {

// The result is a view into the caller's text. '\r' counts as blank, so files with CRLF line ends
// parse like those with LF.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The line without a trailing comment and surrounding blanks.
std::string_view content(std::string_view line) {
    // Without a ';' find gives npos, and substr then takes the whole line.
    return trimmed(line.substr(0, line.find(';')));
}

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto first = text.find_first_not_of(" \t", at);
        if (first == std::string_view::npos) {
            break;
        }
        // The last token has no blank after it, so npos is clamped to the text's size; that also
        // ends the loop.
        const auto end = std::min(text.find_first_of(" \t", first), text.size());
        result.push_back(text.substr(first, end - first));
        at = end;
    }
    return result;
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

std::optional<std::uint8_t> pixelColour(char c) {
    switch (c) {
    case '.':
        return 0;
    case '1':
        return 1;
    case '2':
        return 2;
    case '#':
    case '3':
        return 3;
    default:
        return std::nullopt;
    }
}

class Parser {
  public:
    Parser(const std::string& fileName, int maxNumber) : file_(fileName), maxNumber_(maxNumber) {
        result_.name = fileName;
    }

    void line(std::string_view text) {
        // Counted before blank and comment lines are skipped, so that messages give true line
        // numbers, starting at 1.
        ++lineNumber_;
        const auto body = content(text);
        if (body.empty()) {
            return;
        }
        if (rowsWanted_ > 0) {
            row(body);
        } else {
            header(body);
        }
    }

    SourceFile finish() {
        if (rowsWanted_ > 0) {
            // With 3 rows still wanted, the message says the glyph ends after 5 of its 8 rows.
            error(lineNumber_, "glyph " + std::to_string(current_.number) + " ends after " +
                                   std::to_string(8 - rowsWanted_) + " of its 8 rows");
        }
        result_.lineCount = lineNumber_;
        return std::move(result_);
    }

  private:
    [[noreturn]] void error(int line, const std::string& message) const {
        throw SourceError(file_, line, message);
    }

    void header(std::string_view body) {
        const auto parts = tokens(body);
        if (parts.size() != 3 || parts[0] != "glyph") {
            error(lineNumber_, "expected a header \"glyph <number> <short-name>\"");
        }
        current_ = SourceGlyph{};
        current_.number = number(parts[1]);
        current_.name = name(parts[2]);
        current_.file = file_;
        current_.line = lineNumber_;
        // emplace leaves an existing entry alone and returns it, which is how the message knows
        // the line of the first definition.
        const auto [earlier, fresh] = seen_.emplace(current_.number, lineNumber_);
        if (!fresh) {
            error(lineNumber_, "glyph " + std::to_string(current_.number) +
                                   " is defined twice (first at line " +
                                   std::to_string(earlier->second) + ")");
        }
        rowsWanted_ = 8;
    }

    int number(std::string_view text) const {
        // Admitting only digits, at most five of them, rules out signs and keeps stoi from
        // throwing: the largest value is 99999. Leading zeros pass, so "007" and "7" are the same
        // glyph.
        if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != text.npos) {
            error(lineNumber_, "glyph number \"" + std::string(text) + "\" is not a number");
        }
        const int value = std::stoi(std::string(text));
        if (value > maxNumber_) {
            error(lineNumber_, "glyph number " + std::to_string(value) + " is outside 0.." +
                                   std::to_string(maxNumber_));
        }
        return value;
    }

    std::string name(std::string_view text) const {
        for (const char c : text) {
            if (!isNameCharacter(c)) {
                error(lineNumber_, "glyph name \"" + std::string(text) +
                                       "\" may hold only letters, digits, '-' and '_'");
            }
        }
        return std::string(text);
    }

    void row(std::string_view body) {
        // rowsWanted_ counts down from 8 to 1 while y runs from 0 to 7.
        const int y = 8 - rowsWanted_;
        if (body.size() != 8) {
            error(lineNumber_, "row " + std::to_string(y) + " of glyph " +
                                   std::to_string(current_.number) + " has " +
                                   std::to_string(body.size()) + " characters, not 8");
        }
        for (int x = 0; x < 8; ++x) {
            const auto colour = pixelColour(body[static_cast<std::size_t>(x)]);
            if (!colour) {
                error(lineNumber_, "row " + std::to_string(y) + " of glyph " +
                                       std::to_string(current_.number) + ": '" +
                                       std::string(1, body[static_cast<std::size_t>(x)]) +
                                       "' is not a pixel (use . 1 2 # or 3)");
            }
            current_.pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = *colour;
        }
        // A glyph joins the result only once its eighth row is read; the next line is then taken
        // as a header.
        if (--rowsWanted_ == 0) {
            result_.glyphs.push_back(current_);
        }
    }

    std::string file_;
    int maxNumber_;
    int lineNumber_ = 0;
    int rowsWanted_ = 0;
    SourceGlyph current_;
    std::map<int, int> seen_; // number -> header line
    SourceFile result_;
};

} // namespace

SourceFile parseGlyphSource(std::string_view text, const std::string& fileName, int maxNumber) {
    Parser parser(fileName, maxNumber);
    std::size_t at = 0;
    while (at < text.size()) {
        // A last line without a newline is still parsed, while a newline at the very end adds no
        // extra line.
        const auto end = std::min(text.find('\n', at), text.size());
        parser.line(text.substr(at, end - at));
        at = end + 1;
    }
    return parser.finish();
}

SourceFile readGlyphSource(const std::filesystem::path& path, int maxNumber) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SourceError(path.string(), 0, "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseGlyphSource(text.str(), path.string(), maxNumber);
}

} // namespace varnok::glyphs
