#pragma once
// Whole-screen checks against reviewed reference images in tests/golden/<name>.png.
// A missing reference writes <name>-CANDIDATE.png and fails; a differing screen writes
// <name>-ACTUAL.png beside the reference and fails. A person looks at the picture, and accepts a
// candidate by renaming it to <name>.png.

#include <filesystem>
#include <string>

#include "machine/screen.hpp"

namespace varnok::test {

std::filesystem::path goldenDirectory();
void expectScreenMatchesGolden(const Screen& screen, const std::string& name);
// The same against references in another directory (the helper's own tests use it).
void expectScreenMatchesGolden(const Screen& screen, const std::string& name,
                               const std::filesystem::path& directory);

} // namespace varnok::test
