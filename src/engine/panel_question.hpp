#pragma once
// What the question on the screen asks, for the panel: its title, what each answer means, how
// long the answer may be, the answers it takes, the drawings on the data drive (each with the
// keys a click types) and, for the glyph set, the palettes to choose from.

#include <optional>
#include <vector>

#include "core/context.hpp"
#include "engine/panel_model.hpp"

namespace varnok::app {

// None unless the mode is a question. The drive's drawings are read from its directory here:
// the panel is made only after a key or a change of mode, never at every frame.
std::optional<PanelQuestion> panelQuestion(const Context& ctx, InputMode mode);

// What a click on a listed drawing types.
enum class FileKeys {
    none,
    name,         // Backspace (which empties the name field), then the name
    nameAndComma, // the name and a comma, one of four names
};

// The drawings (VNK-ART.*) on the drive the state names, by name: their names as a question
// takes them, sizes and dates ("YYYY-MM-DD HH:MM", local time). None without a directory.
std::vector<PanelFile> drawingFiles(const Context& ctx, FileKeys keys);

// The first palette group of each shipped glyph set, E and G, as the set question shows them.
const std::vector<PanelPalette>& shippedPalettes();

} // namespace varnok::app
