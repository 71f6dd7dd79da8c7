#pragma once
// A drive A in a fresh directory of its own (with the directory around it watched, so a test can
// show that nothing was created outside the drive), and helpers to put and read whole files.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "machine/failure.hpp"
#include "services/disks.hpp"
#include "support/temp_dir.hpp"

namespace varnok::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    writeFile(path, Bytes(text.begin(), text.end()));
}

// Every path below a directory, relative to it.
inline std::set<std::string> treeOf(const std::filesystem::path& root) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        names.insert(std::filesystem::relative(entry.path(), root).string());
    }
    return names;
}

// The error number a call fails with, or 0 when it does not fail.
template <typename F> int errorOf(F&& call) {
    try {
        call();
    } catch (const Failure& failure) {
        return failure.errorNumber();
    }
    return 0;
}

struct DriveA {
    TempDir root;
    std::filesystem::path a = root.path() / "A";
    Disks disks{mapOf(a)};

    DriveA() { std::filesystem::create_directories(a); }

    DriveMap mapOf(const std::filesystem::path& directory) {
        DriveMap map;
        map.directories[0] = directory;
        return map;
    }
};

} // namespace varnok::test
