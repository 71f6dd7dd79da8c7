/*
 * Keeps the drive map and answers each file operation by throwing a Failure, except the two
 * closes, which return without doing anything.
 */
#include "platform/disks.hpp"

namespace varnok {

// Placeholder until the file services are built: every access reports a device error.
struct Disks::OpenFile {};

Disks::Disks(DriveMap drives) : drives_(std::move(drives)) {}
// Defined here because destroying the unique_ptr needs OpenFile complete, and the header only
// declares it.
Disks::~Disks() = default;

void Disks::saveMemoryImage(std::string_view, std::span<const std::uint8_t>, std::uint16_t) {
    fail(err::deviceIoError);
}
// No return is needed, as fail never returns.
std::size_t Disks::loadMemoryImage(std::string_view, std::span<std::uint8_t>) {
    fail(err::fileNotFound);
}
void Disks::openTextFile(std::string_view, FileMode) { fail(err::deviceIoError); }
void Disks::writeRecord(std::span<const Value>) { fail(err::badFileNumber); }
std::vector<Value> Disks::readRecord(std::span<const ValueKind>) { fail(err::badFileNumber); }
void Disks::closeFile(int) {}
void Disks::closeAllFiles() {}
void Disks::listDirectory(Screen&, std::string_view) { fail(err::fileNotFound); }

} // namespace varnok
