#pragma once
// The host of a headless run: no window, so nothing to pause for or to title. A failure that a
// window would only show as a notice is already on standard error; the host counts them, so
// that the run's exit code tells a batch job that something failed.

#include "machine/keyboard.hpp"

namespace varnok::app {

class HeadlessHost : public Host {
  public:
    void messagePause() override {}
    void editorStarted() override {}
    bool showsTitle() const override { return false; }
    void showFailureNotice(const std::string& text) override {
        (void)text;
        ++failures_;
    }
    int failures() const { return failures_; }

  private:
    int failures_ = 0;
};

} // namespace varnok::app
