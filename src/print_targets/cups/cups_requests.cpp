#include "print_targets/cups/cups_requests.hpp"

#include <cups/cups.h>

#include <memory>

namespace varnok::cups {

namespace {

// A scheduler that does not answer holds the editor up for at most this long.
constexpr int connectMilliseconds = 5000;
constexpr double answerSeconds = 10;

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

// A connection of its own to the scheduler CUPS's settings name, with bounded waits; none where
// it cannot be reached (the reason is then cupsLastErrorString's).
Connection connectToScheduler() {
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 connectMilliseconds, nullptr));
    if (http) {
        httpSetTimeout(http.get(), answerSeconds, nullptr, nullptr);
    }
    return http;
}

std::string unreachable() {
    return std::string("the CUPS scheduler ") + cupsServer() + " cannot be reached";
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

std::string printerUri(const std::string& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", queue.c_str());
    return uri;
}

std::string lastError() {
    const char* text = cupsLastErrorString();
    return text != nullptr && *text != 0 ? text : ippErrorString(cupsLastError());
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
    const Connection http = connectToScheduler();
    if (!http) {
        why = unreachable();
        return nullptr;
    }
    Ipp answer(cupsDoRequest(http.get(), ask.release(), "/"));
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING) {
        why = lastError();
        return nullptr;
    }
    return answer;
}

std::string textOf(ipp_t* response, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_TEXT);
    const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text != nullptr ? text : "";
}

} // namespace

std::optional<std::string> defaultQueue() {
    const Connection http = connectToScheduler();
    const char* name = http ? cupsGetDefault2(http.get()) : nullptr;
    if (name == nullptr || *name == 0) {
        return std::nullopt;
    }
    return std::string(name);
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

std::optional<int> printPdf(const std::string& queue, const std::string& title,
                            std::span<const std::uint8_t> pdf, std::string& why) {
    const Connection connection = connectToScheduler();
    if (!connection) {
        why = unreachable();
        return std::nullopt;
    }
    http_t* http = connection.get();
    const int job = cupsCreateJob(http, queue.c_str(), title.c_str(), 0, nullptr);
    if (job <= 0) {
        why = lastError();
        return std::nullopt;
    }
    const bool sent = cupsStartDocument(http, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                                        1) == HTTP_STATUS_CONTINUE &&
                      cupsWriteRequestData(http, reinterpret_cast<const char*>(pdf.data()),
                                           pdf.size()) == HTTP_STATUS_CONTINUE;
    // The document is finished even after a failed write, so the connection is in order again.
    const bool finished = cupsFinishDocument(http, queue.c_str()) == IPP_STATUS_OK;
    if (!sent || !finished) {
        why = lastError();
        cupsCancelJob2(http, queue.c_str(), job, 0);
        return std::nullopt;
    }
    return job;
}

JobState jobState(const std::string& queue, int job) {
    Ipp ask = request(IPP_OP_GET_JOB_ATTRIBUTES, queue);
    ippAddInteger(ask.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    static const char* const wanted[] = {"job-state", "job-printer-state-message"};
    JobState state;
    const Ipp answer = askFor(std::move(ask), wanted, state.message);
    if (!answer) {
        return state;
    }
    state.message = textOf(answer.get(), "job-printer-state-message");
    ipp_attribute_t* value = ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM);
    switch (value != nullptr ? ippGetInteger(value, 0) : 0) {
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_PROCESSING:
        state.end = JobEnd::running;
        break;
    case IPP_JSTATE_STOPPED:
        state.end = JobEnd::stopped;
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
