#pragma once
// Storing a file without ever losing the old one: the new version is written to a temporary
// file in the same directory, flushed to the disk, and renamed over the old name only when it
// is complete. A failure at any step removes the temporary file and leaves the old one as it
// was, byte for byte.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace varnok {

// The steps of storing a file, where a test can make the operating system refuse (or stop the
// run): forget is the removal of the record of a set put in place together (replacement_set.hpp).
enum class WriteStep { create, write, sync, replace, forget };
// Returns 0 to let the step run, or the error code (errno) that the step fails with.
using FaultSeam = std::function<int(WriteStep)>;

// Removes what saves cut short (a kill, a crash, a power cut) left in a directory: only regular
// files named as this program names its new versions (".NAME.~RUN.digits", whose RUN says which
// run made it, or ".NAME.~digits" of older versions), and only those of NAME onlyFor when it is
// given. One whose run is no longer alive goes whatever its age; one whose run still goes on
// (another copy on the same drives) stays. Where the run cannot be told (an older version's
// name, a run of another boot or machine) only those last changed before `before` go. Without
// onlyFor, the sets whose renames a dead run cut short are finished first (replacement_set.hpp),
// for their new versions are whole and no leftovers. Returns how many temporaries were removed.
// With namedByRun, only temporaries whose names say their run go: for a directory of the user's
// own, where a hidden ".NAME.~digits" could be anyone's.
enum class LeftoverNames { all, namedByRun };
int removeStaleTemporaries(const std::filesystem::path& directory,
                           std::filesystem::file_time_type before, std::string_view onlyFor = {},
                           LeftoverNames which = LeftoverNames::all);

class FileReplacement {
  public:
    // Starts a new version of target (an existing file of that name keeps its permissions; one
    // without any write permission is write-protected and fails with 70). Failures carry the
    // disk error numbers of os_errors.hpp.
    FileReplacement(std::filesystem::path target, const FaultSeam& seam);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(std::span<const std::uint8_t> bytes);
    void write(std::string_view text);
    // Flushes the new version to the disk and closes it: it is whole, but not yet in place. For
    // a caller that stores several files together and puts none in place until all are whole.
    void complete();
    // Completes the new version if need be and puts it in place; afterwards the object holds
    // nothing.
    void commit();
    // Completes the new version and hands it over: the object forgets it, so the caller puts it
    // in place (or leaves it for a later run to). Returns the temporary file's path.
    std::filesystem::path release();
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temporary_; }
    // Drops the new version; the old file stays. Does nothing after commit.
    void discard();

  private:
    [[noreturn]] void failWith(int osError);
    int faultAt(WriteStep step) const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    const FaultSeam& seam_;
    int fd_ = -1;
};

} // namespace varnok
