#include "services/printer.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "machine/failure.hpp"
#include "services/os_errors.hpp"
#include "services/plain_io.hpp"
#include "services/terminal_text.hpp"

extern char** environ;

namespace varnok {

namespace {

constexpr char commandPrefix = '|';
// Bytes gathered before they are handed over: about one printed line, so a job takes one write
// per line instead of one per cell.
constexpr std::size_t handOverSize = 1024;
// Bytes a job may gather beyond what its target has taken before its producer waits.
constexpr std::size_t backlogSize = 4096;
// A command that takes nothing for this long at the end of its job is not reading: the end does
// not wait for it.
constexpr auto stallTime = std::chrono::milliseconds(100);
// How long a stopped command is given to end before it is killed.
constexpr auto stopWait = std::chrono::seconds(1);

std::string describeTarget(const std::string& destination) {
    if (!destination.empty() && destination.front() == commandPrefix) {
        return "printer command \"" + destination.substr(1) + "\"";
    }
    return "printer \"" + destination + "\"";
}

// Starts /bin/sh -c command reading from a new pipe, whose write end never blocks.
bool startCommand(const std::string& command, int& writeEnd, pid_t& child) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    // The job on standard input, this program's output and error, nothing else: a descriptor
    // that a library opened without close-on-exec does not leak into the command either.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // The command gets the default pipe signal even while this program holds it back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Its own process group, so that stopping it stops what it started too.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    std::string shell = "sh";
    std::string option = "-c";
    std::string text = command;
    char* arguments[] = {shell.data(), option.data(), text.data(), nullptr};
    const int spawned = posix_spawn(&child, "/bin/sh", &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (spawned != 0) {
        ::close(ends[1]);
        errno = spawned;
        return false;
    }
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    writeEnd = ends[1];
    return true;
}

// Appending, never waiting for a reader (a named pipe without one is not ready), and never
// through a link unless the user named the target.
int openFileTarget(const PrinterTarget& target) {
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK;
    if (!target.followLinks) {
        flags |= O_NOFOLLOW;
    }
    return ::open(target.destination.c_str(), flags, 0666);
}

std::string statusText(int status) {
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "was ended by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended";
}

bool succeeded(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void sleepBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

} // namespace

PrinterTarget printerTargetOrDefault(PrinterTarget named,
                                     const std::optional<std::filesystem::path>& driveA) {
    if (!named.destination.empty() || !driveA) {
        return named;
    }
    return PrinterTarget{(*driveA / "LPT1.BIN").string(), false};
}

struct PrinterChannel::Job {
    PrinterKind kind = PrinterKind::file;
    std::string label; // what the user calls the target, for reports
    int fd = -1;
    pid_t child = -1;
    std::vector<std::uint8_t> queue; // bytes not yet handed over, from sent on
    std::size_t sent = 0;
    bool handedOver = false; // a hand-over has been tried in this job
    int brokenBy = 0;        // the error number of a failed write, already reported
    int brokenOsError = 0;
    std::string brokenReason; // when not the system's
    bool quiet = false;       // its end needs no report (its failure was reported already)
    bool timedOut = false;    // it took nothing for too long: its command is to be stopped
    bool stopped = false;     // its command was sent SIGTERM
    std::size_t taken = 0;    // bytes the target has taken in all
    std::size_t takenAtLastLook = 0;
    std::chrono::steady_clock::time_point lastTaken;
    bool hurried = false; // being ended: its producer no longer waits for the target
    bool spooled = false; // gathered whole for a spooler, handed over at the end

    bool queued() const { return sent < queue.size(); }

    // Writes what the target takes now; returns 0 or the error code.
    int handOver() {
        handedOver = true;
        if (spooled) {
            return 0; // the spooler takes the job whole at its end
        }
        while (queued()) {
            const ssize_t written = ::write(fd, queue.data() + sent, queue.size() - sent);
            if (written > 0) {
                sent += static_cast<std::size_t>(written);
                taken += static_cast<std::size_t>(written);
            } else if (written == 0) {
                return ENOSPC;
            } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
                return 0;
            } else if (errno != EINTR) {
                return errno;
            }
        }
        queue.clear();
        sent = 0;
        return 0;
    }

