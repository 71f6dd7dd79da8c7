// The key-script parser on any text: it either rejects the script with a KeyScriptError or gives
// events that a script keyboard plays to the end without failing, and that read back the same
// from the few bytes each a checked file keeps of them.

#include <cstdint>
#include <string_view>

#include "engine/key_script.hpp"
#include "engine/key_script_kept.hpp"
#include "fuzz_check.hpp"

namespace {

void checkKeptEvents(const std::vector<varnok::ScriptEvent>& events) {
    std::vector<std::uint8_t> kept;
    varnok::KeptEventWriter writer(kept);
    for (const auto& event : events) {
        writer.add(event);
    }
    varnok::KeptEventReader reader(kept);
    varnok::ScriptEvent back;
    for (const auto& event : events) {
        FUZZ_CHECK(reader.next(back));
        FUZZ_CHECK(back.kind == event.kind && back.line == event.line && back.key == event.key);
        FUZZ_CHECK(varnok::pcShiftState(back.shown, {}) == varnok::pcShiftState(event.shown, {}));
        FUZZ_CHECK(varnok::pcShiftState(back.typed, {}) == varnok::pcShiftState(event.typed, {}));
        FUZZ_CHECK(back.idlePolls == event.idlePolls && back.file == event.file);
        FUZZ_CHECK(back.gesture == event.gesture && back.from == event.from &&
                   back.to == event.to && back.notches == event.notches);
    }
    FUZZ_CHECK(!reader.next(back));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<varnok::ScriptEvent> events;
    try {
        events = varnok::parseKeyScript(text);
    } catch (const varnok::KeyScriptError&) {
        return 0;
    }
    checkKeptEvents(events);
    for (const auto& event : events) {
        FUZZ_CHECK(event.line >= 1);
        if (event.kind == varnok::ScriptEvent::Kind::snap) {
            return 0; // playing a snap would write a file
        }
        if (event.kind == varnok::ScriptEvent::Kind::pointer) {
            return 0; // a pointer token is played against an editor, which this target has not
        }
        if (event.kind == varnok::ScriptEvent::Kind::idle && event.idlePolls > 10000) {
            return 0; // long waits take time and show nothing new
        }
    }
    varnok::ScriptKeyboard keyboard(std::move(events));
    try {
        for (int poll = 0; poll < 1000000; ++poll) {
            const varnok::Key key = keyboard.readKey(varnok::Poll::waitKey);
            FUZZ_CHECK(key.text.size() <= 2);
        }
        FUZZ_CHECK(false); // a script of finitely many events ends
    } catch (const varnok::ProgramExit& exit) {
        FUZZ_CHECK(exit.exitCode == 0);
    }
    return 0;
}
