#pragma once
// Failures travel as exceptions that carry the system's error number; the driver hands them to
// the failure handler armed last. Nothing reports failure through return codes.

#include <stdexcept>
#include <string>
#include <string_view>

namespace varnok {

namespace err {
inline constexpr int illegalFunctionCall = 5;
inline constexpr int overflow = 6;
inline constexpr int subscriptOutOfRange = 9;
inline constexpr int divisionByZero = 11;
inline constexpr int deviceTimeout = 24;
inline constexpr int deviceFault = 25;
inline constexpr int outOfPaper = 27;
inline constexpr int badFileNumber = 52;
inline constexpr int fileNotFound = 53;
inline constexpr int badFileMode = 54;
inline constexpr int deviceIoError = 57;
inline constexpr int diskFull = 61;
inline constexpr int inputPastEnd = 62;
inline constexpr int badFileName = 64;
inline constexpr int permissionDenied = 70;
inline constexpr int diskNotReady = 71;
inline constexpr int diskMediaError = 72;
} // namespace err

// The text of an error number, as shown when a failure ends the program.
std::string_view errorText(int errorNumber);

// A failure may say what it concerns (the file, drive and the system's reason), for the user's
// eyes beside the message box; the error number alone decides what the program does.
class Failure : public std::runtime_error {
  public:
    explicit Failure(int errorNumber, std::string detail = {}, int osError = 0);
    int errorNumber() const { return errorNumber_; }
    const std::string& detail() const { return detail_; }
    // The operating system's error code behind the failure, or 0.
    int osError() const { return osError_; }

  private:
    int errorNumber_;
    std::string detail_;
    int osError_;
};

[[noreturn]] void fail(int errorNumber);
// A failure caused by a system call that failed with osError (errno).
[[noreturn]] void failWithOsError(int errorNumber, int osError);

// The system's reason for an error code in lower case ("read-only file system").
std::string osReason(int osError);
// "what: reason (number)": the reason is the failure's detail when it has one, else the
// system's reason, else the text of the error number.
std::string describeFailure(std::string_view what, const Failure& failure);

} // namespace varnok
