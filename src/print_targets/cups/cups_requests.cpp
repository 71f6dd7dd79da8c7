#include "print_targets/cups/cups_requests.hpp"

#include <cups/cups.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace varnok::cups {

namespace {

std::string scheduler() {
    return std::string("the CUPS scheduler ") + cupsServer();
}

// A scheduler that asks for a password gets none: the library would otherwise ask on the
// terminal, and the editor would wait for an answer nobody sees.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

// Writing to a scheduler that hung up raises SIGPIPE, which would end the program: while a
// request runs the signal is held, and one it raised is taken back, as the printer channel does
// for its commands.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        const timespec noWait{};
        while (!wasPending_ && sigtimedwait(&pipe_, nullptr, &noWait) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_;
    sigset_t previous_;
    bool wasPending_ = false;
};

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// One request's connection to the scheduler CUPS's settings name. A fresh one for every request,
// so that the library never reconnects on its own with its own, longer waits.
class Connection {
  public:
    // Made unconnected first, so that its waits are bounded before it connects: an encrypted
    // connection's handshake is a wait on the scheduler too.
    Connection()
        : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0,
                             nullptr)) {
        if (http_) {
            httpSetTimeout(http_.get(), answerSeconds, &Connection::giveUp, this);
        }
        if (!http_ || httpReconnect2(http_.get(), connectMilliseconds, nullptr) != 0) {
            expectNoSilence();
            throw NoAnswer(scheduler() + " cannot be reached");
        }
        cupsSetPasswordCB2(noPassword, nullptr);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* get() const { return http_.get(); }

    // Raises NoAnswer where the request got no answer at all: the waits ran out, or the
    // scheduler hung up. An answer that refuses is left to the caller.
    void expectAnswer(bool answered) const {
        expectNoSilence();
        if (!answered && httpGetStatus(http_.get()) == HTTP_STATUS_ERROR) {
            throw NoAnswer(scheduler() + " broke off the connection without an answer");
        }
    }

    // Raises NoAnswer once a wait has run out, before the next one would.
    void expectNoSilence() const {
        if (silent_) {
            throw NoAnswer(scheduler() + " did not answer within " + std::to_string(answerSeconds) +
                           " seconds");
        }
    }

    // Sends the request and returns the answer, refusals included. Raises NoAnswer.
    Ipp exchange(Ipp request, const char* resource) const {
        const PipeSignalHeld held;
        Ipp answer(cupsDoRequest(http_.get(), request.release(), resource));
        expectAnswer(answer != nullptr);
        return answer;
    }

  private:
    // The scheduler was silent for answerSeconds: stop waiting.
    static int giveUp(http_t*, void* connection) {
        static_cast<Connection*>(connection)->silent_ = true;
        return 0;
    }

    std::unique_ptr<http_t, HttpCloser> http_;
    bool silent_ = false;
};

std::string printerUri(const std::string& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.c_str());
    return uri;
}

bool refused(const Ipp& answer) {
    return !answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING;
}

// The scheduler's reason for a refusal: its status message, or the name of its status.
std::string reasonOf(const Ipp& answer) {
    if (answer) {
        ipp_attribute_t* message = ippFindAttribute(answer.get(), "status-message", IPP_TAG_TEXT);
        const char* text = message != nullptr ? ippGetString(message, 0, nullptr) : nullptr;
        return text != nullptr && *text != 0 ? text
                                             : ippErrorString(ippGetStatusCode(answer.get()));
    }
    // An answer that was no IPP at all (an HTTP error): the library's words for it, which are
    // strerror(errno) for some failures, "Success" where errno was not set: no reason then.
    const char* text = cupsLastErrorString();
    const bool said = text != nullptr && *text != 0 && std::strcmp(text, std::strerror(0)) != 0;
    return said ? text : ippErrorString(cupsLastError());
}

Ipp request(ipp_op_t operation, const std::string& queue) {
    Ipp ipp(ippNewRequest(operation));
    ippAddString(ipp.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(queue).c_str());
    ippAddString(ipp.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return ipp;
}

// Asks for the attributes named and returns the answer, or none with the reason in `why`.
template <std::size_t n> Ipp askFor(Ipp ask, const char* const (&wanted)[n], std::string& why) {
    ippAddStrings(ask.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(n), nullptr, wanted);
    Ipp answer = Connection().exchange(std::move(ask), "/");
    if (refused(answer)) {
        why = reasonOf(answer);
        return nullptr;
    }
    return answer;
}

std::string textOf(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_TEXT);
    const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text != nullptr ? text : "";
}

