#pragma once
// A script's events kept in a few bytes each, so that a script file checked whole before it plays
// is played from what the check parsed instead of being parsed again.
//
//   0x00..0x7F          a press of that key, no modifier named or implied, on the line before
//   0x80 N              the next event is on line N; 0x81: on the next line
//   0x82 M K            a press of key K; M: the named modifiers in bits 0-3, those typed in 4-7
//   0x83 0x84 0x85      NumLock, CapsLock, wait
//   0x86 N              idle N
//   0x87 L ...          snap FILE, L bytes of name; 0x88 the same for export
//   0x89 G X Y X Y N    a pointer gesture, its two pixels and notches (N zigzag)
// Numbers are unsigned LEB128: seven bits a byte, the lowest first.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/key_script.hpp"

namespace varnok {

// Appends events to a kept script.
class KeptEventWriter {
  public:
    explicit KeptEventWriter(std::vector<std::uint8_t>& out) : out_(&out) {}
    void add(const ScriptEvent& event);

  private:
    void putLine(int line);
    void putNumber(std::uint64_t value);

    std::vector<std::uint8_t>* out_;
    int line_ = 1;
};

// Reads back what a KeptEventWriter wrote, in order.
class KeptEventReader {
  public:
    explicit KeptEventReader(const std::vector<std::uint8_t>& kept)
        : at_(kept.data()), end_(kept.data() + kept.size()) {}
    // The next event into `event` (a fresh one or one this filled last, as Parser fills them);
    // false once all are read.
    bool next(ScriptEvent& event);

  private:
    void command(std::uint8_t tag, ScriptEvent& event);
    std::uint64_t takeNumber();

    const std::uint8_t* at_;
    const std::uint8_t* end_;
    int line_ = 1;
};

} // namespace varnok
