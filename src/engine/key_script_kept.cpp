/*
 * Packs script events into a byte string and unpacks them in the same order, so a checked script
 * can be played without parsing its text again. Writer and reader each keep a current line that
 * starts at 1 and moves only when a line tag is written or read, so an event carries no line of
 * its own. Reading therefore has to start at the first byte and take every field in the order it
 * was written. The bytes hold no checksum or separators: a tag alone decides how many fields
 * follow.
 */
#include "engine/key_script_kept.hpp"

#include <string>

namespace varnok {

namespace {

// A plain press is its key's byte, below every tag.
static_assert(static_cast<int>(PcKey::scrollLock) < 0x80, "the last key fits in seven bits");

// Every tag has its high bit set, so one comparison with 0x80 tells it from a plain key byte. A
// new tag needs a case in both the writer and the reader, whose default branch takes what is left
// as a pointer gesture.
enum Tag : std::uint8_t {
    lineIs = 0x80,
    nextLine = 0x81,
    pressWithModifiers = 0x82,
    numLockTag = 0x83,
    capsLockTag = 0x84,
    waitTag = 0x85,
    idleTag = 0x86,
    snapTag = 0x87,
    pictureTag = 0x88,
    pointerTag = 0x89,
};

// Uses four bits only, so that the named and the implied modifiers share one byte.
std::uint8_t modifierBits(HeldModifiers held) {
    return static_cast<std::uint8_t>((held.leftShift ? 1 : 0) | (held.rightShift ? 2 : 0) |
                                     (held.ctrl ? 4 : 0) | (held.alt ? 8 : 0));
}

HeldModifiers modifiersOf(unsigned bits) {
    return {.leftShift = (bits & 1u) != 0,
            .rightShift = (bits & 2u) != 0,
            .ctrl = (bits & 4u) != 0,
            .alt = (bits & 8u) != 0};
}

// Interleaves the signs so that small negative numbers stay short: 0, -1, 1, -2, 2 become 0, 1, 2,
// 3, 4. The value is widened before it is negated, as the lowest int has no positive counterpart
// in an int.
std::uint64_t zigzag(int value) {
    return value < 0 ? (static_cast<std::uint64_t>(-static_cast<std::int64_t>(value)) << 1) - 1
                     : static_cast<std::uint64_t>(value) << 1;
}

int unzigzag(std::uint64_t value) {
    return (value & 1u) != 0 ? -static_cast<int>((value + 1) >> 1) : static_cast<int>(value >> 1);
}

} // namespace

// The high bit of a byte says that more follow: 300 becomes 0xAC 0x02, and zero still takes one
// byte.
void KeptEventWriter::putNumber(std::uint64_t value) {
    while (value >= 0x80) {
        out_->push_back(static_cast<std::uint8_t>(value | 0x80u));
        value >>= 7;
    }
    out_->push_back(static_cast<std::uint8_t>(value));
}

void KeptEventWriter::putLine(int line) {
    if (line == line_) {
        return;
    }
    if (line == line_ + 1) {
        out_->push_back(nextLine);
    } else {
        out_->push_back(lineIs);
        putNumber(static_cast<std::uint64_t>(line < 0 ? 0 : line));
    }
    line_ = line;
}

void KeptEventWriter::add(const ScriptEvent& event) {
    // With the line unchanged, putLine would write nothing, so the key's byte is the whole record.
    if (event.kind == ScriptEvent::Kind::press && event.line == line_ &&
        modifierBits(event.shown) == 0 && modifierBits(event.typed) == 0) {
        out_->push_back(static_cast<std::uint8_t>(event.key)); // the most of any script
        return;
    }
    putLine(event.line);
    using Kind = ScriptEvent::Kind;
    switch (event.kind) {
    case Kind::press: {
        const std::uint8_t shown = modifierBits(event.shown);
        const std::uint8_t typed = modifierBits(event.typed);
        if (shown != 0 || typed != 0) {
            out_->push_back(pressWithModifiers);
            // Ctrl named and left Shift implied give 4 | (1 << 4) = 0x14.
            out_->push_back(static_cast<std::uint8_t>(shown | (typed << 4)));
        }
        out_->push_back(static_cast<std::uint8_t>(event.key));
        break;
    }
    case Kind::toggleNumLock:
        out_->push_back(numLockTag);
        break;
    case Kind::toggleCapsLock:
        out_->push_back(capsLockTag);
        break;
    case Kind::wait:
        out_->push_back(waitTag);
        break;
    case Kind::idle:
        out_->push_back(idleTag);
        putNumber(static_cast<std::uint64_t>(event.idlePolls));
        break;
    case Kind::snap:
    case Kind::picture:
        out_->push_back(event.kind == Kind::snap ? snapTag : pictureTag);
        // The length goes first, so a name may hold any byte, even one that equals a tag.
        putNumber(event.file.size());
        out_->insert(out_->end(), event.file.begin(), event.file.end());
        break;
    case Kind::pointer:
        out_->push_back(pointerTag);
        out_->push_back(static_cast<std::uint8_t>(event.gesture));
        for (const int n : {event.from.x, event.from.y, event.to.x, event.to.y}) {
            putNumber(static_cast<std::uint64_t>(n));
        }
        putNumber(zigzag(event.notches));
        break;
    }
}

// Stops at the first byte below 0x80 without looking at end_, so at_ must stand at a number that
// putNumber wrote in full.
std::uint64_t KeptEventReader::takeNumber() {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *at_++;
        value |= std::uint64_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) {
            return value;
        }
    }
}

