// The panel as the page reads it: every field of the model in JSON, sent in sections so that
// only what changed goes to the page, and the keys of a click as the page sends them back.

#include "hosts/web/panel_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnok::app {
namespace {

// The four screen colours as red, green and blue; 170 is hexadecimal aa, which gives "#00aaaa" for
// the second.
const Palette colours{{{0, 0, 0}, {0, 170, 170}, {170, 0, 170}, {255, 255, 255}}};

// The JSON of one section of the model. A name that is not found is reported and gives an empty
// text, so the caller's comparison fails as well instead of the test stopping here.
std::string section(const PanelModel& model, const std::string& name) {
    for (const PanelSection& s : panelSections(model, colours)) {
        if (s.name == name) {
            return s.json;
        }
    }
    ADD_FAILURE() << "no section " << name;
    return {};
}

TEST(PanelJson, SendsEverySectionInItsOrder) {
    std::vector<std::string> names;
    // Even an empty model has all nine sections, so the page finds every name from the first send
    // on.
    for (const PanelSection& s : panelSections(PanelModel{}, colours)) {
        names.push_back(s.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"drawing", "colours", "symbols", "keys", "readout",
                                               "question", "notices", "offer", "ending"}));
    EXPECT_EQ(section(PanelModel{}, "colours"), R"(["#000000","#00aaaa","#aa00aa","#ffffff"])");
}

// Code-page texts become UTF-8 JSON strings, whatever bytes they hold.
TEST(PanelJson, QuotesCodePageTexts) {
    struct Case {
        std::string cp437;
        std::string json;
    };
    // The literals are split before "ber" because a hex escape takes in every hex digit that
    // follows, and b and e are such digits. Byte 0x81 alone becomes the two UTF-8 bytes c3 bc, and
    // bytes 9 and 1 become three bytes each.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        // The code page's own pictures of its control codes, not escapes.
        {std::string("tab\there\x01", 9), "\"tab\xe2\x97\x8bhere\xe2\x98\xba\""},
        {"\x81"
         "ber",
         "\"\xc3\xbc"
         "ber\""}, // u with diaeresis
        {"", R"("")"},
    };
    for (const Case& c : cases) {
        PanelModel model;
        // The offer is a section made of one text, so its JSON is just the quoted string.
        model.offer = c.cp437;
        EXPECT_EQ(section(model, "offer"), c.json) << c.cp437;
    }
}

TEST(PanelJson, DrawingSymbolsNoticesAndEnding) {
    PanelModel model;
    model.drawingNumber = 3;
    model.drawingName = "AMP";
    model.unsaved = true;
    model.mode = "drawing editor";
    model.started = true;
    model.paletteGroup = 2;
    PanelSymbol symbol;
    symbol.glyph = 156;
    symbol.name = "resistor";
    // The largest row word must come out as 65535, not as a negative number.
    symbol.rows = {1, 2, 3, 4, 5, 6, 7, 0xffff};
    symbol.selected = true;
    model.symbols = {symbol};
    model.notices = {"saved", "loaded"};
    model.ending = true;
    // These names travel inside the "ending" section, next to its flag, and not with the drawing.
    model.unsavedDrawings = {"drawing 2 ABC", "drawing 5"};
    // The texts are compared as they are, so the order of the fields and the absence of spaces are
    // part of what is checked.
    EXPECT_EQ(section(model, "drawing"), R"({"number":3,"name":"AMP","unsaved":true,)"
                                         R"("mode":"drawing editor","started":true,"group":2})");
    EXPECT_EQ(section(model, "symbols"), R"([{"glyph":156,"name":"resistor","selected":true,)"
                                         R"("rows":[1,2,3,4,5,6,7,65535]}])");
    EXPECT_EQ(section(model, "notices"), R"(["saved","loaded"])");
    EXPECT_EQ(section(model, "ending"),
              R"({"ending":true,"unsavedDrawings":["drawing 2 ABC","drawing 5"]})");
}

// Each choice carries its keys as bytes and shift state: an extended key is NUL and its scan
// code. A line without choices only tells.
TEST(PanelJson, KeyEntriesCarryTheirChoicesAndKeys) {
    PanelModel model;
    // The length 2 keeps the leading NUL, which would otherwise end the text. '=' is byte 61 and
    // 'C' byte 67, the scan codes of F3 and F9. The last choice sends two keys, both "8" (byte 56)
    // with shift state 1.
    model.keys = {
        {"a character: types it", {}},
        {"F3 load  F9 save",
         {{"F3 load", {Key{std::string("\0=", 2), 0}}},
          {"F9 save", {Key{std::string("\0C", 2), 0}}}}},
        {"RShift+keypad  repeat", {{"repeat", {Key{"8", 1}, Key{"8", 1}}}}},
    };
    EXPECT_EQ(section(model, "keys"),
              R"([{"line":"a character: types it","choices":[]},)"
              R"({"line":"F3 load  F9 save","choices":[)"
              R"({"label":"F3 load","keys":[{"text":[0,61],"shift":0}]},)"
              R"({"label":"F9 save","keys":[{"text":[0,67],"shift":0}]}]},)"
              R"({"line":"RShift+keypad  repeat","choices":[{"label":"repeat","keys":[)"
              R"({"text":[56],"shift":1},{"text":[56],"shift":1}]}]}])");
}

