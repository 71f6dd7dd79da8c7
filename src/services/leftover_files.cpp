/*
 * Makes and reads back the hidden names of unfinished files, and decides which of them are stale.
 * The two "Beside" functions put a dot before the target's name and, after ".~", an optional run
 * tag and a last part: digits for a temporary, "set" for a record. temporaryName and setRecordName
 * undo this through splitAtMark and withRun, so both directions must change together.
 */
#include "services/leftover_files.hpp"

#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace varnok {

namespace {

constexpr std::string_view setSuffix = "set";

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The dot belongs to the tag, so a name without a run has none: "X" numbered 3 becomes ".X.~3".
std::string ownerTag(const std::optional<RunIdentity>& run) {
    return run ? runTag(*run) + "." : std::string();
}

struct Split {
    std::string target;
    // A view into the string given to splitAtMark, which must outlive the Split.
    std::string_view suffix; // after ".~"
};

// ".NAME.~SUFFIX": the name and what follows its mark. The name never starts at the mark, so a
// hidden file of the user's own (".~x") is none of these.
std::optional<Split> splitAtMark(const std::string& name) {
    // The last mark counts, so a target may hold one itself: ".a.~b.~3" splits into "a.~b" and
    // "3".
    const auto mark = name.rfind(".~");
    if (name.size() < 5 || name[0] != '.' || mark == std::string::npos || mark < 2) {
        return std::nullopt;
    }
    return Split{name.substr(1, mark - 1), std::string_view(name).substr(mark + 2)};
}

// "RUN.last" read back, where last must satisfy the caller.
template <typename Last> std::optional<LeftoverName> withRun(Split split, Last lastIsValid) {
    LeftoverName result{std::move(split.target), std::nullopt};
    // Splitting at the last dot leaves any earlier dots to the run tag.
    const auto dot = split.suffix.rfind('.');
    if (dot == std::string_view::npos || !lastIsValid(split.suffix.substr(dot + 1))) {
        return std::nullopt;
    }
    result.run = parseRunTag(split.suffix.substr(0, dot));
    return result.run ? std::optional(result) : std::nullopt;
}

} // namespace

std::filesystem::path temporaryBeside(const std::filesystem::path& target, unsigned number,
                                      const std::optional<RunIdentity>& run) {
    return target.parent_path() /
           ("." + target.filename().string() + ".~" + ownerTag(run) + std::to_string(number));
}

std::filesystem::path setRecordBeside(const std::filesystem::path& target,
                                      const std::optional<RunIdentity>& run) {
    return target.parent_path() /
           ("." + target.filename().string() + ".~" + ownerTag(run) + std::string(setSuffix));
}

std::optional<LeftoverName> temporaryName(const std::string& name) {
    std::optional<Split> split = splitAtMark(name);
    if (!split) {
        return std::nullopt;
    }
    // Digits alone are a name without a run; withRun would turn them down for want of a dot.
    if (allDigits(split->suffix)) {
        return LeftoverName{split->target, std::nullopt};
    }
    return withRun(*split, allDigits);
}

std::optional<LeftoverName> setRecordName(const std::string& name) {
    std::optional<Split> split = splitAtMark(name);
    if (!split) {
        return std::nullopt;
    }
    if (split->suffix == setSuffix) {
        return LeftoverName{split->target, std::nullopt};
    }
    return withRun(*split, [](std::string_view last) { return last == setSuffix; });
}

bool isStale(const LeftoverName& name, const std::filesystem::directory_entry& entry,
             std::filesystem::file_time_type before, const std::optional<RunIdentity>& self) {
    // A run known to be gone or not settles the matter; the file's time counts only when the state
    // is unknown or the name has no run.
    if (name.run) {
        const RunState state = runState(*name.run, self);
        if (state != RunState::unknown) {
            return state == RunState::gone;
        }
    }
    std::error_code failed;
    const auto written = entry.last_write_time(failed);
    // An entry whose time cannot be read is not called stale, so doubt keeps the file.
    return !failed && written < before;
}

void syncDirectory(const std::filesystem::path& directory) {
    // The parent path of a bare file name is empty, which open does not accept; "." stands for it.
    const std::filesystem::path named = directory.empty() ? "." : directory;
    const int fd = ::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace varnok
