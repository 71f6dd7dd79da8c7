#pragma once
// Drawing files, glyph files and set files in a temporary directory, made as the editor makes
// them, for the export tests.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/state.hpp"
#include "services/disk_fixture.hpp"
#include "services/memory_image.hpp"

namespace varnok::test {

struct Cell {
    int row;
    int column;
    Int glyph;
};

struct ExportFiles : ::testing::Test {
    TempDir dir;

    // A drawing file of the cells: the first length bytes of the drawing's block.
    std::filesystem::path writeDrawing(const std::string& name, const std::vector<Cell>& cells,
                                       std::size_t length = 19840) {
        auto store = std::make_unique<DrawingStore>();
        for (const Cell& cell : cells) {
            store->set(cell.row, cell.column, 0, cell.glyph);
        }
        const auto path = dir.path() / name;
        const auto block = store->blockBytes(0);
        writeFile(path, encodeMemoryImage(block.first(length), 0));
        return path;
    }

    // An upper glyph file whose glyph 4096 + k has every row word 0xFFFF (all colour 3).
    std::filesystem::path writeUpperGlyphs(const std::string& name, std::vector<int> solid) {
        Bytes half(halfBytes - 1);
        for (int k : solid) {
            for (int w = 0; w < 8; ++w) {
                half[static_cast<std::size_t>(2 * k + 8192 * w)] = 0xFF;
                half[static_cast<std::size_t>(2 * k + 8192 * w + 1)] = 0xFF;
            }
        }
        const auto path = dir.path() / name;
        writeFile(path, encodeMemoryImage(half, 0));
        return path;
    }
};

} // namespace varnok::test