    // Whether bytes wait in the pipe that the command has not read yet.
    std::size_t unreadInPipe() const {
        int unread = 0;
        if (kind != PrinterKind::command || fd < 0 || ::ioctl(fd, FIONREAD, &unread) != 0) {
            return 0;
        }
        return static_cast<std::size_t>(std::max(unread, 0));
    }

    void closeFd() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

    // Whether the command has ended; its wait status goes to status.
    bool ended(int& status) {
        if (child < 0) {
            return true;
        }
        pid_t got;
        while ((got = ::waitpid(child, &status, WNOHANG)) < 0 && errno == EINTR) {
        }
        if (got == 0) {
            return false;
        }
        if (got < 0) {
            status = 0; // reaped elsewhere: nothing more to learn
        }
        child = -1;
        return true;
    }

    // Ends the command and all it started: its process group.
    void stop() {
        if (child > 0 && !stopped) {
            ::kill(-child, SIGTERM);
            stopped = true;
        }
    }

    // Reaps a stopped command before the program ends, so that it does not outlive it; one that
    // ignores SIGTERM for a second is killed.
    void awaitStopped() {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + stopWait;
        while (stopped && !ended(status) && std::chrono::steady_clock::now() < deadline) {
            sleepBriefly();
        }
        if (stopped && !ended(status)) {
            ::kill(-child, SIGKILL);
            while (!ended(status) && std::chrono::steady_clock::now() < deadline + stopWait) {
                sleepBriefly();
            }
        }
    }

    [[noreturn]] void failWrite(int osError) {
        brokenBy = printerErrorNumber(osError, PrinterStage::write, kind);
        brokenOsError = osError;
        raiseBroken();
    }

    [[noreturn]] void raiseBroken() const { throw failure(brokenBy, brokenOsError, brokenReason); }

    // A failure of this job, with the target and the reason (the system's, or the one given)
    // for the user.
    Failure failure(int number, int osError, const std::string& reason = {}) const {
        return Failure(number, describeFailure(label, Failure(number, reason, osError)), osError);
    }
};

PrinterChannel::PrinterChannel(PrinterTarget target) : target_(std::move(target)) {}

PrinterChannel::~PrinterChannel() {
    if (job_) {
        job_->quiet = true;
        job_->closeFd();
        background_.push_back(std::move(job_));
    }
    for (const auto& job : background_) {
        int status = 0;
        if (job->queued()) {
            writeStandardError("varnok: " + terminalSafe(job->label) + " had not taken " +
                               std::to_string(job->queue.size() - job->sent) +
                               " bytes of its job when the program ended; they are dropped");
            if (job->child > 0 && !job->ended(status)) {
                job->stop();
                writeStandardError(" and the command is stopped");
            }
            writeStandardError("\n");
            job->awaitStopped();
        } else if (job->stopped) {
            job->awaitStopped(); // its failure was reported when it was stopped
        } else if (!job->ended(status)) {
            writeStandardError("varnok: " + terminalSafe(job->label) +
                               " still runs after the program ended (process " +
                               std::to_string(job->child) + "); it is left to finish on its own\n");
        }
        job->closeFd();
    }
    background_.clear();
    releasePipeSignalWhenIdle();
}

// Held back from the first job until no job is left, so that a command that stops reading shows
// up as the error EPIPE instead of ending the program.
void PrinterChannel::holdPipeSignal() {
    if (pipeSignalHeld_) {
        return;
    }
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    pipeSignalWasPending_ = sigismember(&pending, SIGPIPE) == 1;
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    pipeSignalWasBlocked_ = sigismember(&previous, SIGPIPE) == 1;
    pipeSignalHeld_ = true;
}

// A write to a command that stopped reading raised the signal; it is only the error EPIPE here.
void PrinterChannel::takeBackPipeSignal() const {
    if (pipeSignalWasPending_) {
        return;
    }
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    const timespec noWait{};
    while (sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
    }
}

void PrinterChannel::releasePipeSignalWhenIdle() {
    if (!pipeSignalHeld_ || job_ || !background_.empty()) {
        return;
    }
    takeBackPipeSignal();
    if (!pipeSignalWasBlocked_) {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_UNBLOCK, &pipeSignal, nullptr);
    }
    pipeSignalHeld_ = false;
}

