/*
 * Builds the exceptions that failures travel as and the text that describes them. fail and
 * failWithOsError both throw a Failure, which keeps the error number, an optional detail and the
 * system's code apart; describeFailure later takes its reason from one of the three and puts the
 * error number after it.
 */
#include "machine/failure.hpp"

#include <cstring>
#include <string>

namespace varnok {

// The views point at string literals, so they stay valid after the call.
std::string_view errorText(int errorNumber) {
    switch (errorNumber) {
    case err::illegalFunctionCall:
        return "Illegal function call";
    case err::overflow:
        return "Overflow";
    case err::subscriptOutOfRange:
        return "Subscript out of range";
    case err::divisionByZero:
        return "Division by zero";
    case err::deviceTimeout:
        return "Device timeout";
    case err::deviceFault:
        return "Device fault";
    case err::outOfPaper:
        return "Out of paper";
    case err::badFileNumber:
        return "Bad file name or number";
    case err::fileNotFound:
        return "File not found";
    case err::badFileMode:
        return "Bad file mode";
    case err::deviceIoError:
        return "Device I/O error";
    case err::diskFull:
        return "Disk full";
    case err::inputPastEnd:
        return "Input past end of file";
    case err::badFileName:
        return "Bad file name";
    case err::permissionDenied:
        return "Permission denied";
    case err::diskNotReady:
        return "Disk not ready";
    case err::diskMediaError:
        return "Disk-media error";
    default:
        return "Unprintable error";
    }
}

// what() gives the error number's text alone; the detail and the system's code are kept beside it
// for describeFailure.
Failure::Failure(int errorNumber, std::string detail, int osError)
    : std::runtime_error(std::string(errorText(errorNumber))), errorNumber_(errorNumber),
      detail_(std::move(detail)), osError_(osError) {}

void fail(int errorNumber) {
    throw Failure(errorNumber);
}

void failWithOsError(int errorNumber, int osError) {
    throw Failure(errorNumber, {}, osError);
}

namespace {
// "Read-only file system" becomes "read-only file system"; an initialism ("I/O") stays.
std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' &&
        (text.size() < 2 || !(text[1] >= 'A' && text[1] <= 'Z'))) {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}
} // namespace

std::string osReason(int osError) {
    // The text is copied into a string at once, since a later strerror call may overwrite its
    // buffer.
    return lowerFirst(std::strerror(osError));
}

// Failure(61) with "LIST" as what gives "LIST: disk full (61)"; when what is empty, the colon goes
// too. The number is the error number even when the reason comes from the system's code.
std::string describeFailure(std::string_view what, const Failure& failure) {
    std::string reason = failure.detail();
    if (reason.empty()) {
        reason = failure.osError() != 0 ? osReason(failure.osError())
                                        : lowerFirst(std::string(errorText(failure.errorNumber())));
    }
    std::string text(what);
    text += text.empty() ? "" : ": ";
    return text + reason + " (" + std::to_string(failure.errorNumber()) + ")";
}

} // namespace varnok
