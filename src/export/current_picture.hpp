#pragma once
// The picture of the drawing being edited, as held in memory, asked for from the window (F12) or
// a key script: cropped to the cells in use, stored whole or not at all, and the title bar told
// where it went or why it did not.

#include <string>

#include "core/context.hpp"

namespace varnok {

// VNK-ART.NAME.PNG, named as the drawing's file is named, or UNNAMED-n.PNG (n the drawing's
// number, 1 to 8) for a drawing without a name.
std::string pictureFileName(const EditorState& state);

// Writes the current drawing's picture to file, or with an empty file to pictureFileName beside
// the drawings on the current drive, by the rule of every picture (services/picture_files.hpp):
// never over a file of the drives. Never fails: what went wrong is a failure notice.
void writeCurrentPicture(Context& ctx, const std::string& file);

} // namespace varnok
