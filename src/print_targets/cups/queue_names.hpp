#pragma once
// The names of CUPS queues as the command line gives them. Plain text rules: they need neither
// the CUPS library nor the documents module, so the program checks a printer target and names
// its queue without opening them.

#include <optional>
#include <string>
#include <string_view>

namespace varnok::cups {

// The queue a printer target names: "cups" the default queue (an empty name), "cups:QUEUE" that
// one; anything else names no queue.
std::optional<std::string> queueOfTarget(std::string_view target);
// Whether CUPS could take the name: printable, without blanks, "/", "#", "\\" or quotes.
bool isQueueName(std::string_view name);
// How messages name the queue (an empty name is the default queue).
std::string queueLabel(const std::string& queue);

} // namespace varnok::cups
