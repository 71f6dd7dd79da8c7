#pragma once
// A keyboard for unit tests: a queue of keys, each with the shift byte held while it is read.
// When the queue is used up, any poll ends the run: busy polls too, unlike a key script, so a
// test can stop a printing at the cell it chooses.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine/keyboard.hpp"

namespace varnok::test {

class FakeKeyboard : public Keyboard {
  public:
    void press(std::string key, std::uint8_t shifts = 0) {
        keys_.push_back({std::move(key), shifts});
    }
    void type(const std::string& text) {
        for (char c : text) {
            press(std::string(1, c));
        }
    }
    void idle(int count) {
        for (int i = 0; i < count; ++i) {
            keys_.push_back({std::string(), 0});
        }
    }
    Key readKey(KeyPoll poll) override {
        const Poll kind = poll.kind;
        if (onPoll) {
            onPoll();
        }
        ++polls;
        pollKinds.push_back(kind);
        pollModes.push_back(poll.mode);
        if (kind == Poll::busy) {
            ++busyPolls;
        }
        if (keys_.empty()) {
            throw ProgramExit{0};
        }
        Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    bool empty() const { return keys_.empty(); }
    std::optional<std::string> takePictureRequest() override {
        return std::exchange(pictureRequest, std::nullopt);
    }
    // Taken by the first poll of the editor that finds it (the wait serves it in every mode).
    std::optional<std::string> pictureRequest;
    int polls = 0;
    int busyPolls = 0; // polls of work in progress, which must not wait
    std::vector<Poll> pollKinds;
    std::vector<InputMode> pollModes;
    // Runs at each poll before the key is given, so a test can look at the screen of a loop.
    std::function<void()> onPoll;

  private:
    std::deque<Key> keys_;
};

class FakeHost : public Host {
  public:
    void messagePause() override {
        ++pauses;
        if (onMessagePause) {
            onMessagePause();
        }
    }
    void showTitle(const std::string& text) override { title = text; }
    void editorStarted() override { started = true; }
    void showNotice(const std::string& text) override { notices.push_back(text); }
    void showFailureNotice(const std::string& text) override {
        notices.push_back(text);
        failureNotices.push_back(text);
    }
    int pauses = 0;
    std::vector<std::string> notices;        // every notice, failures included
    std::vector<std::string> failureNotices; // the failures that only a notice says
    // Runs while a message stands, so a test can look at the screen before it is restored.
    std::function<void()> onMessagePause;
    std::string title;
    bool started = false;
};

} // namespace varnok::test
