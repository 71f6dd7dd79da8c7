/*
 * Turns error numbers into exceptions and their message texts. Calling fail throws a Failure,
 * whose constructor looks the text up with errorText, so a handler can read both the number and
 * the words.
 */
#include "platform/failure.hpp"

#include <string>

namespace varnok {

// The views point at string literals, so they stay valid for the whole run.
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
        // Numbers without a text of their own end here, so a Failure can carry any int and still
        // has a message.
        return "Unprintable error";
    }
}

// The view is copied into a std::string because runtime_error does not accept a string_view.
Failure::Failure(int errorNumber)
    : std::runtime_error(std::string(errorText(errorNumber))), errorNumber_(errorNumber) {}

void fail(int errorNumber) {
    throw Failure(errorNumber);
}

} // namespace varnok