void PrinterChannel::openPrinter() {
    if (job_) {
        job_->quiet = true;
        job_->closeFd();
        background_.push_back(std::move(job_));
    }
    auto job = std::make_unique<Job>();
    const std::string& destination = target_.destination;
    job->label = describeTarget(destination);
    const auto notReady = [&](int osError) { throw job->failure(err::deviceTimeout, osError); };
    if (target_.spooler) {
        target_.spooler->checkReady();
        job->spooled = true;
    } else if (!destination.empty() && destination.front() == commandPrefix) {
        job->kind = PrinterKind::command;
        if (!startCommand(destination.substr(1), job->fd, job->child)) {
            notReady(errno);
        }
    } else {
        for (const auto& earlier : background_) {
            if (earlier->kind == PrinterKind::file && earlier->queued()) {
                notReady(EBUSY); // the last job is still being taken: keep the jobs apart
            }
        }
        job->fd = destination.empty() ? -1 : openFileTarget(target_);
        if (job->fd < 0) {
            notReady(destination.empty() ? ENODEV : errno);
        }
    }
    holdPipeSignal();
    job->lastTaken = clock_();
    job_ = std::move(job);
}

void PrinterChannel::printerWrite(std::span<const std::uint8_t> bytes, bool lineEnd) {
    if (!job_) {
        fail(err::badFileNumber);
    }
    Job& job = *job_;
    if (job.brokenBy != 0) {
        job.raiseBroken();
    }
    job.queue.insert(job.queue.end(), bytes.begin(), bytes.end());
    if (lineEnd) {
        job.queue.push_back(13);
        job.queue.push_back(10);
    }
    if (!job.handedOver || lineEnd || job.queue.size() - job.sent >= handOverSize) {
        handOverOrFail();
    }
}

void PrinterChannel::handOverOrFail() {
    if (const int error = job_->handOver()) {
        if (error == EPIPE) {
            takeBackPipeSignal();
        }
        job_->failWrite(error);
    }
}

bool PrinterChannel::backlogged() const {
    return job_ && job_->brokenBy == 0 && !job_->hurried && !job_->spooled &&
           job_->queue.size() - job_->sent >= backlogSize;
}

void PrinterChannel::stopPacing() {
    if (job_) {
        job_->hurried = true;
    }
}

void PrinterChannel::waitForPrinter(std::chrono::milliseconds most) {
    if (!job_ || job_->brokenBy != 0 || !job_->queued() || job_->spooled) {
        return;
    }
    pollfd target{job_->fd, POLLOUT, 0};
    ::poll(&target, 1, static_cast<int>(most.count()));
    handOverOrFail();
    checkPatience();
}

void PrinterChannel::checkPatience() {
    Job& job = *job_;
    const auto now = clock_();
    if (job.taken != job.takenAtLastLook) {
        job.takenAtLastLook = job.taken;
        job.lastTaken = now;
        return;
    }
    if (!patience_ || now - job.lastTaken < *patience_) {
        return;
    }
    ++timedOutJobs_;
    job.timedOut = true;
    job.brokenBy = err::deviceTimeout;
    const auto ms = patience_->count();
    job.brokenReason = "took nothing for " + (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s"
                                                             : std::to_string(ms) + " ms");
    job.raiseBroken();
}

