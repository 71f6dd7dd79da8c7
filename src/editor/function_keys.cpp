/*
 * Starts the operation of the function key in keyText through its table row, and brings a failed
 * operation back to a redrawn editor.
 */
#include "editor/function_keys.hpp"

#include "editor/help_screen.hpp"
#include "editor/key_table.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

Next helpKey(Context&) {
    return Next{showHelpScreen};
}

Next functionKeyDispatch(Context& ctx) {
    const EditorCommand* command = editorCommandFor(ctx.state.keyText);
    if (command == nullptr || command->match != KeyMatch::functionKey) {
        fail(err::subscriptOutOfRange);
    }
    return command->act(ctx);
}

Next generalFailureHandler(Context& ctx) {
    drawMessageBox(ctx);
    showErrorMessage(ctx);
    setGraphicsMode(ctx.screen);
    clearScreen(ctx.screen);
    // Resumes at the full redraw, not in the loop, because the screen was just cleared.
    return resumeAt(drawEditorScreen);
}

} // namespace varnok
