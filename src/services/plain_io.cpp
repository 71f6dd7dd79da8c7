/*
 * Writes text to standard error, reads a file whole and splits text into words. The functions
 * share no state and do not call each other.
 */
#include "services/plain_io.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace varnok {

void writeStandardError(std::string_view text) {
    // The length is passed because a string_view need not end in a zero byte.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 4096> chunk;
    // A count of 0 means the end or an error, which ferror tells apart afterwards; an empty file
    // gives an empty string, not nothing.
    for (std::size_t got = 0; (got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0;) {
        text.append(chunk.data(), got);
    }
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    return text;
}

std::vector<std::string> splitWords(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    std::vector<std::string> words;
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;
         start = text.find_first_not_of(blanks, start)) {
        // The last word may have no blank after it; min then turns npos into the text's size. "a
        // bc" gives 0 to 1 and 3 to 5.
        const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

} // namespace varnok
