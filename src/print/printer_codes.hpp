#pragma once
// The printer code file, read again at every printing, and the code bytes built from the seven
// printerCodes. Each builder makes its codes bytes when it is called, so a code outside 0..255
// fails (error 5) at the moment it is due and not before.

#include <array>
#include <cstdint>
#include <string>

#include "core/context.hpp"
#include "print/print_bytes.hpp"

namespace varnok {

std::string printerCodeFileName(const EditorState& state);
// Opens the file, reads seven integers into printerCodes, closes it.
void readPrinterCodes(Context& ctx);

// 27, 64: the printer reset.
std::array<std::uint8_t, 2> printerResetBytes();
// 27, P1, P2: the line feed of fast printing.
std::array<std::uint8_t, 3> fastLineFeedBytes(const EditorState& state);
// 27, P5, P6, P7: ahead of every line of 960 graphics bytes.
std::array<std::uint8_t, 4> graphicsCodeBytes(const EditorState& state);
// 27, P3, the advance byte of the pass, then 10, 13.
std::array<std::uint8_t, 5> passAdvanceBytes(const EditorState& state, Pass pass);

} // namespace varnok
