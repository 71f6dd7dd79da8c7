// The side panel's content as plain data: what every front end shows beside the screen.

#include "engine/panel_model.hpp"

#include <gtest/gtest.h>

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

TEST(PanelModel, EveryModeHasANameAndKeysThatFitTheNarrowPanel) {
    for (InputMode mode :
         {InputMode::dialogue, InputMode::startUp, InputMode::editor, InputMode::bitmap,
          InputMode::lineTool, InputMode::circleTool, InputMode::rectangleTool, InputMode::zoom,
          InputMode::help, InputMode::overview, InputMode::working}) {
        EXPECT_FALSE(modeName(mode).empty());
        const auto keys = modeKeys(mode);
        EXPECT_FALSE(keys.empty());
        for (const std::string& line : keys) {
            EXPECT_LE(line.size(), 27u) << line;
        }
    }
    EXPECT_NE(modeName(InputMode::editor), modeName(InputMode::bitmap));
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
