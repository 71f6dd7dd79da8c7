// The page's keys: KeyboardEvent.code and .key through the PC keyboard model.

#include "engine/web_keys.hpp"

#include <gtest/gtest.h>

namespace varnok::app {
namespace {

constexpr HeldModifiers none{};
constexpr HeldModifiers leftShift{true, false, false, false};
constexpr HeldModifiers rightShift{false, true, false, false};
constexpr HeldModifiers ctrl{false, false, true, false};
constexpr HeldModifiers alt{false, false, false, true};

std::string ext(std::uint8_t scanCode) {
    return extended(scanCode).text();
}

TEST(WebKeys, EventsGiveTheKeysOfThePcKeyboard) {
    struct Case {
        const char* code;
        const char* key;
        HeldModifiers held;
        std::string text;
    };
    const Case cases[] = {
        {"KeyA", "a", none, "a"},
        {"KeyA", "A", leftShift, "A"},
        {"KeyQ", "a", none, "a"},                    // a French layout types its own letter
        {"KeyQ", "a", ctrl, std::string(1, '\x01')}, // and Ctrl takes the key labelled A
        {"KeyT", "t", ctrl, key::ctrlT.text()},
        {"KeyE", "e", alt, ext(scan::altE)},
        {"Digit1", "1", alt, ext(scan::alt1)},
        {"KeyQ", "\xC3\xA4", none, "\x84"}, // a character beyond ASCII in the code page
        {"IntlBackslash", "<", none, "<"},  // a key the PC lacked still types
        {"Enter", "Enter", none, key::enter.text()},
        {"Backspace", "Backspace", alt, key::altBackspace.text()},
        {"F9", "F9", none, functionKeyCode(9).text()},
        {"ArrowLeft", "ArrowLeft", none, key::left.text()},
        {"PageDown", "PageDown", none, key::pgDn.text()},
        {"Numpad4", "ArrowLeft", none, key::left.text()}, // Num Lock off
        {"Numpad4", "4", none, "4"},                      // Num Lock on
    };
    for (const Case& c : cases) {
        LockState locks;
        auto key = translateBrowserKey({c.code, c.key, c.held}, locks);
        ASSERT_TRUE(key.has_value()) << c.code << " " << c.key;
        EXPECT_EQ(key->text, c.text) << c.code << " " << c.key;
    }
}

TEST(WebKeys, ShiftBytesTellTheShiftKeysApartAndCarryNumLock) {
    LockState locks;
    auto right = translateBrowserKey({"Numpad6", "ArrowRight", rightShift}, locks);
    ASSERT_TRUE(right.has_value());
    EXPECT_TRUE(right->isRightShiftHeld());
    auto left = translateBrowserKey({"KeyB", "B", leftShift}, locks);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->shiftState & (shift::leftShift | shift::rightShift), shift::leftShift);

    // A keypad digit says Num Lock is on; the model then gives digits with it.
    auto digit = translateBrowserKey({"Numpad8", "8", none}, locks);
    ASSERT_TRUE(digit.has_value());
    EXPECT_TRUE(locks.numLock);
    EXPECT_NE(digit->shiftState & shift::numLock, 0);
}

TEST(WebKeys, ModifiersAndLocksGiveNoKey) {
    LockState locks;
    for (const char* code : {"ShiftLeft", "ShiftRight", "ControlLeft", "AltLeft", "MetaLeft"}) {
        EXPECT_FALSE(translateBrowserKey({code, code, none}, locks).has_value()) << code;
    }
    EXPECT_FALSE(translateBrowserKey({"CapsLock", "CapsLock", none}, locks).has_value());
    EXPECT_TRUE(locks.capsLock);
}

// AltGr (Ctrl and Alt in a browser) types the layout's character; with a letter it is Alt.
TEST(WebKeys, AltGrTypesItsCharacter) {
    LockState locks;
    const HeldModifiers ctrlAlt{false, false, true, true};
    EXPECT_EQ(translateBrowserKey({"KeyQ", "@", ctrlAlt}, locks)->text, "@");
    EXPECT_EQ(translateBrowserKey({"KeyE", "e", ctrlAlt}, locks)->text, ext(scan::altE));
}

} // namespace
} // namespace varnok::app