TEST(PanelJson, ReadoutWithAndWithoutWhatIsUnderThePointer) {
    PanelModel model;
    model.readout.selectedGlyph = 132;
    model.readout.selectedName = "wire";
    model.readout.turn = 3;
    // What is not there is sent as null, not left out, so the page can clear a value it showed
    // before.
    EXPECT_EQ(section(model, "readout"),
              R"({"pointer":null,"cursor":null,"pixel":null,"glyph":132,"name":"wire",)"
              R"("turn":3,"turns":false,"tellsPixel":false,"hover":null,"drag":null})");
    model.readout.pointerCell = PanelCell{12, 7, 156, "resistor"};
    model.readout.cursorCell = PanelCell{1, 1, 32, ""};
    model.readout.glyphPixel = ScreenPoint{5, 6};
    // Right and bottom are the last pixels inside, so 88 to 95 is one cell of eight pixels, and
    // 319, 199 is the last pixel of the screen.
    model.readout.hoverOutline = ScreenRect{88, 48, 95, 55};
    model.readout.dragOutline = ScreenRect{0, 8, 319, 199};
    model.readout.tellsPixel = true;
    EXPECT_EQ(section(model, "readout"),
              R"({"pointer":{"column":12,"row":7,"glyph":156,"name":"resistor"},)"
              R"("cursor":{"column":1,"row":1,"glyph":32,"name":""},"pixel":{"x":5,"y":6},)"
              R"("glyph":132,"name":"wire","turn":3,"turns":false,"tellsPixel":true,)"
              R"("hover":{"left":88,"top":48,"right":95,"bottom":55},)"
              R"("drag":{"left":0,"top":8,"right":319,"bottom":199}})");
}

TEST(PanelJson, QuestionWithHelpFilesAndPalettes) {
    PanelModel model;
    // Without a question the section is still sent, as null.
    EXPECT_EQ(section(model, "question"), "null");
    PanelQuestion question;
    question.title = "load a drawing (F3)";
    question.help = {"a name of up to three characters"};
    question.fieldLength = 3;
    question.answers = "S or L";
    // A size above 4294967295 does not fit in 32 bits and must still come out with all its digits.
    question.files = {{"ABC", 12345678901, "2027-01-03 17:02", {Key{"A", 0}, Key{"B", 0}}}};
    PanelSymbol symbol;
    symbol.glyph = 128;
    // A palette without symbols keeps its entry with an empty list, and a symbol with only its
    // number set is sent with an empty name and eight zero rows.
    question.palettes = {{"E", {symbol}}, {"G", {}}};
    model.question = question;
    // The raw strings need the delimiter j because the title's "(F3)" is followed by a quote, and
    // a bracket with a quote would end a plain raw string.
    EXPECT_EQ(section(model, "question"),
              R"j({"title":"load a drawing (F3)","help":["a name of up to three characters"],)j"
              R"j("fieldLength":3,"answers":"S or L","files":[{"name":"ABC","size":12345678901,)j"
              R"j("date":"2027-01-03 17:02","keys":[{"text":[65],"shift":0},)j"
              R"j({"text":[66],"shift":0}]}],"palettes":[{"set":"E","symbols":[{"glyph":128,)j"
              R"j("name":"","selected":false,"rows":[0,0,0,0,0,0,0,0]}]},)j"
              R"j({"set":"G","symbols":[]}]})j");
}

// A pointer move changes the readout alone, and only the readout goes to the page; nothing
// changed, nothing goes; the first time everything goes.
TEST(PanelJson, OnlyChangedSectionsAreSent) {
    PanelModel model;
    model.mode = "drawing editor";
    const auto before = panelSections(model, colours);
    // No change gives an empty text, not an empty object, so the sender can tell that there is
    // nothing to send.
    EXPECT_EQ(changedSections(before, before), "");
    EXPECT_EQ(changedSections({}, before), panelJson(model, colours));
    // The find must give 0: the whole panel is one object that begins with the drawing section.
    EXPECT_EQ(panelJson(model, colours).find("{\"drawing\":{\"number\":1,"), 0u);
    model.readout.hoverOutline = ScreenRect{8, 8, 15, 15};
    // A second section is changed as well, to show that several go into one object, in the order
    // of the sections.
    model.notices = {"saved"};
    EXPECT_EQ(
        changedSections(before, panelSections(model, colours)),
        R"({"readout":{"pointer":null,"cursor":null,"pixel":null,"glyph":0,"name":"",)"
        R"("turn":0,"turns":false,"tellsPixel":false,"hover":{"left":8,"top":8,"right":15,"bottom":15},"drag":null},)"
        R"("notices":["saved"]})");
}

TEST(PanelJson, KeysFromThePage) {
    struct Case {
        const char* text;
        std::vector<Key> keys;
    };
    // Keys are separated by spaces, and each is its bytes joined by dots, a slash and the shift
    // state. "0.19/8" is thus NUL and scan code 19 with shift state 8. Bytes and shift states go
    // up to 255, and 256 is refused for either.
    const Case cases[] = {
        {"65/0", {Key{"A", 0}}},
        {"0.19/8 97/1", {Key{std::string("\0\x13", 2), 8}, Key{"a", 1}}},
        {"  13/0  ", {Key{"\r", 0}}},
        {"255/255", {Key{"\xff", 255}}},
        {"", {}},
        // Anything not so is no keys at all, not some of them.
        {"65/0 66", {}},
        {"65/0 256/0", {}},
        {"65/256", {}},
        {"-1/0", {}},
        {"65./0", {}},
        {"/0", {}},
        {"65.66/0", {}},  // two bytes, not NUL and a scan code
        {"0.59.1/0", {}}, // three
        {"x/0", {}},
        {"65/0x", {}},
    };
    for (const Case& c : cases) {
        // An empty text and a malformed one give the same empty list, so a caller cannot tell them
        // apart by the result.
        EXPECT_EQ(keysFromPage(c.text), c.keys) << c.text;
    }
}

} // namespace
} // namespace varnok::app
