/*
 * Checks the model that turns a key, the held modifiers and the lock states into the text a
 * program reads, either a character or an extended code. Most tests call pcKeyText, which works
 * from the states it is given, while pressPcKey also updates the locks passed to it. Others check
 * the shift byte that travels with a key and the type-ahead buffer that queues keys until they are
 * read.
 */
#include "machine/pc_keyboard.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/key_text.hpp"

namespace varnok {
namespace {

using test::ch;
using test::nul;

// The flags stand in the order left Shift, right Shift, Ctrl, Alt. The two Shifts are kept apart
// because a Key can be asked for the right one alone.
constexpr HeldModifiers none{};
constexpr HeldModifiers ctrl{false, false, true, false};
constexpr HeldModifiers alt{false, false, false, true};
constexpr HeldModifiers leftShift{true, false, false, false};
constexpr HeldModifiers rightShift{false, true, false, false};

struct KeyCase {
    // Shown when a case fails. The loops in editorKeys use one label for a whole group, so there
    // the expected text tells which key it was.
    const char* what;
    PcKey key;
    HeldModifiers held;
    std::string expected;
};

// Every key that the editor reads, with the code it must give.
std::vector<KeyCase> editorKeys() {
    // Different keys may share a code: Tab and Ctrl-I both give 9, Enter and Ctrl-M both give 13.
    // The rows written out here hold the codes that follow no simple run, such as F11 and F12 at
    // 133 and 134, well away from F10 at 68.
    std::vector<KeyCase> cases{
        {"Ctrl-B", PcKey::b, ctrl, ch(2)},
        {"Ctrl-C", PcKey::c, ctrl, ch(3)},
        {"Ctrl-D", PcKey::d, ctrl, ch(4)},
        {"Ctrl-E", PcKey::e, ctrl, ch(5)},
        {"Ctrl-F", PcKey::f, ctrl, ch(6)},
        {"Backspace", PcKey::backspace, none, ch(8)},
        {"Tab", PcKey::tab, none, ch(9)},
        {"Ctrl-I", PcKey::i, ctrl, ch(9)},
        {"Ctrl-L", PcKey::l, ctrl, ch(12)},
        {"Enter", PcKey::enter, none, ch(13)},
        {"Ctrl-M", PcKey::m, ctrl, ch(13)},
        {"Ctrl-O", PcKey::o, ctrl, ch(15)},
        {"Ctrl-P", PcKey::p, ctrl, ch(16)},
        {"Ctrl-R", PcKey::r, ctrl, ch(18)},
        {"Ctrl-S", PcKey::s, ctrl, ch(19)},
        {"Ctrl-T", PcKey::t, ctrl, ch(20)},
        {"Ctrl-X", PcKey::x, ctrl, ch(24)},
        {"Ctrl-Z", PcKey::z, ctrl, ch(26)},
        {"Esc", PcKey::escape, none, ch(27)},
        {"Space", PcKey::space, none, ch(32)},
        {"Home", PcKey::home, none, nul(71)},
        {"End", PcKey::end, none, nul(79)},
        {"Up", PcKey::up, none, nul(72)},
        {"Down", PcKey::down, none, nul(80)},
        {"Left", PcKey::left, none, nul(75)},
        {"Right", PcKey::right, none, nul(77)},
        {"PgUp", PcKey::pageUp, none, nul(73)},
        {"PgDn", PcKey::pageDown, none, nul(81)},
        {"Ins", PcKey::insert, none, nul(82)},
        {"Del", PcKey::del, none, nul(83)},
        {"Alt-W", PcKey::w, alt, nul(17)},
        {"Alt-E", PcKey::e, alt, nul(18)},
        {"Alt-R", PcKey::r, alt, nul(19)},
        {"Alt-T", PcKey::t, alt, nul(20)},
        {"Alt-P", PcKey::p, alt, nul(25)},
        {"Alt-G", PcKey::g, alt, nul(34)},
        {"Alt-C", PcKey::c, alt, nul(46)},
        {"Alt-X", PcKey::x, alt, nul(45)},
        {"Alt-9", PcKey::digit9, alt, nul(128)},
        {"Alt-0", PcKey::digit0, alt, nul(129)},
        {"Shift-Tab", PcKey::tab, leftShift, nul(15)},
        {"Ctrl-Backspace", PcKey::backspace, ctrl, ch(127)},
        {"Alt-Backspace", PcKey::backspace, alt, nul(14)},
        {"Ctrl-Enter", PcKey::enter, ctrl, ch(10)},
        {"Shift-F1", PcKey::f1, rightShift, nul(84)},
        {"Ctrl-F10", PcKey::f10, ctrl, nul(103)},
        {"Alt-F1", PcKey::f1, alt, nul(104)},
        {"F11", PcKey::f11, none, nul(133)},
        {"F12", PcKey::f12, none, nul(134)},
        {"Ctrl-Left", PcKey::left, ctrl, nul(115)},
        {"Ctrl-PgUp", PcKey::pageUp, ctrl, nul(132)},
    };
    // F1 to F10 run from 59 to 68.
    for (int n = 1; n <= 10; ++n) {
        cases.push_back({"F1..F10", functionKey(n), none, nul(58 + n)});
    }
    // Alt-1 to Alt-8 run from 120 to 127. Alt-9 and Alt-0 are rows in the table above, since Alt-0
    // comes after Alt-9 at 129 and this sum would give 119 for it.
    for (int d = 1; d <= 8; ++d) {
        cases.push_back({"Alt-1..Alt-8", digitKey(d), alt, nul(119 + d)});
    }
    for (int i = 0; i < 26; ++i) {
        auto letter = static_cast<char>('a' + i);
        cases.push_back({"letter", letterKey(letter), none, ch(letter)});
        cases.push_back({"Shift letter", letterKey(letter), leftShift, ch('A' + i)});
        // Ctrl with a letter gives its place in the alphabet, so a gives 1 and z gives 26. This
        // also repeats the Ctrl rows above, which must agree with it.
        cases.push_back({"Ctrl letter", letterKey(letter), ctrl, ch(1 + i)});
    }
    return cases;
}

TEST(PcKeyboard, EditorKeysGiveTheirCodes) {
    for (const KeyCase& c : editorKeys()) {
        // The default LockState has all locks off, which matters for the letters (Caps Lock).
        EXPECT_EQ(pcKeyText(c.key, c.held, LockState{}), c.expected) << c.what;
    }
}

// The names the key tables use are the keys the model gives.
TEST(PcKeyboard, NamedKeysAreTheKeysOfTheModel) {
    struct Named {
        KeyCode name;
        PcKey key;
        HeldModifiers held;
    };
    // Some names are listed with two keys, such as key::ctrlI with Ctrl-I and Tab, because the
    // text is the same. The function must be written varnok::ctrl here, as the constant ctrl in
    // this unnamed namespace hides it.
    const Named named[] = {
        {key::ctrlB, PcKey::b, ctrl},
        {key::ctrlL, PcKey::l, ctrl},
        {key::ctrlC, PcKey::c, ctrl},
        {key::ctrlR, PcKey::r, ctrl},
        {key::ctrlM, PcKey::m, ctrl},
        {key::ctrlI, PcKey::i, ctrl},
        {key::ctrlO, PcKey::o, ctrl},
        {key::ctrlF, PcKey::f, ctrl},
        {key::ctrlT, PcKey::t, ctrl},
        {key::ctrlX, PcKey::x, ctrl},
        {key::ctrlD, PcKey::d, ctrl},
        {key::ctrlS, PcKey::s, ctrl},
        {varnok::ctrl('b'), PcKey::b, ctrl},
        {key::tab, PcKey::tab, none},
        {key::ctrlI, PcKey::tab, none},
        {key::enter, PcKey::enter, none},
        {key::fineShade, PcKey::f, none},
        {key::coarseShade, PcKey::f, leftShift},
        {key::escape, PcKey::escape, none},
        {key::backspace, PcKey::backspace, none},
        {key::down, PcKey::down, none},
        {key::down, PcKey::keypad2, none},
        {character('2'), PcKey::keypad2, rightShift},
        {key::f10, PcKey::f10, none},
        {functionKeyCode(3), PcKey::f3, none},
        {extended(scan::altW), PcKey::w, alt},
        {key::del, PcKey::del, none},
    };
    for (const Named& n : named) {
        const std::string text = pcKeyText(n.key, n.held, LockState{});
        // The name is checked both ways: isKey must recognise the text, and the name must produce
        // exactly that text.
        EXPECT_TRUE(isKey(text, n.name)) << static_cast<int>(n.key);
        EXPECT_EQ(text, n.name.text()) << static_cast<int>(n.key);
    }
    // An extended key is not the character of its scan code, nor the other way round.
    EXPECT_FALSE(isKey("H", key::up));
    // 'H' is 72, the scan code of Up, so the two differ just in being extended or not.
    EXPECT_FALSE(isKey(nul('H'), character('H')));
    // Empty text means that no key was read, which must not pass for the character with code 0.
    EXPECT_FALSE(isKey("", character('\0')));
}

TEST(PcKeyboard, KeyValuesCarryTheirShiftByte) {
    // Right Shift and Num Lock together give 1 + 32 = 33, so the test for right Shift must look at
    // its own bit and not compare the whole byte.
    const Key copy{"2", pcShiftState(rightShift, LockState{true, false, false, false})};
    EXPECT_TRUE(copy.isRightShiftHeld());
    EXPECT_FALSE(copy.isCtrlHeld());
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_FALSE((Key{"2", shift::leftShift | shift::numLock}.isRightShiftHeld()));
    const Key mark{ch(13), shift::ctrl};
    // One key value answers to both names, because Ctrl-M and Enter have the same text. Just the
    // shift byte shows that Ctrl was down.
    EXPECT_TRUE(mark.is(key::ctrlM) && mark.is(key::enter) && mark.isCtrlHeld());
    EXPECT_EQ(Key{nul(scan::alt1 + 7)}.scanCode(), scan::alt1 + 7);
    // An ordinary character has no scan code in its text, so the answer is 0.
    EXPECT_EQ(Key{"x"}.scanCode(), 0);
    EXPECT_TRUE(Key{}.none());
}

TEST(PcKeyboard, PrintableCharactersOfTheUsLayout) {
    // Both strings follow the order of the PcKey enumerators from digit0 on, because the loop adds
    // the index to digit0. Index 10 is the minus key, giving '-' and '_'. Reordering those
    // enumerators means reordering both strings.
    const std::string plain = "0123456789-=[]\\;'`,./";
    const std::string shifted = ")!@#$%^&*(_+{}|:\"~<>?";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        auto key = static_cast<PcKey>(static_cast<int>(PcKey::digit0) + static_cast<int>(i));
        EXPECT_EQ(pcKeyText(key, none, {}), std::string(1, plain[i]));
        EXPECT_EQ(pcKeyText(key, rightShift, {}), std::string(1, shifted[i]));
    }
}

TEST(PcKeyboard, CapsLockShiftsLettersOnly) {
    LockState caps{false, true, false, false};
    EXPECT_EQ(pcKeyText(PcKey::q, none, caps), "Q");
    // Shift and Caps Lock cancel out for a letter.
    EXPECT_EQ(pcKeyText(PcKey::q, leftShift, caps), "q");
    EXPECT_EQ(pcKeyText(PcKey::digit1, none, caps), "1");
    // q is the 17th letter, and Caps Lock leaves its Ctrl code alone.
    EXPECT_EQ(pcKeyText(PcKey::q, ctrl, caps), ch(17));
}

TEST(PcKeyboard, AltComesBeforeCtrlAndCtrlBeforeShift) {
    HeldModifiers ctrlAlt{false, false, true, true};
    HeldModifiers ctrlShift{true, false, true, false};
    // 17 is the extended code of Alt-W; had Ctrl won, the result would be character 23.
    EXPECT_EQ(pcKeyText(PcKey::w, ctrlAlt, {}), nul(17));
    EXPECT_EQ(pcKeyText(PcKey::m, ctrlShift, {}), ch(13));
}

// The keypad gives extended codes, or digits when exactly one of (a Shift held) and (Num Lock
// on) holds. The separate arrow block gives what its twin gives with Num Lock off, whatever Num
// Lock says: the arrows move and right Shift with them copies on a desktop that turns it on.
struct PadCase {
    PcKey keypadKey;
    PcKey twin; // none for keys without a twin
    // Empty for keypad 5, which gives no text when it does not give its digit.
    std::string extendedCode;
    std::string digit;
};

TEST(PcKeyboard, KeypadAndItsTwinsFollowShiftAndNumLock) {
    const std::vector<PadCase> pad{
        {PcKey::keypad7, PcKey::home, nul(71), "7"},
        {PcKey::keypad8, PcKey::up, nul(72), "8"},
        {PcKey::keypad9, PcKey::pageUp, nul(73), "9"},
        {PcKey::keypad4, PcKey::left, nul(75), "4"},
        {PcKey::keypad5, PcKey::none, "", "5"},
        {PcKey::keypad6, PcKey::right, nul(77), "6"},
        {PcKey::keypad1, PcKey::end, nul(79), "1"},
        {PcKey::keypad2, PcKey::down, nul(80), "2"},
        {PcKey::keypad3, PcKey::pageDown, nul(81), "3"},
        {PcKey::keypad0, PcKey::insert, nul(82), "0"},
        {PcKey::keypadPeriod, PcKey::del, nul(83), "."},
    };
    const LockState off{};
    const LockState on{true, false, false, false};
    // Two Shifts count as one, so they do not cancel each other.
    const HeldModifiers bothShifts{true, true, false, false};
    for (const PadCase& c : pad) {
        std::vector<PcKey> keys{c.keypadKey};
        if (c.twin != PcKey::none) {
            keys.push_back(c.twin);
        }
        // With Num Lock off the keypad key and its twin behave alike, so they share these checks.
        for (PcKey key : keys) {
            SCOPED_TRACE(c.digit);
            EXPECT_EQ(pcKeyText(key, none, off), c.extendedCode);
            EXPECT_EQ(pcKeyText(key, rightShift, off), c.digit);
            EXPECT_EQ(pcKeyText(key, leftShift, off), c.digit);
            EXPECT_EQ(pcKeyText(key, bothShifts, off), c.digit);
        }
        // Num Lock swaps the two results on the keypad itself: the digit comes without Shift, the
        // extended code with it.
        EXPECT_EQ(pcKeyText(c.keypadKey, none, on), c.digit);
        EXPECT_EQ(pcKeyText(c.keypadKey, rightShift, on), c.extendedCode);
        if (c.twin != PcKey::none) {
            // The twin ignores Num Lock and gives the same results as in the loop above.
            EXPECT_EQ(pcKeyText(c.twin, none, on), c.extendedCode);
            EXPECT_EQ(pcKeyText(c.twin, rightShift, on), c.digit);
        }
    }
}

TEST(PcKeyboard, KeypadOperatorsGiveTheirCharacters) {
    EXPECT_EQ(pcKeyText(PcKey::keypadPlus, none, {}), "+");
    // Shift does not change the keypad minus, unlike the one in the main block, which gives '_'.
    EXPECT_EQ(pcKeyText(PcKey::keypadMinus, rightShift, {}), "-");
    EXPECT_EQ(pcKeyText(PcKey::keypadMultiply, none, {}), "*");
    EXPECT_EQ(pcKeyText(PcKey::keypadDivide, none, {}), "/");
    EXPECT_EQ(pcKeyText(PcKey::keypadEnter, none, {}), ch(13));
}

TEST(PcKeyboard, ShiftStateBits) {
    // Each flag is tried alone to pin its bit. Held keys take the low four bits and lock states
    // the high four, so all eight together give 255.
    EXPECT_EQ(pcShiftState(rightShift, {}), 1);
    EXPECT_EQ(pcShiftState(leftShift, {}), 2);
    EXPECT_EQ(pcShiftState(ctrl, {}), 4);
    EXPECT_EQ(pcShiftState(alt, {}), 8);
    EXPECT_EQ(pcShiftState(none, LockState{false, false, true, false}), 16);
    EXPECT_EQ(pcShiftState(none, LockState{true, false, false, false}), 32);
    EXPECT_EQ(pcShiftState(none, LockState{false, true, false, false}), 64);
    EXPECT_EQ(pcShiftState(none, LockState{false, false, false, true}), 128);
    EXPECT_EQ(
        pcShiftState(HeldModifiers{true, true, true, true}, LockState{true, true, true, true}),
        255);
}

TEST(PcKeyboard, LockKeysToggleAndGiveNoText) {
    // The same locks object goes through all the presses, so the order of the lines matters.
    LockState locks;
    EXPECT_EQ(pressPcKey(PcKey::numLock, none, locks), "");
    EXPECT_TRUE(locks.numLock);
    EXPECT_EQ(pressPcKey(PcKey::keypad8, none, locks), "8");
    EXPECT_EQ(pressPcKey(PcKey::numLock, none, locks), "");
    EXPECT_FALSE(locks.numLock);
    EXPECT_EQ(pressPcKey(PcKey::capsLock, none, locks), "");
    EXPECT_EQ(pressPcKey(PcKey::a, none, locks), "A");
    EXPECT_EQ(pressPcKey(PcKey::scrollLock, none, locks), "");
    // Num Lock was pressed twice and is off again, which leaves Scroll Lock (16) and Caps Lock
    // (64).
    EXPECT_EQ(pcShiftState(none, locks), 16 + 64);
}

TEST(PcKeyboard, InsToggleInsertOnlyWhereItActsAsIns) {
    LockState locks;
    pressPcKey(PcKey::insert, none, locks);
    EXPECT_TRUE(locks.insert);
    // With Shift the key types a digit and does not act as Ins, so the insert state stays on. The
    // plain press below does act as Ins and turns it off.
    EXPECT_EQ(pressPcKey(PcKey::keypad0, rightShift, locks), "0");
    EXPECT_TRUE(locks.insert);
    pressPcKey(PcKey::keypad0, none, locks);
    EXPECT_FALSE(locks.insert);
}

TEST(TypeAheadBuffer, HoldsFifteenKeysInOrder) {
    TypeAheadBuffer buffer;
    for (int i = 0; i < 20; ++i) {
        // Pushes 0 to 14 succeed and 15 to 19 are refused. A full buffer drops the new key and
        // does not overwrite an old one, which the loop below confirms by reading a to o in order.
        EXPECT_EQ(buffer.push({ch('a' + i), static_cast<std::uint8_t>(i)}), i < 15) << i;
    }
    EXPECT_FALSE(buffer.push({"", 0}));
    EXPECT_EQ(buffer.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        Key key = buffer.pop();
        EXPECT_EQ(key.text, ch('a' + i));
        EXPECT_EQ(key.shiftState, i);
    }
    EXPECT_TRUE(buffer.empty());
    // Reading an empty buffer is allowed and gives a key with no text.
    EXPECT_EQ(buffer.pop().text, "");
    // Once drained, the buffer must take keys again.
    EXPECT_TRUE(buffer.push({nul(59), 2}));
    EXPECT_EQ(buffer.pop().text, nul(59));
}

} // namespace
} // namespace varnok
