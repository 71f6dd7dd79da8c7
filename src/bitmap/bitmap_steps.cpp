/*
 * Names the undo step for a key, testing Ctrl-M first and looking the rest up in a table.
 */
#include "bitmap/bitmap_steps.hpp"

#include "core/drawing_history.hpp"

namespace varnok {

namespace {
constexpr KeyStepName stepNames[] = {
    {key::ctrlT, "turn"},
    {key::ctrlI, "install"}, // Tab is Ctrl-I
    {key::ctrlX, "enlarge"},
    {key::ctrlZ, "zoom"},
};
} // namespace

const char* bitmapStepName(const Key& key) {
    // Enter shares Ctrl-M's code, so the held Ctrl tells them apart, as in bitmapModeKeyWait.
    if (key.is(key::ctrlM) && key.isCtrlHeld()) {
        return "mark";
    }
    return stepNameOf(key, stepNames, "pixel editor");
}

} // namespace varnok
