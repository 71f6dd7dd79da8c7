#include "services/run_identity.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace varnok {

namespace {

// The start time of a process from /proc/PID/stat: the 22nd field, counted after the name in
// parentheses (which may hold blanks and parentheses itself).
std::optional<unsigned long long> startTicksOf(long process) {
    std::ifstream in("/proc/" + std::to_string(process) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) {
        return std::nullopt;
    }
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field)) {
            return std::nullopt;
        }
    }
    unsigned long long ticks = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), ticks);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return ticks;
}

std::optional<std::string> thisBoot() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    if (!std::getline(in, id)) {
        return std::nullopt;
    }
    id.erase(std::remove(id.begin(), id.end(), '-'), id.end());
    if (id.size() < 8) {
        return std::nullopt;
    }
    return id.substr(0, 8);
}

template <typename Number> std::optional<Number> number(std::string_view text) {
    Number value{};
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
