#pragma once
// Feeding a named pipe from a thread of the test, as another program would.

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace varnok::test {

inline void writeAll(int fd, const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n <= 0) {
            return;
        }
        at += static_cast<std::size_t>(n);
    }
}

// Opens the pipe for writing in a thread of its own and hands the descriptor to write. A reader
// that stops early makes the writes fail instead of raising the pipe signal.
inline std::thread writeToPipe(const std::filesystem::path& fifo, std::function<void(int)> write) {
    return std::thread([fifo, write = std::move(write)] {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        write(fd);
        ::close(fd);
    });
}

} // namespace varnok::test