void PrinterChannel::closePrinter() {
    if (!job_) {
        return;
    }
    if (job_->brokenBy != 0) {
        job_->quiet = true; // already reported; only to be reaped
        if (job_->timedOut && job_->child > 0) {
            job_->stop(); // it never took its job: a cut job wastes paper
        }
        job_->queue.clear();
        job_->sent = 0;
        job_->closeFd();
        background_.push_back(std::move(job_));
        return releasePipeSignalWhenIdle();
    }
    if (job_->spooled) {
        const std::unique_ptr<Job> job = std::move(job_);
        releasePipeSignalWhenIdle();
        target_.spooler->submit(job->queue);
        return;
    }
    bool allTaken = false;
    try {
        allTaken = handOverRest();
    } catch (const Failure&) {
        closePrinter(); // the job is broken now: this only cleans up
        throw;
    }
    if (!allTaken) {
        background_.push_back(std::move(job_)); // the target takes the rest as it can
        return releasePipeSignalWhenIdle();
    }
    std::unique_ptr<Job> job = std::move(job_);
    const int closed = ::close(job->fd);
    const int closeError = errno;
    job->fd = -1;
    if (job->kind == PrinterKind::file) {
        releasePipeSignalWhenIdle();
        if (closed != 0) {
            throw job->failure(printerErrorNumber(closeError, PrinterStage::close, job->kind),
                               closeError);
        }
        return;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + exitWait_;
    bool ended = job->ended(status);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        sleepBriefly();
        ended = job->ended(status);
    }
    if (!ended) {
        background_.push_back(std::move(job));
        return releasePipeSignalWhenIdle();
    }
    releasePipeSignalWhenIdle();
    if (!succeeded(status)) {
        throw Failure(err::deviceFault,
                      job->label + " " + statusText(status) + ": device fault (25)");
    }
}

// Hands over what is left of the job while the target keeps taking bytes; false when it took
// nothing for a while (a command that does not read), true when it has taken every byte.
bool PrinterChannel::handOverRest() {
    Job& job = *job_;
    auto left = [&job] { return job.queue.size() - job.sent + job.unreadInPipe(); };
    std::size_t lastLeft = left();
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
        handOverOrFail();
        const std::size_t now = left();
        if (now == 0) {
            return true;
        }
        if (now < lastLeft) {
            lastLeft = now;
            lastProgress = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastProgress > stallTime) {
            return false;
        }
        pollfd target{job.fd, POLLOUT, 0};
        ::poll(&target, 1, 2);
        if (!job.queued()) {
            sleepBriefly(); // the command is reading what the pipe holds
        }
    }
}

bool PrinterChannel::isOpen() const {
    return job_ != nullptr;
}

std::vector<PrinterReport> PrinterChannel::serviceBackgroundJobs() {
    std::vector<PrinterReport> reports;
    if (target_.spooler) {
        reports = target_.spooler->serviceJobs();
    }
    for (auto it = background_.begin(); it != background_.end();) {
        Job& job = **it;
        if (job.fd >= 0 && job.queued()) {
            if (const int error = job.handOver()) {
                job.queue.clear();
                job.sent = 0;
                job.closeFd();
                const int number = printerErrorNumber(error, PrinterStage::write, job.kind);
                reports.push_back({job.failure(number, error).detail(), true});
                job.quiet = true;
            }
        }
        if (!job.queued()) {
            job.closeFd();
        }
        int status = 0;
        if (job.fd >= 0 || !job.ended(status)) {
            ++it;
            continue;
        }
        if (!job.quiet && job.kind == PrinterKind::command) {
            const bool failed = !succeeded(status);
            reports.push_back(
                {job.label + " " + statusText(status) + (failed ? ": device fault (25)" : ""),
                 failed});
        }
        it = background_.erase(it);
    }
    releasePipeSignalWhenIdle();
    return reports;
}

std::size_t PrinterChannel::backgroundJobCount() const {
    return background_.size() + (target_.spooler ? target_.spooler->pendingJobs() : 0);
}

std::size_t PrinterChannel::spooledJobCount() const {
    return target_.spooler ? target_.spooler->pendingJobs() : 0;
}

std::vector<PrinterReport> PrinterChannel::abandonSpooledJobs() {
    return target_.spooler ? target_.spooler->abandonJobs() : std::vector<PrinterReport>{};
}

} // namespace varnok
