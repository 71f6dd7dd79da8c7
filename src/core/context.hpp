#pragma once
// The one context every operation works on: the editor state and the platform services.

#include "core/drawing_history.hpp"
#include "core/state.hpp"
#include "core/unsaved_marks.hpp"
#include "core/wait_duties.hpp"
#include "machine/keyboard.hpp"
#include "machine/screen.hpp"
#include "services/disks.hpp"
#include "services/printer.hpp"
#include "services/recovery_file.hpp"

namespace varnok {

struct Context {
    Context(Keyboard& keyboardIn, Host& hostIn, DriveMap drives, PrinterTarget printerTarget)
        : keyboard(keyboardIn, *this), host(hostIn), disks(std::move(drives)),
          printer(printerTargetOrDefault(std::move(printerTarget), disks.drives().directories[0])) {
    }

    EditorState state;
    // Undo and redo of the drawings' cells: copies of cells, not state of its own.
    DrawingHistory history;
    Screen screen;
    // The front end's keyboard, with the duties of every wait (core/wait_duties.hpp).
    WaitingKeyboard keyboard;
    Host& host;
    Disks disks;
    PrinterChannel printer;
    // Outside the state: they watch it.
    UnsavedMarks unsaved;
    // Only a key changes what the title shows: every key read sets this, and the wait's title
    // duty composes the title again; polls that read none leave it as it is.
    bool titleStale = true;
    RecoveryFile recovery; // keeps no file unless the front end says where
    int exitCode = 0;
};

// Polls until a key comes, as the modal dialogues do; the key is also left in keyText. Each poll
// names the mode.
Key waitKey(Context& ctx, InputMode mode = InputMode::dialogue);
// One poll in a mode.
Key readKeyIn(Context& ctx, InputMode mode, Poll kind);

} // namespace varnok
