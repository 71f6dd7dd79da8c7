// A spooler target: the channel gathers each job whole and hands it over at the job's end, asks
// the spooler first whether it would print, and passes its failures and reports on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "machine/failure.hpp"
#include "services/printer.hpp"

namespace varnok {
namespace {

struct FakeSpooler : JobSpooler {
    int refuseAtStart = 0; // a failure number, or 0
    int refuseJob = 0;
    std::vector<std::vector<std::uint8_t>> jobs;
    std::vector<PrinterReport> reports;

    std::string label() const override { return "spooler"; }
    void checkReady() override {
        if (refuseAtStart != 0) {
            throw Failure(refuseAtStart, "not ready");
        }
    }
    void submit(std::span<const std::uint8_t> job) override {
        if (refuseJob != 0) {
            throw Failure(refuseJob, "refused");
        }
        jobs.emplace_back(job.begin(), job.end());
    }
    std::size_t pendingJobs() const override { return reports.size(); }
    std::vector<PrinterReport> serviceJobs() override { return std::move(reports); }
};

int failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.errorNumber();
    }
    return 0;
}

TEST(PrinterSpooler, AJobIsHandedOverWholeAtItsEndAndNeverHoldsUpItsProducer) {
    auto spooler = std::make_shared<FakeSpooler>();
    PrinterChannel channel(PrinterTarget{"spooled", true, spooler});
    channel.openPrinter();
    const std::vector<std::uint8_t> line(5000, 0x55);
    channel.printerWrite(line, true);
    channel.printerWrite(line, false);
    EXPECT_FALSE(channel.backlogged());
    EXPECT_TRUE(spooler->jobs.empty());
    channel.closePrinter();
    ASSERT_EQ(spooler->jobs.size(), 1u);
    EXPECT_EQ(spooler->jobs[0].size(), 2 * line.size() + 2);
    EXPECT_EQ(spooler->jobs[0][line.size()], 13);
    EXPECT_FALSE(channel.isOpen());

    // Its reports of earlier jobs come from the background, as a command's do.
    spooler->reports = {{"job 1 failed", true}};
    EXPECT_EQ(channel.backgroundJobCount(), 1u);
    const auto reports = channel.serviceBackgroundJobs();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].line, "job 1 failed");
    EXPECT_TRUE(reports[0].failed);
    EXPECT_EQ(channel.backgroundJobCount(), 0u);
}

TEST(PrinterSpooler, ItsFailuresAreTheChannels) {
    auto spooler = std::make_shared<FakeSpooler>();
    PrinterChannel channel(PrinterTarget{"spooled", true, spooler});
    spooler->refuseAtStart = err::deviceTimeout;
    EXPECT_EQ(failureOf([&] { channel.openPrinter(); }), err::deviceTimeout);
    EXPECT_FALSE(channel.isOpen());
    spooler->refuseAtStart = 0;
    spooler->refuseJob = err::deviceFault;
    channel.openPrinter();
    channel.printerWrite(std::vector<std::uint8_t>{27, 64}, true);
    EXPECT_EQ(failureOf([&] { channel.closePrinter(); }), err::deviceFault);
    EXPECT_FALSE(channel.isOpen()); // the job is over, refused
    EXPECT_EQ(failureOf([&] { channel.closePrinter(); }), 0);
}

} // namespace
} // namespace varnok
