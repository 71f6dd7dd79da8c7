#pragma once
// Files stored together, all or none even across a kill: every new version is written whole
// beside its file first, then a record of the renames to come is put beside them, then the
// renames are made and the record is removed. A run cut short before the record leaves the old
// files (its new versions are leftovers that a later run removes); one cut short after it leaves
// whole new versions and the record, and the next run that tidies the directory finishes the
// renames, so the set becomes all new.

#include <filesystem>
#include <memory>
#include <vector>

#include "services/file_replacement.hpp"

namespace varnok {

class ReplacementSet {
  public:
    // The seam is kept by reference, as FileReplacement keeps it.
    explicit ReplacementSet(const FaultSeam& seam);
    ~ReplacementSet();
    ReplacementSet(const ReplacementSet&) = delete;
    ReplacementSet& operator=(const ReplacementSet&) = delete;

    // Starts the new version of target; every target of a set is in one directory.
    FileReplacement& add(const std::filesystem::path& target);
    // Puts every new version in place. A failure before the record leaves every old file as it
    // was; a failed rename after it leaves the record and the rest for the next run to finish.
    void putInPlace();

    struct Rename;

  private:
    int faultAt(WriteStep step) const;
    void makeRenames(const std::filesystem::path& directory,
                     const std::vector<Rename>& renames) const;

    const FaultSeam& seam_;
    std::vector<std::unique_ptr<FileReplacement>> files_;
};

// Finishes, in a directory, the sets whose run is gone (or, where the run cannot be told, whose
// record was written before `before`): each new version still beside its file is renamed into
// place and the record removed. A record that is not one this program writes is removed, and
// touches nothing else. Returns how many sets were finished.
int finishInterruptedSets(const std::filesystem::path& directory,
                          std::filesystem::file_time_type before);

} // namespace varnok
