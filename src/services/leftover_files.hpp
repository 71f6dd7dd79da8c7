#pragma once
// The names this program gives its files on the way to their place, and how a later run tells
// the leftovers of a run that is gone from the files of one that still goes on: the temporary
// new versions of files (".NAME.~RUN.digits", older versions ".NAME.~digits") and the records
// of sets put in place together (".NAME.~RUN.set", without a run ".NAME.~set").

#include <filesystem>
#include <optional>
#include <string>

#include "services/run_identity.hpp"

namespace varnok {

struct LeftoverName {
    std::string target;             // the file name it was to replace (of a set: its first)
    std::optional<RunIdentity> run; // nothing where the name says no run
};

// A temporary new version beside target, numbered `number`, naming the run when there is one.
std::filesystem::path temporaryBeside(const std::filesystem::path& target, unsigned number,
                                      const std::optional<RunIdentity>& run);
// The record of a set whose first file is target.
std::filesystem::path setRecordBeside(const std::filesystem::path& target,
                                      const std::optional<RunIdentity>& run);

// The names read back; nothing for a name this program does not give.
std::optional<LeftoverName> temporaryName(const std::string& name);
std::optional<LeftoverName> setRecordName(const std::string& name);

// Whether what a run left is stale: its run is gone (whatever its age), or where that cannot be
// told (no run in the name, another boot or machine) it was last changed before `before`.
bool isStale(const LeftoverName& name, const std::filesystem::directory_entry& entry,
             std::filesystem::file_time_type before, const std::optional<RunIdentity>& self);

// Makes the renames in a directory durable; a failure only delays that, so it is not reported.
void syncDirectory(const std::filesystem::path& directory);

} // namespace varnok
