/*
 * Tells runs of the program apart by process number, start time and boot, all three read from the
 * system. thisRun() gathers them, runTag() and parseRunTag() carry them through a piece of text,
 * and runState() compares such a run with the present one. The start time is needed because
 * process numbers are used again, and the boot because the ticks count from it. If any part of the
 * present run cannot be read there is no identity at all, and runState() answers unknown, not
 * gone.
 */
#include "services/run_identity.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <unistd.h>

#include "services/plain_io.hpp"

namespace varnok {

namespace {

// The first line of the file without its line end, as getline reads it: nothing when the file
// cannot be read or is empty.
std::optional<std::string> firstLineOf(const std::string& path) {
    std::optional<std::string> text = readWholeFile(path);
    if (!text || text->empty()) {
        return std::nullopt;
    }
    // Without a line end find() gives npos, the largest size, and min() keeps the whole text;
    // "ab\ncd" is cut to 2 characters.
    text->resize(std::min(text->find('\n'), text->size()));
    return text;
}

// The start time of a process from /proc/PID/stat: the 22nd field, counted after the name in
// parentheses (which may hold blanks and parentheses itself).
std::optional<unsigned long long> startTicksOf(long process) {
    const std::optional<std::string> stat =
        firstLineOf("/proc/" + std::to_string(process) + "/stat");
    if (!stat) {
        return std::nullopt;
    }
    // The last parenthesis, not the first: in "7 (a) b) S 1" the name is "a) b".
    const auto nameEnd = stat->rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    const std::vector<std::string> fields = splitWords(std::string_view(*stat).substr(nameEnd + 1));
    if (fields.size() < 20) { // fields 3 to 22
        return std::nullopt;
    }
    // Index 0 is field 3, so field 22 is at 22 - 3 = 19.
    const std::string& field = fields[19];
    unsigned long long ticks = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), ticks);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return ticks;
}

std::optional<std::string> thisBoot() {
    std::optional<std::string> line = firstLineOf("/proc/sys/kernel/random/boot_id");
    if (!line) {
        return std::nullopt;
    }
    std::string& id = *line;
    // Hyphens part the pieces of a run tag, so none may stay in the boot's piece; the eight
    // characters kept are the length isBootTag() asks for.
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    if (id.size() < 8) {
        return std::nullopt;
    }
    return id.substr(0, 8);
}

template <typename Number> std::optional<Number> number(std::string_view text) {
    Number value{};
    // The largest 64-bit value, 18446744073709551615, has 20 digits; from_chars itself reports a
    // value too large for the type.
    if (text.empty() || text.size() > 20) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool isBootTag(std::string_view text) {
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

} // namespace

std::optional<RunIdentity> thisRun() {
    const long process = ::getpid();
    const std::optional<unsigned long long> start = startTicksOf(process);
    std::optional<std::string> boot = thisBoot();
    if (!start || !boot) {
        return std::nullopt;
    }
    return RunIdentity{process, *start, std::move(*boot)};
}

std::string runTag(const RunIdentity& run) {
    return std::to_string(run.process) + "-" + std::to_string(run.startTicks) + "-" + run.boot;
}

std::optional<RunIdentity> parseRunTag(std::string_view tag) {
    const auto first = tag.find('-');
    // In "812-4500-1a2b3c4d" first is 3 and second is 8, which gives 812, 4500 and 1a2b3c4d. A
    // third hyphen falls into the boot's piece, where isBootTag() refuses it.
    const auto second = first == std::string_view::npos ? first : tag.find('-', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<long> process = number<long>(tag.substr(0, first));
    const std::optional<unsigned long long> start =
        number<unsigned long long>(tag.substr(first + 1, second - first - 1));
    const std::string_view boot = tag.substr(second + 1);
    if (!process || *process <= 0 || !start || !isBootTag(boot)) {
        return std::nullopt;
    }
    return RunIdentity{*process, *start, std::string(boot)};
}

RunState runState(const RunIdentity& run, const std::optional<RunIdentity>& self) {
    // A process number from another boot says nothing about the processes here, so /proc is not
    // asked.
    if (!self || run.boot != self->boot) {
        return RunState::unknown;
    }
    if (run == *self) {
        return RunState::alive;
    }
    const std::optional<unsigned long long> start = startTicksOf(run.process);
    // A process of that number that started at another time is another program.
    return start && *start == run.startTicks ? RunState::alive : RunState::gone;
}

} // namespace varnok
