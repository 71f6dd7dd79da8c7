// File names as typed and as found in a directory: parsing fails only with its three numbers,
// a parsed name never leaves the drive, and the name a file gets on disk reads back as itself.

#include <string>

#include "fuzz_check.hpp"
#include "machine/failure.hpp"
#include "services/file_names.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto access : {varnok::DiskAccess::read, varnok::DiskAccess::write}) {
        try {
            const varnok::FileName name = varnok::parseFileName(text, access);
            FUZZ_CHECK(name.drive >= 0 && name.drive < 4);
            FUZZ_CHECK(!name.base.empty() && name.base.size() <= 8 && name.extension.size() <= 3);
            const std::string stored = name.stored();
            FUZZ_CHECK(stored.find('/') == std::string::npos);
            FUZZ_CHECK(stored.find('\0') == std::string::npos);
            FUZZ_CHECK(stored != "." && stored != ".." && stored[0] != '.');
            // Files are created under onDisk(), so that is what a directory gives back.
            const auto back = varnok::storedEntryName(name.onDisk());
            FUZZ_CHECK(back.has_value() && back->stored() == stored);
        } catch (const varnok::Failure& failure) {
            const int n = failure.errorNumber();
            FUZZ_CHECK(n == varnok::err::badFileName || n == varnok::err::fileNotFound ||
                       n == varnok::err::diskNotReady);
        }
    }
    try {
        const varnok::FilePattern pattern = varnok::parseFilePattern(text);
        if (const auto entry = varnok::storedEntryName(text)) {
            (void)varnok::matchesPattern(pattern, *entry);
        }
    } catch (const varnok::Failure& failure) {
        FUZZ_CHECK(failure.errorNumber() == varnok::err::badFileName ||
                   failure.errorNumber() == varnok::err::fileNotFound);
    }
    return 0;
}
