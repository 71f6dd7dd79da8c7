// The side panel's content as plain data: what every front end shows beside the screen.

#include "engine/panel_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "bitmap/bitmap_mode.hpp"
#include "bitmap/shape_modes.hpp"
#include "editor/key_table.hpp"
#include "support/test_context.hpp"

namespace varnok::app {
namespace {

TEST(PanelModel, NamesTheDrawingItsMarkTheModeAndThePaletteGroup) {
    test::TestContext t;
    t.fillSyntheticGlyphs();
    EditorState& s = t.ctx.state;
    s.currentDrawing = 2;
    s.drawingNames[2] = "amp";
    s.paletteGroup = 0;
    s.paletteRow = 7;
    t.ctx.unsaved.setMarked(2);
    NoticeLog notices;
    const PanelModel model = panelModel(t.ctx, InputMode::lineTool, true, notices);
    EXPECT_EQ(model.drawingNumber, 3);
    EXPECT_EQ(model.drawingName, "amp");
    EXPECT_TRUE(model.unsaved);
    EXPECT_EQ(model.mode, "bit-mapped mode: line tool");
    EXPECT_FALSE(model.keys.empty());
    EXPECT_EQ(model.paletteGroup, 1);
    ASSERT_EQ(model.symbols.size(), 21u);
    // Entry 7 of the first group of set E: glyph 156, the resistor (docs/SYMBOLS.md).
    EXPECT_EQ(model.symbols[7].glyph, 156);
    EXPECT_EQ(model.symbols[7].name, "resistor");
    EXPECT_EQ(model.symbols[7].rows, s.glyphTable.rowsOf(156));
    EXPECT_EQ(model.symbols[7].pixels, s.glyphTable.pixelsOf(156));
    for (std::size_t i = 0; i < model.symbols.size(); ++i) {
        EXPECT_EQ(model.symbols[i].selected, i == 7) << i;
    }

    s.glyphSetLetter = "G";
    s.drawingNames[2] = "1hp"; // no name yet
    EXPECT_EQ(panelModel(t.ctx, InputMode::lineTool, true, notices).symbols[7].name, "and-ml");
    s.paletteGroup = 3;
    const PanelModel other = panelModel(t.ctx, InputMode::lineTool, true, notices);
    EXPECT_EQ(other.paletteGroup, 4);
    EXPECT_EQ(other.symbols[0].glyph, 128 + 3 * 84);
    EXPECT_EQ(other.drawingName, "");
}

TEST(PanelModel, BeforeTheEditorRunsThereIsNoPalette) {
    test::TestContext t;
    const PanelModel model = panelModel(t.ctx, InputMode::startUp, false, NoticeLog{});
    EXPECT_TRUE(model.symbols.empty());
    EXPECT_EQ(model.mode, "start-up questions");
}

TEST(PanelModel, EveryModeHasANameAndKeys) {
    for (InputMode mode :
         {InputMode::dialogue, InputMode::startUp, InputMode::editor, InputMode::bitmap,
          InputMode::lineTool, InputMode::circleTool, InputMode::rectangleTool, InputMode::zoom,
          InputMode::help, InputMode::overview, InputMode::working}) {
        EXPECT_FALSE(modeName(mode).empty());
        const auto keys = modeKeys(mode);
        EXPECT_FALSE(keys.empty());
    }
    EXPECT_NE(modeName(InputMode::editor), modeName(InputMode::bitmap));
}

std::vector<std::string> keyLines(InputMode mode) {
    std::vector<std::string> lines;
    for (const PanelKey& key : modeKeys(mode)) {
        lines.push_back(key.line);
    }
    return lines;
}

bool lists(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The panel's keys are the mode's table: every row's line is there, once, and names its key.
template <typename Rows> void expectEveryRowListed(InputMode mode, Rows rows) {
    const std::vector<std::string> keys = keyLines(mode);
    for (const auto& row : rows) {
        EXPECT_TRUE(lists(keys, row.line)) << row.keys;
        EXPECT_NE(std::string(row.line).find(row.keys), std::string::npos)
            << row.line << " does not name " << row.keys;
    }
    for (const std::string& line : keys) {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), line), 1) << line;
    }
}

TEST(PanelModel, ListsEveryKeyOfTheModesTable) {
    expectEveryRowListed(InputMode::editor, editorCommands());
    expectEveryRowListed(InputMode::bitmap, bitmapCommands());
    for (InputMode tool :
         {InputMode::lineTool, InputMode::circleTool, InputMode::rectangleTool, InputMode::zoom}) {
        EXPECT_FALSE(toolKeys(tool).empty());
        expectEveryRowListed(tool, toolKeys(tool));
    }
    // The keys a shorter hand-kept list once left out.
    const std::vector<std::string> editor = keyLines(InputMode::editor);
    for (const char* name : {"Alt-R", "Alt-W", "Alt-E", "Alt-T", "Alt-G", "F2", "F3", "F4", "F5",
                             "F6", "F7", "F8", "a character"}) {
        EXPECT_TRUE(std::any_of(editor.begin(), editor.end(), [&](const std::string& line) {
            return line.find(name) != std::string::npos;
        })) << name;
    }
}

TEST(PanelModel, TheHostsOwnKeysFollowTheModes) {
    test::TestContext t;
    const std::vector<std::string> host{"F11 full screen", "F12 picture"};
    PanelInputs inputs;
    inputs.hostKeys = host;
    const PanelModel model = panelModel(t.ctx, InputMode::editor, true, NoticeLog{}, inputs);
    const std::vector<PanelKey> mode = modeKeys(InputMode::editor);
    ASSERT_EQ(model.keys.size(), mode.size() + host.size());
    EXPECT_TRUE(std::equal(mode.begin(), mode.end(), model.keys.begin()));
    EXPECT_EQ(model.keys[mode.size()].line, host[0]);
    EXPECT_EQ(model.keys.back().line, host[1]);
    EXPECT_EQ(panelModel(t.ctx, InputMode::editor, true, NoticeLog{}).keys, mode);
}

TEST(PanelModel, NoticesAreKeptNewestFirstAndOnlyTheLastFew) {
    NoticeLog notices;
    notices.add("");
    for (int i = 1; i <= 9; ++i) {
        notices.add("notice " + std::to_string(i));
    }
    ASSERT_EQ(notices.newestFirst().size(), NoticeLog::kept);
    EXPECT_EQ(notices.newestFirst().front(), "notice 9");
    EXPECT_EQ(notices.newestFirst().back(), "notice " + std::to_string(10 - NoticeLog::kept));
}

} // namespace
} // namespace varnok::app
