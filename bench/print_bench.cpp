// A fast and a corrected printing of a whole drawing of 98 columns, to a printer that throws
// the bytes away (/dev/null), so what is measured is the work and the system calls per page.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "bench_editor.hpp"
#include "editor/edit_loop.hpp"
#include "print/print_drawing.hpp"

namespace varnok {
namespace {

// Drive A in a fresh directory holding the printer code file.
class CodeDrive {
  public:
    CodeDrive() {
        char name[] = "/tmp/varnok-bench-XXXXXX";
        if (mkdtemp(name) == nullptr) {
            throw std::runtime_error("cannot make a directory for drive A");
        }
        path_ = name;
        std::ofstream(path_ / "VNK-PRN.CDE", std::ios::binary) << "51,24,51,13,76,192,3\r\n";
    }
    ~CodeDrive() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    CodeDrive(const CodeDrive&) = delete;
    CodeDrive& operator=(const CodeDrive&) = delete;
    DriveMap drives() const {
        DriveMap map;
        map.directories[0] = path_;
        return map;
    }

  private:
    std::filesystem::path path_;
};

// Runs the printing from its first step to the top of the edit loop, where every printing ends.
void printPage(benchmark::State& state, Step first) {
    CodeDrive drive;
    bench::Editor editor{"", drive.drives(), "/dev/null"};
    editor.ctx.state.print.strikeCount = 1;
    editor.ctx.state.print.negativePrint = 0;
    for (auto _ : state) {
        Next next{first};
        while (next.step != topOfEditLoop) {
            next = next.step(editor.ctx);
        }
    }
}

void fastPrintPage(benchmark::State& state) {
    printPage(state, fastPrinting);
}
BENCHMARK(fastPrintPage)->Unit(benchmark::kMillisecond);

void correctedPrintPage(benchmark::State& state) {
    printPage(state, correctedPrinting);
}
BENCHMARK(correctedPrintPage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnok
