#include "bitmap/bitmap_steps.hpp"

namespace varnok {

namespace {
struct StepName {
    KeyCode key;
    const char* name;
};

constexpr StepName stepNames[] = {
    {key::ctrlT, "turn"},
    {key::ctrlI, "install"}, // Tab is Ctrl-I
    {key::ctrlX, "enlarge"},
    {key::ctrlZ, "zoom"},
};
} // namespace

const char* bitmapStepName(const Key& key) {
    if (key.is(key::ctrlM) && key.isCtrlHeld()) {
        return "mark";
    }
    for (const StepName& entry : stepNames) {
        if (key.is(entry.key)) {
            return entry.name;
        }
    }
    return "pixel editor";
}

} // namespace varnok
