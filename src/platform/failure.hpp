#pragma once
// Failures travel as exceptions that carry the system's error number; the driver hands them to
// the failure handler armed last. Nothing reports failure through return codes.

#include <stdexcept>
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

class Failure : public std::runtime_error {
  public:
    explicit Failure(int errorNumber);
    int errorNumber() const { return errorNumber_; }

  private:
    int errorNumber_;
};

[[noreturn]] void fail(int errorNumber);

} // namespace varnok
