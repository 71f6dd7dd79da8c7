/*
 * Splits a CUPS queue out of a printer target, tests a queue name's characters and words it for
 * messages. Splitting checks nothing: "cups" and "cups:" both give an empty name.
 */
#include "print_targets/cups/queue_names.hpp"

#include <algorithm>

namespace varnok::cups {

namespace {
constexpr std::string_view prefix = "cups";
} // namespace

std::optional<std::string> queueOfTarget(std::string_view target) {
    if (target == prefix) {
        return std::string();
    }
    // The size test keeps the index in bounds. "cupsd" has the prefix but no colon, so it names no
    // queue.
    if (target.starts_with(prefix) && target.size() > prefix.size() &&
        target[prefix.size()] == ':') {
        return std::string(target.substr(prefix.size() + 1));
    }
    return std::nullopt;
}

bool isQueueName(std::string_view name) {
    return !name.empty() && name.size() < 128 && std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > ' ' && u < 127 && c != '/' && c != '#' && c != '\\' && c != '\'' && c != '"';
    });
}

std::string queueLabel(const std::string& queue) {
    return queue.empty() ? "the default CUPS queue" : "CUPS queue \"" + queue + "\"";
}

} // namespace varnok::cups
