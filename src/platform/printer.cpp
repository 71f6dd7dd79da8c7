/*
 * Carries each print job as raw bytes to a file opened for appending or to the standard input of a
 * shell command. openPrinter stores a Job in job_ only once its descriptor is ready, printerWrite
 * sends through it and closePrinter ends it; a null job_ is what marks the channel as closed. A
 * failed write marks the job broken, which keeps the end of the job from reporting a second error.
 */
#include "platform/printer.hpp"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/failure.hpp"
#include "platform/os_errors.hpp"

extern char** environ;

namespace varnok {

namespace {

constexpr char commandPrefix = '|';

// Writes everything, with SIGPIPE held back so that a command that stopped reading shows up as
// the error EPIPE instead of ending the program. Returns 0 or the error code.
int writeAll(int fd, std::span<const std::uint8_t> bytes) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    // A SIGPIPE that was pending before the write is not ours and must stay pending; only one
    // raised here may be taken back.
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    int error = 0;
    while (!bytes.empty() && error == 0) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A write may take only part of the bytes: of 960, 400 taken leaves 560 for the next turn.
        // EINTR leaves error at 0, so the loop tries again.
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        } else if (written == 0) {
            error = ENOSPC;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (error == EPIPE && !alreadyPending) {
        const timespec noWait{};
        sigtimedwait(&pipeSignal, nullptr, &noWait); // take back the signal this write raised
    }
    // Comes last, because restoring the mask while the signal is still pending would deliver it.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return error;
}

// Starts /bin/sh -c command reading from a new pipe; returns the pipe's write end and the child.
bool startCommand(const std::string& command, int& writeEnd, pid_t& child) {
    int ends[2];
    // Close-on-exec keeps the write end out of the started command; if it held that end itself, it
    // would never see the end of its input. The dup2 copy on standard input does not carry the
    // flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    std::string shell = "sh";
    std::string option = "-c";
    std::string text = command;
    char* arguments[] = {shell.data(), option.data(), text.data(), nullptr};
    const int spawned = posix_spawn(&child, "/bin/sh", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (spawned != 0) {
        ::close(ends[1]);
        return false;
    }
    writeEnd = ends[1];
    return true;
}

// Waits for the command; true when it exited with status 0.
bool commandSucceeded(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // A command ended by a signal counts as failed, since WIFEXITED is false then.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

PrinterTarget printerTargetOrDefault(PrinterTarget named,
                                     const std::optional<std::filesystem::path>& driveA) {
    // With neither a named target nor a drive A the destination stays empty.
    if (!named.destination.empty() || !driveA) {
        return named;
    }
    return PrinterTarget{(*driveA / "LPT1.BIN").string()};
}

struct PrinterChannel::Job {
    PrinterKind kind = PrinterKind::file;
    int fd = -1;
    pid_t child = -1;
    bool broken = false; // a write failed and was reported

    // Ends the job; returns the error number its end reports, or 0.
    int finish() {
        // The close comes before the wait: the command sees the end of its input only then, and
        // waiting first could block forever.
        const int closed = ::close(fd);
        const int closeError = errno;
        if (kind == PrinterKind::command) {
            const bool succeeded = commandSucceeded(child);
            return broken || succeeded ? 0 : err::deviceFault;
        }
        if (closed != 0 && !broken) {
            return printerErrorNumber(closeError, PrinterStage::close, kind);
        }
        return 0;
    }
};

PrinterChannel::PrinterChannel(PrinterTarget target) : target_(std::move(target)) {}

PrinterChannel::~PrinterChannel() {
    if (job_) {
        job_->broken = true; // nobody is left to hear about it
        job_->finish();
    }
}

void PrinterChannel::openPrinter() {
    if (job_) {
        // A job still open is ended quietly, so that its failure is not taken for one of the new
        // job.
        job_->broken = true;
        job_->finish();
        job_.reset();
    }
    auto job = std::make_unique<Job>();
    const std::string& destination = target_.destination;
    if (!destination.empty() && destination.front() == commandPrefix) {
        job->kind = PrinterKind::command;
        if (!startCommand(destination.substr(1), job->fd, job->child)) {
            fail(printerErrorNumber(errno, PrinterStage::open, job->kind));
        }
    } else {
        job->fd = destination.empty() ? -1
                                      : ::open(destination.c_str(),
                                               O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (job->fd < 0) {
            fail(printerErrorNumber(errno, PrinterStage::open, job->kind));
        }
    }
    job_ = std::move(job);
}

void PrinterChannel::printerWrite(std::span<const std::uint8_t> bytes, bool lineEnd) {
    if (!job_) {
        fail(err::badFileNumber);
    }
    // Copied so that the line end goes out in the same writeAll call as the bytes.
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    if (lineEnd) {
        out.push_back(13);
        out.push_back(10);
    }
    if (const int error = writeAll(job_->fd, out)) {
        job_->broken = true;
        fail(printerErrorNumber(error, PrinterStage::write, job_->kind));
    }
}

void PrinterChannel::closePrinter() {
    if (!job_) {
        return;
    }
    // Taken out of job_ first, so the channel already counts as closed when fail reports the
    // error.
    const std::unique_ptr<Job> job = std::move(job_);
    if (const int errorNumber = job->finish()) {
        fail(errorNumber);
    }
}

bool PrinterChannel::isOpen() const {
    return job_ != nullptr;
}

} // namespace varnok
