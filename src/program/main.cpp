// varnok: reads the command line, sets up the drives, the printer and a front end (the window,
// or a key script headless), and runs the program from its start-up.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "core/shipped_glyphs.hpp"
#include "engine/front_end_engine.hpp"
#include "engine/key_script.hpp"
#include "engine/window_front_end.hpp"
#include "hosts/headless/headless_host.hpp"
#include "print/print_finish.hpp"
#include "print_targets/printer_target.hpp"
#include "program/command_line.hpp"
#include "program/export_command.hpp"
#include "program/session_start.hpp"
#include "program/test_settings.hpp"
#include "services/drive_defaults.hpp"
#include "services/failure_notice.hpp"
#include "services/file_replacement.hpp"
#include "services/picture_files.hpp"
#include "services/png_image.hpp"
#include "services/recovery_file.hpp"

namespace varnok::app {

namespace {

constexpr int exitUsage = 2;
constexpr int exitTrouble = 1;

int usageError(const std::string& message) {
    std::cerr << errorLine(message) << "\n" << usageText();
    return exitUsage;
}

void scriptError(const std::filesystem::path& keys, const KeyScriptError& error) {
    std::cerr << errorLine("key script " + keys.string() + ": " + error.what());
}

// A drive A that the user names is left as it is; without a glyph file the start-up would only
// say "file not found", so say here which files are missing and how to get them.
void warnOfMissingGlyphFiles(const CommandLine& commandLine) {
    std::error_code ignored;
    const auto& named = commandLine.drives[0];
    if (named && std::filesystem::is_directory(*named, ignored) && !holdsLowerGlyphFile(*named)) {
        std::cerr << "varnok: drive A (" << named->string()
                  << ") holds no glyph file VNK-CHR.DAE or VNK-CHR.DAG; varnok --glyph-files "
                  << named->string() << " writes them\n";
    }
}

// The drives named on the command line; the others in their default directories, which are
// made when missing. The first-start files go into drive A only when it is the default one:
// a directory that the user names is never changed unasked.
DriveMap prepareDrives(const CommandLine& commandLine) {
    DriveMap defaults = defaultDriveMap();
    DriveMap drives;
    DriveMap toCreate;
    for (std::size_t i = 0; i < drives.directories.size(); ++i) {
        drives.directories[i] =
            commandLine.drives[i] ? commandLine.drives[i] : defaults.directories[i];
        if (!commandLine.drives[i]) {
            toCreate.directories[i] = defaults.directories[i];
        }
    }
    createDriveDirectories(toCreate);
    // Saves cut short by a kill leave their hidden new versions behind; they are this program's
    // own, so they go from every drive, named or not, unless the run that made them goes on.
    const auto started = std::filesystem::file_time_type::clock::now();
    for (const auto& directory : drives.directories) {
        if (directory) {
            removeStaleTemporaries(*directory, started);
        }
    }
    warnOfMissingGlyphFiles(commandLine);
    if (!commandLine.drives[0] && drives.directories[0]) {
        installFirstStartFiles(*drives.directories[0], std::cerr);
    }
    return drives;
}

// Where the session is kept: --state-dir, else the desktop's state directory. A headless run
// keeps one only where it is told to, so tests never touch the user's.
RecoveryFile recoveryFileFor(const CommandLine& commandLine, const TestSettings& settings) {
    std::optional<std::filesystem::path> directory = commandLine.stateDirectory;
    if (!directory) {
        directory = stateDirectory(std::getenv("XDG_STATE_HOME"),
                                   commandLine.headless ? nullptr : std::getenv("HOME"));
    }
    if (!directory) {
        return RecoveryFile();
    }
    std::error_code ignored; // a relative directory is named in full in the messages
    directory = std::filesystem::absolute(*directory, ignored);
    return RecoveryFile(*directory,
                        settings.recoveryInterval.value_or(std::chrono::milliseconds(1000)));
}

// Runs the program to its end; the screenshot, if asked for, shows the last screen. A user at
// the keys of the window is offered the last session where one is kept.
int run(Context& ctx, const CommandLine& commandLine, const TestSettings& settings,
        bool userAtKeys) {
    int exitCode = 0;
    try {
        exitCode = runSession(ctx,
                              {.recovery = recoveryFileFor(commandLine, settings),
                               .recover = commandLine.recover,
                               .offer = userAtKeys},
                              std::cerr);
    } catch (const KeyScriptError& error) {
        // A script that is not a file is checked as it is played: its error ends the run there.
        scriptError(*commandLine.keys, error);
        exitCode = exitUsage;
    } catch (const std::exception& error) {
        std::cerr << errorLine(error.what());
        exitCode = exitTrouble;
    }
    if (commandLine.screenshot) {
        try {
            PictureGuard guard{.inputs = {}, .drives = ctx.disks.drives()};
            if (commandLine.keys) {
                guard.inputs.push_back(*commandLine.keys);
            }
            storePictureFile(*commandLine.screenshot, PictureFormat::png,
                             encodeIndexedPng(screenImage(ctx.screen)), guard);
        } catch (const std::exception& error) {
            std::cerr << errorLine(error.what());
            // A script error still wins: it says the run was not the one asked for.
            return exitCode == exitUsage ? exitUsage : exitTrouble;
        }
    }
    return exitCode;
}

// A headless run ends with exit code 1 when anything failed that a window would show (a save,
// a load, a set, a print, a picture, the recovery file): each failure is on standard error once
// already and counted by the host. A script error (2) wins over the failures before it.
int runHeadless(const CommandLine& commandLine, const TestSettings& settings,
                std::unique_ptr<ScriptEvents> script) {
    ScriptKeyboard keyboard(std::move(script));
    HeadlessHost host;
    auto ctx = openSessionContext({keyboard, host, nullptr, &keyboard}, prepareDrives(commandLine),
                                  printerTargetNamed(commandLine.printer));
    // Nobody watches a headless run to press Esc: a job whose printer takes nothing for this
    // long fails as not ready instead of holding the run for ever.
    ctx->printer.setPatience(settings.printerPatience.value_or(std::chrono::seconds(10)));
    const int exitCode = run(*ctx, commandLine, settings, false);
    // Nobody is left to hear later how a CUPS job ended.
    awaitPrinterJobs(*ctx, std::chrono::seconds(30));
    const bool failed = host.failures() > 0 || ctx->printer.timedOutJobs() > 0;
    return exitCode == 0 && failed ? exitTrouble : exitCode;
}

int runInWindow(const CommandLine& commandLine, const TestSettings& settings,
                std::unique_ptr<ScriptEvents> script) {
    WindowOptions options;
    options.scale = commandLine.scale;
    options.aspect = commandLine.aspect;
    options.fullscreen = commandLine.fullscreen;
    options.panel = !commandLine.noPanel;
    options.palette = *paletteNamed(commandLine.palette);
    if (const char* keyLog = std::getenv("VARNOK_KEY_LOG"); keyLog != nullptr && *keyLog != 0) {
        options.keyLog = keyLog;
    }
    if (const char* frameLog = std::getenv("VARNOK_FRAME_LOG"); frameLog != nullptr && *frameLog) {
        options.frameLog = frameLog;
    }
    std::unique_ptr<FrontEndHost> window;
    try {
        window = openWindow(options);
    } catch (const std::exception& error) {
        std::cerr << "varnok: " << error.what()
                  << "\n(without a display, run headless: --headless --keys FILE)\n";
        return exitTrouble;
    }
    FrontEndEngine engine(*window);
    std::optional<ScriptKeyboard> scriptKeyboard;
    if (script) {
        scriptKeyboard.emplace(std::move(script));
    }
    ScriptKeyboard* played = scriptKeyboard ? &*scriptKeyboard : nullptr;
    // A request to a CUPS scheduler that keeps it waiting leaves the window drawing.
    const auto keepDrawing = [&engine] { engine.paceStep(std::chrono::milliseconds(20)); };
    auto ctx = openSessionContext({engine, engine, &engine, played}, prepareDrives(commandLine),
                                  printerTargetNamed(commandLine.printer, keepDrawing));
    return run(*ctx, commandLine, settings, played == nullptr);
}

int writeGlyphFiles(const std::filesystem::path& directory) {
    try {
        std::filesystem::create_directories(directory);
        writeShippedGlyphFiles(directory);
    } catch (const std::exception& error) {
        std::cerr << "varnok: cannot write the glyph files into " << directory.string() << ": "
                  << error.what() << "\n";
        return exitTrouble;
    }
    return 0;
}

int exportCommand(const std::vector<std::string>& arguments) {
    ExportCommand command;
    try {
        command = parseExportCommand(arguments);
    } catch (const CommandLineError& error) {
        std::cerr << errorLine(error.what()) << "\n" << exportUsageText();
        return exitUsage;
    }
    if (command.help) {
        std::cout << exportUsageText();
        return 0;
    }
    return runExport(command, std::cout, std::cerr);
}

int runCommandLine(const std::vector<std::string>& arguments) {
    if (!arguments.empty() && arguments.front() == "export") {
        return exportCommand({arguments.begin() + 1, arguments.end()});
    }
    CommandLine commandLine;
    try {
        commandLine = parseCommandLine(arguments);
    } catch (const CommandLineError& error) {
        return usageError(error.what());
    }
    switch (commandLine.action) {
    case CommandLine::Action::help:
        std::cout << usageText();
        return 0;
    case CommandLine::Action::version:
        std::cout << versionText();
        return 0;
    case CommandLine::Action::writeGlyphFiles:
        return writeGlyphFiles(commandLine.glyphFilesDirectory);
    case CommandLine::Action::run:
        break;
    }
    TestSettings settings;
    try {
        settings = readTestSettings();
    } catch (const CommandLineError& error) {
        std::cerr << errorLine(error.what());
        return exitUsage;
    }
    // A broken script stops the run before it starts.
    std::unique_ptr<ScriptEvents> script;
    if (commandLine.keys) {
        try {
            script = openKeyScript(*commandLine.keys);
        } catch (const KeyScriptError& error) {
            scriptError(*commandLine.keys, error);
            return exitUsage;
        }
    }
    if (commandLine.headless) {
        return runHeadless(commandLine, settings, std::move(script));
    }
    return runInWindow(commandLine, settings, std::move(script));
}

} // namespace

} // namespace varnok::app

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return varnok::app::runCommandLine(arguments);
}
