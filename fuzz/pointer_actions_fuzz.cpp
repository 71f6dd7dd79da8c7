// The pointer against the whole editor: random keys (as the editor keys target reads them) with
// pointer events between them, so clicks, drags, strokes of the line tool, the wheel and palette
// entries land in every mode the keys reach, each turned into keys against the editor as it is
// then. Nothing the pointer does may crash the editor or write beside the drive.

#include <optional>

#include "engine/pointer_typing.hpp"
#include "fuzz_check.hpp"
#include "fuzz_session.hpp"

namespace {

using varnok::app::PointerButton;

// Two bytes a step. A first byte from 0xF0 on is a pointer event (its low bits the kind, the next
// bytes the point or amount); else the step is a key as BytesKeyboard reads it.
class PointerKeyboard : public varnok::Keyboard {
  public:
    explicit PointerKeyboard(std::span<const std::uint8_t> bytes) : bytes_(bytes), keys_(bytes) {}
    void watch(const varnok::EditorState& state) { state_ = &state; }

    varnok::Key readKey(varnok::KeyPoll poll) override {
        if (state_ != nullptr) {
            if (std::optional<varnok::Key> key =
                    varnok::app::nextPointerKey(pointer_, *state_, poll.mode, locks_)) {
                return *key;
            }
        }
        while (next_ < bytes_.size() && bytes_[next_] >= 0xF0 && next_ + 2 < bytes_.size()) {
            pointerEvent(poll.mode);
            if (state_ != nullptr) {
                if (std::optional<varnok::Key> key =
                        varnok::app::nextPointerKey(pointer_, *state_, poll.mode, locks_)) {
                    return *key;
                }
            }
        }
        keys_.skipTo(next_);
        varnok::Key key = keys_.readKey(poll);
        next_ = keys_.position();
        return key;
    }

  private:
    varnok::app::ScreenPoint point() {
        const int x = bytes_[next_ + 1] * 5 / 4 % varnok::Screen::graphicsWidth;
        const int y = bytes_[next_ + 2] % varnok::Screen::height;
        return {x, y};
    }

    void pointerEvent(varnok::InputMode mode) {
        const int kind = bytes_[next_] & 0x0F;
        const varnok::app::ScreenPoint at = point();
        const PointerButton button = (kind & 1) != 0 ? PointerButton::right : PointerButton::left;
        switch (kind >> 1) {
        case 0:
        case 1:
            pointer_.press(button, at, mode);
            break;
        case 2:
        case 3:
            pointer_.release(button, at);
            break;
        case 4:
        case 5:
            pointer_.move(at);
            break;
        case 6:
            pointer_.wheel(static_cast<std::int8_t>(bytes_[next_ + 1]));
            break;
        default:
            pointer_.choosePaletteEntry(bytes_[next_ + 1] % 21);
            break;
        }
        next_ += 3;
    }

    std::span<const std::uint8_t> bytes_;
    varnok::fuzz::BytesKeyboard keys_;
    std::size_t next_ = 0;
    const varnok::EditorState* state_ = nullptr;
    varnok::app::PointerInput pointer_;
    varnok::LockState locks_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const auto& drive = varnok::fuzz::fuzzDrive();
    PointerKeyboard keyboard(std::span(data + 1, size - 1));
    varnok::fuzz::runEditor(keyboard, drive, (data[0] & 1) != 0,
                            [&](const varnok::EditorState& state) { keyboard.watch(state); });
    for (const auto& entry : std::filesystem::directory_iterator(drive)) {
        FUZZ_CHECK(entry.path().parent_path() == drive);
    }
    return 0;
}
