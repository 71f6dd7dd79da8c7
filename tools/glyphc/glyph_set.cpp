/*
 * Merges the glyphs of a font, a common and a set source into one map keyed by glyph number,
 * checks it and packs it into the bytes of a glyph file. A role table names the numbers that must
 * exist and the source that owes each one. assembleLowerHalf holds the map against that table;
 * lowerHalfFile packs what it is given unchecked, so assembly has to come first. checkFont stands
 * apart: it wants all 256 characters, while assembly takes only 33 to 127 from the font. Faults in
 * the sources are thrown as SourceError with the file and line to edit.
 */
#include "glyphc/glyph_set.hpp"

#include <algorithm>

namespace varnok::glyphs {

namespace {

constexpr int installMarker = 4095;

std::vector<Role> buildRoles() {
    std::vector<Role> roles;
    const auto add = [&](int number, std::string description, RoleSource source) {
        roles.push_back(Role{number, std::move(description), source});
    };
    const char* frame[] = {"message box top-left corner",     "message box horizontal edge",
                           "message box top-right corner",    "message box vertical edge",
                           "message box bottom-right corner", "message box bottom-left corner"};
    for (int i = 0; i < 6; ++i) {
        add(1 + i, frame[i], RoleSource::common);
    }
    add(7, "column-ruler tick", RoleSource::common);
    add(8, "row-ruler tick", RoleSource::common);
    add(9, "cursor column marker", RoleSource::common);
    add(10, "cursor row marker", RoleSource::common);
    for (int n = 0; n <= 13; ++n) {
        std::string text = "column-ruler label " + std::to_string(10 * n);
        // Glyphs 23 and 24 serve both rulers: n = 12 is column 120 and row 0, n = 13 is column 130
        // and row 10. The next loop carries on at glyph 25 with row 20.
        if (n >= 12) {
            text += " and row-ruler label " + std::to_string(10 * (n - 12));
        }
        add(11 + n, text, RoleSource::common);
    }
    for (int n = 2; n <= 8; ++n) {
        add(23 + n, "row-ruler label " + std::to_string(10 * n), RoleSource::common);
    }
    add(32, "blank", RoleSource::common);
    for (int c = 33; c <= 127; ++c) {
        add(c, "font character " + std::to_string(c), RoleSource::font);
    }
    for (int g = 128; g <= 463; ++g) {
        // 129 and 130 lie where group 0, entry 0 would have variants 1 and 2, so they are taken
        // out before the palette arithmetic and owed by the common source.
        if (g == 129) {
            add(g, "corner mark", RoleSource::common);
        } else if (g == 130) {
            add(g, "blinking cell cursor", RoleSource::common);
        } else {
            // Four variants to an entry, 21 entries to a group. Glyph 223: (223 - 128) / 4 = 23,
            // so group 1, entry 2, and 223 % 4 gives variant 3.
            const int entry = (g - 128) / 4;
            add(g,
                "palette group " + std::to_string(entry / 21) + " entry " +
                    std::to_string(entry % 21) + " variant " + std::to_string(g % 4),
                RoleSource::set);
        }
    }
    add(installMarker, "install corner marker", RoleSource::common);
    return roles;
}

bool isBlank(const GlyphPixels& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](const auto& row) {
        return std::all_of(row.begin(), row.end(), [](std::uint8_t p) { return p == 0; });
    });
}

[[noreturn]] void fail(const SourceGlyph& glyph, const std::string& message) {
    throw SourceError(glyph.file, glyph.line, message);
}

// Where a missing glyph belongs: before the first glyph of the file with a higher number, or at
// the end of the file.
int lineForMissing(const SourceFile& file, int number) {
    // Glyphs may stand in any order, so the whole file is searched for the lowest number above the
    // missing one. With 40 listed before 35 and 34 missing, the line of 35 is returned.
    int line = file.lineCount;
    int bestNumber = -1;
    for (const auto& glyph : file.glyphs) {
        if (glyph.number > number && (bestNumber < 0 || glyph.number < bestNumber)) {
            bestNumber = glyph.number;
            line = glyph.line;
        }
    }
    return line;
}

void add(std::map<int, SourceGlyph>& half, const SourceGlyph& glyph) {
    // emplace leaves an entry already there untouched, so the error can point at both definitions.
    const auto [earlier, fresh] = half.emplace(glyph.number, glyph);
    if (!fresh) {
        fail(glyph, "glyph " + std::to_string(glyph.number) + " is defined twice (first at " +
                        earlier->second.file + ":" + std::to_string(earlier->second.line) + ")");
    }
}

} // namespace

const std::vector<Role>& lowerHalfRoles() {
    static const std::vector<Role> roles = buildRoles();
    return roles;
}

