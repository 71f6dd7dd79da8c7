/*
 * Plays the scheduler's side of HTTP and IPP over a Unix socket, from one thread that polls the
 * listener and its clients. The constructor binds before that thread starts, so a caller can
 * connect as soon as listening() is true. Each connection gathers bytes until its request body is
 * whole; then the operation is recorded, and the number of requests before it decides between an
 * answer and the chosen misbehaviour. The connections belong to the thread until the destructor
 * has joined it; until then the stop flag and the operation count are what the two threads
 * coordinate through.
 */
#pragma once
// A CUPS scheduler of the test's own on a local socket, for schedulers that misbehave: it
// answers the first few IPP requests as a scheduler with one idle queue that takes jobs would,
// and then falls silent (takes every further request and never answers), hangs up (closes each
// further connection as soon as the request has come) or refuses (answers every further request
// with client-error-not-found, no message). Runs on a thread of its own until the object goes.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace varnok::test {

enum class AfterAnswers { silence, hangUp, refuse };

class FakeScheduler {
  public:
    static constexpr std::int32_t jobId = 7;

    FakeScheduler(std::filesystem::path socket, int answers, AfterAnswers after)
        : socket_(std::move(socket)), answers_(answers), after_(after) {
        // SOCK_CLOEXEC keeps a program the test starts from inheriting the socket.
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_.c_str(), sizeof address.sun_path - 1);
        if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0) {
            ::close(listener_);
            listener_ = -1;
            return;
        }
        thread_ = std::thread([this] { serve(); });
    }
    // The thread notices stop_ at its next round, and only after the join may clients_ be used
    // here. Connections held in silence are closed at this point.
    ~FakeScheduler() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        for (const Client& client : clients_) {
            ::close(client.fd);
        }
        if (listener_ >= 0) {
            ::close(listener_);
        }
    }
    FakeScheduler(const FakeScheduler&) = delete;
    FakeScheduler& operator=(const FakeScheduler&) = delete;

    bool listening() const { return listener_ >= 0; }
    // The IPP operations of the requests that came, answered or not.
    std::vector<int> operations() const {
        // readFrom writes each entry before raising the count, so the entries below the loaded
        // count are complete even while the thread runs.
        std::vector<int> copy(operationCount_.load());
        for (std::size_t i = 0; i < copy.size(); ++i) {
            copy[i] = operations_[i];
        }
        return copy;
    }

  private:
    struct Client {
        // Closed by hand in serve or the destructor: Client has no destructor, so moving or
        // erasing one in the vector leaves the descriptor open.
        int fd;
        std::string in;
        bool done = false;      // answered, or held without an answer
        bool continued = false; // the go-ahead for its body given
    };

    void serve() {
        while (!stop_) {
            // Entry 0 is the listener and entry i is clients_[i - 1]. A finished client asks for
            // no events, but poll still reports a hang-up or an error on it.
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            for (const Client& client : clients_) {
                watched.push_back({client.fd, static_cast<short>(client.done ? 0 : POLLIN), 0});
            }
            // The 20 ms limit bounds how long a set stop_ goes unnoticed while nothing arrives.
            if (::poll(watched.data(), watched.size(), 20) <= 0) {
                continue;
            }
            // Backwards, because erasing shifts the later clients: with three, dropping the second
            // moves the third, already handled, into its place, and the first keeps its index.
            for (std::size_t i = watched.size() - 1; i > 0; --i) {
                if ((watched[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                    !readFrom(clients_[i - 1])) {
                    ::close(clients_[i - 1].fd);
                    clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i - 1));
                }
            }
            if ((watched[0].revents & POLLIN) != 0) {
                const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    clients_.push_back({fd, {}});
                }
            }
        }
    }

    // Whether the connection stays: one the other end closed goes.
    bool readFrom(Client& client) {
        char buffer[65536];
        const ssize_t got = ::read(client.fd, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        client.in.append(buffer, static_cast<std::size_t>(got));
        const std::size_t head = client.in.find("\r\n\r\n");
        if (head == std::string::npos) {
            return true;
        }
        const std::string headers = lowered(client.in.substr(0, head));
        // The headers are looked at again after each read until the body is whole; continued keeps
        // the go-ahead from being sent twice.
        if (headers.find("expect: 100-continue") != std::string::npos && !client.continued) {
            // The go-ahead a request that waits for it before sending its body needs.
            static const char go[] = "HTTP/1.1 100 Continue\r\n\r\n";
            (void)!::write(client.fd, go, sizeof go - 1);
            client.continued = true;
        }
        // An IPP request starts with two bytes of version, two of operation and four of request
        // id, 8 in all.
        const std::optional<std::string> body = bodyOf(client.in, head + 4, headers);
        if (!body || body->size() < 8) {
            return true;
        }
        client.done = true;
        // High byte first: 0x40 and 0x01 give 0x4001. The casts keep a byte of 0x80 or more from
        // turning negative.
        const int operation =
            (static_cast<unsigned char>((*body)[2]) << 8) | static_cast<unsigned char>((*body)[3]);
        // Counts the requests before this one: with answers_ 2, numbers 0 and 1 are answered and
        // number 2 is the first to misbehave. The count stops at the 64 entries there is room for.
        const int number = operationCount_.load();
        if (number < static_cast<int>(std::size(operations_))) {
            operations_[number] = operation;
            operationCount_ = number + 1;
        }
        const bool refused = number >= answers_ && after_ == AfterAnswers::refuse;
        if (number >= answers_ && !refused) {
            // The shutdown ends the connection for the client while fd stays open; the next poll
            // reports the hang-up and serve closes it. For silence the connection is simply kept.
            if (after_ == AfterAnswers::hangUp) {
                ::shutdown(client.fd, SHUT_RDWR);
            }
            return true;
        }
        // The client matches an answer to its request by these four bytes, so they go back
        // unchanged.
        const std::string requestId = body->substr(4, 4);
        const std::string answer =
            refused ? ippRefusal(requestId) : ippAnswer(operation, requestId);
        // A refusal is HTTP 200 too, as the IPP status is in the body. The length tells the client
        // where the answer ends, since the connection stays open.
        const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
                                     "Content-Length: " +
                                     std::to_string(answer.size()) + "\r\n\r\n" + answer;
        (void)!::write(client.fd, response.data(), response.size());
        return true;
    }

    static std::string lowered(std::string text) {
        for (char& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    }

    // The whole body once it has come: by its length, or its chunks up to the last.
    static std::optional<std::string> bodyOf(const std::string& in, std::size_t start,
                                             const std::string& headers) {
        const std::string clean = in.substr(start);
        const std::size_t length = headers.find("content-length:");
        if (length != std::string::npos) {
            // 15 is the length of "content-length:"; stoul skips the blank after it and stops at
            // the line end.
            const std::size_t size = std::stoul(headers.substr(length + 15));
            return clean.size() >= size ? std::optional(clean.substr(0, size)) : std::nullopt;
        }
        std::string body;
        std::size_t at = 0;
        while (true) {
            const std::size_t line = clean.find("\r\n", at);
            if (line == std::string::npos) {
                return std::nullopt;
            }
            // Chunk sizes are hexadecimal. In "4\r\nabcd\r\n0\r\n" line is 1, the data starts at 3
            // and at moves to 1 + 2 + 4 + 2 = 9, the next size.
            const std::size_t size = std::stoul(clean.substr(at, line - at), nullptr, 16);
            if (size == 0) {
                return body;
            }
            if (clean.size() < line + 2 + size + 2) {
                return std::nullopt;
            }
            body += clean.substr(line + 2, size);
            at = line + 2 + size + 2;
        }
    }

    // Appends tag, name length, name, value length and value, each length as two bytes with the
    // high one first: "job-id" gives 00 06.
    static void attribute(std::string& out, std::uint8_t tag, const std::string& name,
                          const std::string& value) {
        out += static_cast<char>(tag);
        out += static_cast<char>(name.size() >> 8);
        out += static_cast<char>(name.size() & 0xff);
        out += name;
        out += static_cast<char>(value.size() >> 8);
        out += static_cast<char>(value.size() & 0xff);
        out += value;
    }
    static std::string integer(std::int32_t value) {
        std::string bytes(4, 0);
        for (int i = 0; i < 4; ++i) {
            // Shifts of 24, 16, 8 and 0 put the high byte first: 7 becomes 00 00 00 07.
            bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
        }
        return bytes;
    }

    static std::string ippHeader(int status, const std::string& requestId) {
        std::string out{2, 0, static_cast<char>(status >> 8), static_cast<char>(status & 0xff)};
        out += requestId;
        out += '\x01';
        // IPP requires the charset and then the language as the first attributes, so both kinds of
        // answer get them here.
        attribute(out, 0x47, "attributes-charset", "utf-8");
        attribute(out, 0x48, "attributes-natural-language", "en");
        return out;
    }

    static std::string ippRefusal(const std::string& requestId) {
        constexpr int notFound = 0x0406;
        return ippHeader(notFound, requestId) + '\x03';
    }

    // A successful answer with what each operation the printer target makes is asked for.
    static std::string ippAnswer(int operation, const std::string& requestId) {
        std::string out = ippHeader(0, requestId);
        constexpr int getPrinterAttributes = 0x000b;
        constexpr int getDefault = 0x4001;
        constexpr int idle = 3;
        constexpr int processing = 5;
        if (operation == getPrinterAttributes || operation == getDefault) {
            out += '\x04';
            attribute(out, 0x42, "printer-name", "drawings");
            attribute(out, 0x23, "printer-state", integer(idle));
            attribute(out, 0x22, "printer-is-accepting-jobs", std::string(1, '\x01'));
        } else {
            // Every operation but the two printer questions ends here, a question about the job
            // too, so job 7 is still processing however often it is asked about.
            out += '\x02';
            attribute(out, 0x21, "job-id", integer(jobId));
            attribute(out, 0x23, "job-state", integer(processing));
        }
        out += '\x03';
        return out;
    }

    std::filesystem::path socket_;
    int answers_;
    AfterAnswers after_;
    // -1 means not listening: no thread was started, and the destructor has nothing to join or
    // close.
    int listener_ = -1;
    std::vector<Client> clients_;
    std::atomic<bool> stop_{false};
    int operations_[64]{};
    std::atomic<int> operationCount_{0};
    std::thread thread_;
};

} // namespace varnok::test
