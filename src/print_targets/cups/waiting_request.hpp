#pragma once
// A request to the scheduler may wait up to its bounds (cups_requests.hpp). So that the editor's
// window keeps drawing meanwhile, the request runs on a thread of its own while the caller keeps
// the front end going (a window's pace step: it draws and keeps the keys for later); without a
// front end to keep going (headless) it runs at once. The library keeps its state for each
// thread, so the request is whole on its thread.

#include <chrono>
#include <functional>
#include <future>
#include <utility>

namespace varnok::cups {

using WhileWaiting = std::function<void()>;

template <class Request>
auto askWhileWaiting(const WhileWaiting& whileWaiting, Request request) -> decltype(request()) {
    if (!whileWaiting) {
        return request();
    }
    auto answer = std::async(std::launch::async, std::move(request));
    while (answer.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        whileWaiting();
    }
    return answer.get();
}

} // namespace varnok::cups
