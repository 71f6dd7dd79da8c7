#pragma once
// Text for a terminal: names that come from files (a drawing set's entries, a drawing's name)
// may hold control characters, which a terminal would act on (retitle it, recolour it, move its
// cursor). Every line the program writes to standard error goes through terminalSafe; a panel
// that shows such names can use it too.

#include <string>
#include <string_view>

namespace varnok {

// The text with every control character (C0, DEL and the C1 controls, raw or UTF-8 encoded)
// and every byte that is not part of well-formed UTF-8 shown as an escape: \t, \n, \r, else
// \xNN for each byte. Everything else, backslashes included, stays as it is.
std::string terminalSafe(std::string_view text);

} // namespace varnok
