// varnok-print-preview on printer files of very many jobs: the PDF is drawn and written a page at
// a time, so the tool's peak memory stays far below what keeping every page would need (a job
// of one full dot column keeps eight rows of the paper's width, about 50 KB: 20,000 of them
// would need a gigabyte).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "print/print_test_support.hpp"
#include "support/temp_dir.hpp"

extern char** environ;

namespace varnok::test {
namespace {

struct ToolRun {
    int exitCode = -1;
    // The child's peak counts the memory of this process too, whose pages it had until it
    // became the tool: what the tool itself held is the excess over this process's peak.
    long peakKilobytes = 0;
    long ownPeakKilobytes = 0;
    std::string said; // standard output
};

// The test's environment, where a sanitizer build keeps no freed memory aside: what is measured
// is then what the tool holds.
std::vector<std::string> measuredEnvironment() {
    std::vector<std::string> variables;
    std::string sanitizer = "ASAN_OPTIONS=quarantine_size_mb=0";
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.starts_with("ASAN_OPTIONS=")) {
            sanitizer = text + ":quarantine_size_mb=0";
        } else {
            variables.push_back(text);
        }
    }
    variables.push_back(sanitizer);
    return variables;
}

// Runs the tool on IN writing OUT, and measures the peak resident memory of its process.
ToolRun preview(const std::filesystem::path& in, const std::filesystem::path& out,
                const std::filesystem::path& said) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = VARNOK_PRINT_PREVIEW_BINARY;
    std::string input = in.string();
    std::string output = out.string();
    char* argv[] = {program.data(), input.data(), output.data(), nullptr};
    std::vector<std::string> variables = measuredEnvironment();
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = -1;
    ToolRun run;
    rusage own{};
    ::getrusage(RUSAGE_SELF, &own);
    run.ownPeakKilobytes = own.ru_maxrss;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
            run.exitCode = WEXITSTATUS(status);
        }
        run.peakKilobytes = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream text(said);
    run.said.assign(std::istreambuf_iterator<char>(text), {});
    return run;
}

TEST(PrinterFileMemory, ManyJobsArePreviewedInFlatMemory) {
    constexpr long boundKilobytes = 200 * 1024;
    struct Case {
        const char* name;
        Bytes job;
        int jobs;
        std::string pages;
    };
    const std::vector<Case> cases = {
        // Each job a reset and one full column of dots: a page each.
        {"jobs of one column", {27, '@', 27, 'K', 1, 0, 0xff}, 20'000, "20000 pages"},
        // Nothing but resets: no job prints, one blank page.
        {"a million resets", {27, '@'}, 1'000'000, "1 page"},
    };
    for (const Case& c : cases) {
        const TempDir dir;
        Bytes stream;
        stream.reserve(c.job.size() * static_cast<std::size_t>(c.jobs));
        for (int k = 0; k < c.jobs; ++k) {
            append(stream, c.job);
        }
        const auto in = dir.path() / "printer.bin";
        std::ofstream(in, std::ios::binary)
            .write(reinterpret_cast<const char*>(stream.data()),
                   static_cast<std::streamsize>(stream.size()));
        const ToolRun run = preview(in, dir.path() / "paper.pdf", dir.path() / "said.txt");
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_NE(run.said.find(c.pages), std::string::npos) << c.name << ": " << run.said;
        EXPECT_GT(run.peakKilobytes, 0) << c.name;
        EXPECT_LT(run.peakKilobytes, run.ownPeakKilobytes + boundKilobytes) << c.name;
        EXPECT_GT(std::filesystem::file_size(dir.path() / "paper.pdf"), 0u) << c.name;
    }
}

} // namespace
} // namespace varnok::test