void checkFont(const SourceFile& font) {
    std::map<int, const SourceGlyph*> characters;
    for (const auto& glyph : font.glyphs) {
        for (const auto& row : glyph.pixels) {
            if (std::any_of(row.begin(), row.end(), [](auto p) { return p == 1 || p == 2; })) {
                fail(glyph, "character " + std::to_string(glyph.number) +
                                " uses colour 1 or 2; the font has only . and #");
            }
        }
        characters[glyph.number] = &glyph;
    }
    for (int c = 0; c < 256; ++c) {
        if (!characters.contains(c)) {
            throw SourceError(font.name, lineForMissing(font, c),
                              "character " + std::to_string(c) + " is missing");
        }
    }
    // The loop above has proved that 32 is present; without it, operator[] would insert a null
    // pointer here.
    if (!isBlank(characters[32]->pixels)) {
        fail(*characters[32], "character 32 (space) must be blank");
    }
}

std::map<int, SourceGlyph> assembleLowerHalf(const SourceFile& font, const SourceFile& common,
                                             const SourceFile& set) {
    std::map<int, SourceGlyph> half;
    for (const auto& glyph : font.glyphs) {
        // The blank, 32, comes from the common source. A common or set glyph numbered 33 to 127
        // collides with the font's and is rejected as a duplicate.
        if (glyph.number >= 33 && glyph.number <= 127) {
            add(half, glyph);
        }
    }
    for (const auto* file : {&common, &set}) {
        for (const auto& glyph : file->glyphs) {
            if (glyph.number > maxLowerGlyphNumber) {
                fail(glyph, "glyph number " + std::to_string(glyph.number) +
                                " is outside the lower half 0..4095");
            }
            add(half, glyph);
        }
    }
    // Roles are in ascending order, so the lowest missing number is the one reported, against the
    // source that owes it.
    for (const auto& role : lowerHalfRoles()) {
        if (half.contains(role.number)) {
            continue;
        }
        const SourceFile& home = role.source == RoleSource::font     ? font
                                 : role.source == RoleSource::common ? common
                                                                     : set;
        throw SourceError(home.name, lineForMissing(home, role.number),
                          "glyph " + std::to_string(role.number) + " (" + role.description +
                              ") is missing");
    }
    if (!isBlank(half.at(32).pixels)) {
        fail(half.at(32), "glyph 32 (blank) must be blank");
    }
    // Row 7 of glyph 4095 lies at bytes 65534 and 65535 of the half. Pixels 4..7 are in the
    // second, just past the 65535 bytes the file header declares.
    const auto& marker = half.at(installMarker);
    if (std::any_of(marker.pixels[7].begin() + 4, marker.pixels[7].end(),
                    [](auto p) { return p != 0; })) {
        fail(marker, "pixels 4..7 of row 7 of glyph 4095 must be '.': that byte is never in a "
                     "glyph file");
    }
    return half;
}

// Two bits a pixel, leftmost highest, with pixels 0..3 in the low byte. The row 3,0,0,0,0,0,0,1
// gives low 0xC0 and high 0x01, so 0x01C0.
std::uint16_t rowWord(const std::array<std::uint8_t, 8>& row) {
    unsigned low = 0;
    unsigned high = 0;
    for (int x = 0; x < 4; ++x) {
        low |= (row[static_cast<std::size_t>(x)] & 3u) << (6 - 2 * x);
        high |= (row[static_cast<std::size_t>(x + 4)] & 3u) << (6 - 2 * x);
    }
    return static_cast<std::uint16_t>(low | (high << 8));
}

// One bit a pixel, the leftmost in 0x80; any colour but 0 counts as on. A row with only its two
// end pixels set gives 0x81.
std::uint8_t fontRowByte(const std::array<std::uint8_t, 8>& row) {
    unsigned byte = 0;
    for (int x = 0; x < 8; ++x) {
        if (row[static_cast<std::size_t>(x)] != 0) {
            byte |= 0x80u >> x;
        }
    }
    return static_cast<std::uint8_t>(byte);
}

std::vector<std::uint8_t> lowerHalfFile(const std::map<int, SourceGlyph>& glyphs) {
    std::vector<std::uint8_t> half(65536, 0);
    for (const auto& [number, glyph] : glyphs) {
        for (int w = 0; w < 8; ++w) {
            const auto word = rowWord(glyph.pixels[static_cast<std::size_t>(w)]);
            // Each pixel row has its own block of 8192 bytes, two for each of 4096 glyphs: row 3
            // of glyph 129 is at 258 + 24576 = 24834. A number above 4095 would land in the next
            // row's block.
            const auto at = static_cast<std::size_t>(2 * number + 8192 * w);
            half[at] = static_cast<std::uint8_t>(word & 0xFF);
            half[at + 1] = static_cast<std::uint8_t>(word >> 8);
        }
    }
    std::vector<std::uint8_t> file(memoryImageHeaderBytes + lowerFileDataBytes);
    // The last two bytes are the data length, low byte first: 65535. It must agree with
    // lowerFileDataBytes, as the glyph-sheet reader copies no more than this length.
    const std::uint8_t header[memoryImageHeaderBytes] = {0xFD, 0, 0, 0, 0, 0xFF, 0xFF};
    std::copy(std::begin(header), std::end(header), file.begin());
    std::copy(half.begin(), half.begin() + lowerFileDataBytes,
              file.begin() + memoryImageHeaderBytes);
    return file;
}

} // namespace varnok::glyphs
