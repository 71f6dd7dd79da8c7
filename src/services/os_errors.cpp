#include "services/os_errors.hpp"

#include <cerrno>

#include "machine/failure.hpp"

namespace varnok {

int diskErrorNumber(int osError, DiskAccess access) {
    switch (osError) {
    case ENOENT:
    case ENOTDIR:
        // Storing a file only fails this way when the drive's directory went away.
        return access == DiskAccess::read ? err::fileNotFound : err::diskNotReady;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the file may grow no further here: as full as a disk can be
        return err::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return err::permissionDenied;
    default:
        return err::deviceIoError;
    }
}

int printerErrorNumber(int osError, PrinterStage stage, PrinterKind kind) {
    if (stage == PrinterStage::open) {
        return err::deviceTimeout;
    }
    if (kind == PrinterKind::file && (osError == ENOSPC || osError == EDQUOT)) {
        return err::outOfPaper;
    }
    return err::deviceFault;
}

} // namespace varnok