bool KeptEventReader::next(ScriptEvent& event) {
    for (; at_ != end_;) {
        const std::uint8_t tag = *at_++;
        if (tag < 0x80 || tag == pressWithModifiers) {
            // After an earlier press only the fields set below can differ, so the costlier reset
            // is left out for runs of keys.
            if (event.kind != ScriptEvent::Kind::press) {
                event = ScriptEvent{}; // a press has none of a command's fields
            }
            const unsigned bits = tag == pressWithModifiers ? *at_++ : 0u;
            event.kind = ScriptEvent::Kind::press;
            event.line = line_;
            event.key = static_cast<PcKey>(tag == pressWithModifiers ? *at_++ : tag);
            event.shown = modifiersOf(bits & 0x0Fu);
            event.typed = modifiersOf(bits >> 4);
            return true;
        }
        // Line tags yield no event: the loop goes on to the record they precede.
        if (tag == nextLine) {
            ++line_;
        } else if (tag == lineIs) {
            line_ = static_cast<int>(takeNumber());
        } else {
            command(tag, event);
            return true;
        }
    }
    return false;
}

void KeptEventReader::command(std::uint8_t tag, ScriptEvent& event) {
    using Kind = ScriptEvent::Kind;
    event = ScriptEvent{};
    event.line = line_;
    switch (tag) {
    case numLockTag:
        event.kind = Kind::toggleNumLock;
        break;
    case capsLockTag:
        event.kind = Kind::toggleCapsLock;
        break;
    case waitTag:
        event.kind = Kind::wait;
        break;
    case idleTag:
        event.kind = Kind::idle;
        event.idlePolls = static_cast<long>(takeNumber());
        break;
    case snapTag:
    case pictureTag: {
        event.kind = tag == snapTag ? Kind::snap : Kind::picture;
        const auto size = static_cast<std::size_t>(takeNumber());
        // Copies the name, so the event stays valid once the kept bytes are freed.
        event.file.assign(reinterpret_cast<const char*>(at_), size);
        at_ += size;
        break;
    }
    default: // pointerTag
        event.kind = Kind::pointer;
        event.gesture = static_cast<ScriptEvent::Gesture>(*at_++);
        // Braces evaluate their elements from left to right, which keeps x before y as written;
        // function arguments would not promise that.
        event.from = {static_cast<int>(takeNumber()), static_cast<int>(takeNumber())};
        event.to = {static_cast<int>(takeNumber()), static_cast<int>(takeNumber())};
        event.notches = unzigzag(takeNumber());
        break;
    }
}

} // namespace varnok
