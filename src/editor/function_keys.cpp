/*
 * Sends a function key to its operation by scan code, and gives a failed operation a way back to a
 * freshly drawn editor screen.
 */
#include "editor/function_keys.hpp"

#include <array>

#include "core/driver.hpp"
#include "editor/help_screen.hpp"
#include "editor/panning.hpp"
#include "print/print_drawing.hpp"
#include "storage/drawing_files.hpp"
#include "storage/drawing_sets.hpp"
#include "storage/exit_program.hpp"
#include "view/editor_screen.hpp"
#include "view/message_box.hpp"

namespace varnok {

namespace {
// F2 to F10, by scan code 60 to 68.
constexpr std::array<Step, 9> operations{
    showDirectory,    loadDrawing,  shiftWindowLeft, shiftWindowDown, shiftWindowUp,
    shiftWindowRight, printDrawing, saveDrawing,     exitProgram,
};
} // namespace

Next functionKeyDispatch(Context& ctx) {
    const int code = ctx.state.keyText.scanCode();
    if (code == scan::f1) {
        return Next{showHelpScreen};
    }
    // Armed before the operation starts, so its failures come here unless it arms its own handler;
    // F1 leaves the trap as it was.
    armFailureHandler(ctx, generalFailureHandler);
    // F2 gives 60 - 59 - 1 = 0, showDirectory; F10 gives 8, exitProgram.
    return Next{element(operations, code - scan::f1 - 1)};
}

Next generalFailureHandler(Context& ctx) {
    drawMessageBox(ctx);
    showErrorMessage(ctx);
    setGraphicsMode(ctx.screen);
    clearScreen(ctx.screen);
    return resumeAt(drawEditorScreen);
}

} // namespace varnok
