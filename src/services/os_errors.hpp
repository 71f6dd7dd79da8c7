#pragma once
// The one table that turns the operating system's error codes into the system's error numbers,
// for the data drives and for the printer channel.

namespace varnok {

// What the failing call was doing: looking for something to read, or storing something.
enum class DiskAccess { read, write };

// A failed file call on a data drive: a missing file 53 (a missing directory while writing 71),
// a full disk, a quota or a file size limit 61, permission or a read-only file system 70,
// anything else 57.
int diskErrorNumber(int osError, DiskAccess access);

// What the printer channel was doing when the call failed.
enum class PrinterStage { open, write, close };
enum class PrinterKind { file, command };

// A target that cannot be opened 24; a full disk under a file target 27; any other failed
// write, or a command that ends badly, 25.
int printerErrorNumber(int osError, PrinterStage stage, PrinterKind kind);

} // namespace varnok
