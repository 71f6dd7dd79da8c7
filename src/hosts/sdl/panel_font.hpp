#pragma once
// The panel's font: DejaVu Sans read from its system package at run time, at a pixel size, with
// the characters of the program's code page; ImGui's own font where the file is missing.

struct ImFontAtlas;

namespace varnok::app {

// Loads the font into the atlas (cleared first); false where the file was missing and ImGui's
// own font stands in.
bool loadPanelFont(ImFontAtlas& atlas, float pixels);
// Where it is looked for.
const char* panelFontPath();

} // namespace varnok::app