void cancelJob(const std::string& queue, int job) {
    try {
        const Connection connection;
        const PipeSignalHeld held;
        cupsCancelJob2(connection.get(), queue.c_str(), job, 0);
    } catch (const NoAnswer&) {
        // The job was refused already; a scheduler that is gone now cannot print it either.
    }
}

// Sends the document of a job made before; the scheduler's reason in `why` where it fails.
bool sendDocument(const std::string& queue, const std::string& title, int job,
                  std::span<const std::uint8_t> pdf, std::string& why) {
    const Connection connection;
    http_t* http = connection.get();
    const PipeSignalHeld held;
    const bool sent = cupsStartDocument(http, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                                        1) == HTTP_STATUS_CONTINUE &&
                      cupsWriteRequestData(http, reinterpret_cast<const char*>(pdf.data()),
                                           pdf.size()) == HTTP_STATUS_CONTINUE;
    connection.expectNoSilence();
    // The document is finished even after a failed write, so the connection is in order again.
    const bool finished = cupsFinishDocument(http, queue.c_str()) == IPP_STATUS_OK;
    connection.expectAnswer(finished);
    if (!sent || !finished) {
        why = reasonOf(nullptr);
        return false;
    }
    return true;
}

constexpr double pointsPerHundredthMillimetre = 72.0 / 2540;

int integerOf(ipp_t* collection, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute != nullptr ? ippGetInteger(attribute, 0) : 0;
}

// media-col-default: media-size and the margins, in hundredths of a millimetre.
std::optional<QueueMedia> mediaOfCollection(ipp_t* answer) {
    ipp_attribute_t* col = ippFindAttribute(answer, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    ipp_t* media = col != nullptr ? ippGetCollection(col, 0) : nullptr;
    ipp_attribute_t* sizeCol = media != nullptr
                                   ? ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION)
                                   : nullptr;
    ipp_t* size = sizeCol != nullptr ? ippGetCollection(sizeCol, 0) : nullptr;
    if (size == nullptr) {
        return std::nullopt;
    }
    const int width = integerOf(size, "x-dimension");
    const int height = integerOf(size, "y-dimension");
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const auto points = [](int hundredths) {
        return std::max(0, hundredths) * pointsPerHundredthMillimetre;
    };
    const pwg_media_t* known = pwgMediaForSize(width, height);
    return QueueMedia{known != nullptr && known->pwg != nullptr ? known->pwg : "",
                      points(width),
                      points(height),
                      points(integerOf(media, "media-left-margin")),
                      points(integerOf(media, "media-top-margin")),
                      points(integerOf(media, "media-right-margin")),
                      points(integerOf(media, "media-bottom-margin"))};
}

// media-default: a name ("iso_a4_210x297mm", or an old one, "A4"), without margins.
std::optional<QueueMedia> mediaNamed(ipp_t* answer) {
    ipp_attribute_t* attribute = ippFindAttribute(answer, "media-default", IPP_TAG_ZERO);
    const char* name = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    if (name == nullptr) {
        return std::nullopt;
    }
    const pwg_media_t* media = pwgMediaForPWG(name);
    if (media == nullptr) {
        media = pwgMediaForLegacy(name);
    }
    if (media == nullptr || media->width <= 0 || media->length <= 0) {
        return std::nullopt;
    }
    return QueueMedia{media->pwg != nullptr ? media->pwg : name,
                      media->width * pointsPerHundredthMillimetre,
                      media->length * pointsPerHundredthMillimetre};
}

bool hasReason(ipp_t* answer, const char* reason) {
    ipp_attribute_t* reasons = ippFindAttribute(answer, "job-state-reasons", IPP_TAG_KEYWORD);
    return reasons != nullptr && ippContainsString(reasons, reason) != 0;
}

} // namespace

