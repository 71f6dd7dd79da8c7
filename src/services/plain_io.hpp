#pragma once
// Messages out and small files in through the C library, not the C++ streams: the streams bring
// the library's whole locale machinery into every program that uses them, the downloaded page
// too.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnok {

// Where a run's messages go: the program's standard error, or a test's string.
using TextOut = std::function<void(std::string_view)>;

void writeStandardError(std::string_view text);

// The file's bytes, or nothing when it cannot be opened or read to its end. It reads to the end
// rather than trusting the size, which /proc's files give as 0.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// The words of the text: what reading strings with >> gives, blanks being space, tab, line feed,
// carriage return, vertical tab and form feed.
std::vector<std::string> splitWords(std::string_view text);

} // namespace varnok
