#pragma once
// The host of a headless run: no window, so nothing to pause for or to title.

#include "platform/keyboard.hpp"

namespace varnok::app {

class HeadlessHost : public Host {
  public:
    void messagePause() override {}
    void editorStarted() override {}
    bool showsTitle() const override { return false; }
};

} // namespace varnok::app