std::optional<std::string> defaultQueue() {
    const Connection connection;
    const PipeSignalHeld held;
    // The library's own answer first honours the user's choice (LPDEST, PRINTER, lpoptions).
    const char* name = cupsGetDefault2(connection.get());
    if (name != nullptr && *name != 0) {
        return std::string(name);
    }
    connection.expectAnswer(cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND);
    return std::nullopt;
}

QueueState queueState(const std::string& queue) {
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs",
                                         "printer-state-message"};
    QueueState state;
    const Ipp answer = askFor(request(IPP_OP_GET_PRINTER_ATTRIBUTES, queue), wanted, state.message);
    if (!answer) {
        return state;
    }
    state.found = true;
    ipp_attribute_t* printerState = ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM);
    state.stopped = printerState != nullptr && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    ipp_attribute_t* accepting =
        ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    state.acceptingJobs = accepting == nullptr || ippGetBoolean(accepting, 0) != 0;
    state.message = textOf(answer.get(), "printer-state-message");
    return state;
}

std::optional<int> printPdf(const std::string& queue, const PdfJob& pdfJob, std::string& why) {
    const std::string& title = pdfJob.title;
    const std::span<const std::uint8_t> pdf = pdfJob.pdf;
    // Create-Job made here, not by cupsCreateJob, which looks the queue up again over the
    // library's default connection.
    Ipp create = request(IPP_OP_CREATE_JOB, queue);
    ippAddString(create.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    // CUPS's own choice (auto) fills the sheet and crops what overflows it.
    ippAddString(create.get(), IPP_TAG_JOB, IPP_TAG_KEYWORD, "print-scaling", nullptr,
                 pdfJob.onQueueMedia ? "none" : "fit");
    const Ipp answer = Connection().exchange(std::move(create), "/");
    ipp_attribute_t* id =
        refused(answer) ? nullptr : ippFindAttribute(answer.get(), "job-id", IPP_TAG_INTEGER);
    const int job = id != nullptr ? ippGetInteger(id, 0) : 0;
    if (job <= 0) {
        why = refused(answer) ? reasonOf(answer) : "the scheduler gave no job number";
        return std::nullopt;
    }
    // A scheduler that falls silent now would not take a cancel either: NoAnswer goes up as it is.
    if (!sendDocument(queue, title, job, pdf, why)) {
        cancelJob(queue, job);
        return std::nullopt;
    }
    return job;
}

std::optional<QueueMedia> queueMedia(const std::string& queue) {
    static const char* const wanted[] = {"media-col-default", "media-default"};
    std::string why;
    const Ipp answer = askFor(request(IPP_OP_GET_PRINTER_ATTRIBUTES, queue), wanted, why);
    if (!answer) {
        return std::nullopt;
    }
    if (auto media = mediaOfCollection(answer.get())) {
        return media;
    }
    return mediaNamed(answer.get());
}

JobState jobState(const std::string& queue, int job) {
    Ipp ask = request(IPP_OP_GET_JOB_ATTRIBUTES, queue);
    ippAddInteger(ask.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    static const char* const wanted[] = {"job-state", "job-state-reasons",
                                         "job-printer-state-message"};
    JobState state;
    const Ipp answer = askFor(std::move(ask), wanted, state.message);
    if (!answer) {
        // Only a scheduler that does not know the job has lost it; another refusal (a policy,
        // a scheduler starting up) is asked again later.
        state.end =
            cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND ? JobEnd::unknown : JobEnd::running;
        return state;
    }
    state.message = textOf(answer.get(), "job-printer-state-message");
    ipp_attribute_t* value = ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM);
    switch (value != nullptr ? ippGetInteger(value, 0) : 0) {
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_PROCESSING:
        state.end = hasReason(answer.get(), "printer-stopped") ? JobEnd::waiting : JobEnd::running;
        break;
    case IPP_JSTATE_STOPPED:
        state.end = JobEnd::waiting;
        break;
    case IPP_JSTATE_CANCELED:
        state.end = JobEnd::cancelled;
        break;
    case IPP_JSTATE_ABORTED:
        state.end = JobEnd::aborted;
        break;
    case IPP_JSTATE_COMPLETED:
        state.end = JobEnd::completed;
        break;
    default:
        break;
    }
    return state;
}

} // namespace varnok::cups
