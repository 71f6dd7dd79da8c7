#pragma once
// The message box over window rows 21 to 23, columns 8 to 30, and the failure messages.

#include <string_view>

#include "core/context.hpp"

namespace varnok {

std::string_view failureMessage(int errorNumber);
void drawMessageBox(Context& ctx);
// Shows the message for lastErrorNumber, lets it stand, then restores the message area.
void showErrorMessage(Context& ctx);
void restoreMessageArea(Context& ctx);

} // namespace varnok
