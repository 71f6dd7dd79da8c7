// A printer file read job by job: each job's paper is what the job's bytes print alone, jobs
// come one at a time, and neither a long job nor a flood of resets or unknown codes holds up the
// jobs after it or grows what is kept.

#include "print_preview/print_jobs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/print_test_support.hpp"

namespace varnok {
namespace {

using test::Bytes;
constexpr std::uint8_t esc = 27;

// A job: a reset, line feeds, then a bit image of the column bytes given.
Bytes job(int lineFeeds, const Bytes& columns) {
    Bytes bytes(static_cast<std::size_t>(lineFeeds) + 2, 10);
    bytes[0] = esc;
    bytes[1] = '@';
    test::append(bytes, {esc, 'L', static_cast<int>(columns.size()), 0});
    test::append(bytes, columns);
    return bytes;
}

TEST(PrintJobs, EachJobIsItsBytesPrintedAloneOnFreshPaper) {
    struct Case {
        const char* name;
        std::vector<Bytes> jobs;   // each one's paper is expected
        std::vector<Bytes> others; // stretches without a dot, between them
    };
    const Bytes resetsInImage{esc, '@', esc, 'L', 4, 0, esc, '@', esc, '@'};
    const std::vector<Case> cases = {
        {"one job", {job(3, {0xff, 0x81})}, {}},
        {"three jobs, the paper fed between them",
         {job(5, {0xff}), job(0, {0x80}), job(40, {1})},
         {}},
        {"bytes 27, 64 inside a bit image are dots", {resetsInImage, job(1, {0x10})}, {}},
        {"stretches that only feed are no job",
         {job(2, {0xf0}), job(7, {0x0f})},
         {Bytes{esc, '@', 10, 10, 10}, Bytes{esc, '@'}}},
        {"a first job without a reset", {Bytes{esc, 'L', 1, 0, 0x40}, job(0, {0x40})}, {}},
    };
    for (const Case& c : cases) {
        Bytes stream;
        for (std::size_t k = 0; k < c.jobs.size(); ++k) {
            test::append(stream, c.jobs[k]);
            if (k < c.others.size()) {
                test::append(stream, c.others[k]);
            }
        }
        std::vector<PrintedPaper> papers;
        forEachPrintedJob(stream, 8.5, [&](const PrintedPaper& paper) { papers.push_back(paper); });
        ASSERT_EQ(papers.size(), c.jobs.size()) << c.name;
        for (std::size_t k = 0; k < c.jobs.size(); ++k) {
            const PrintedPaper alone = interpretPrinterStream(c.jobs[k]);
            EXPECT_EQ(papers[k].strikes, alone.strikes) << c.name << ", job " << k + 1;
            EXPECT_EQ(papers[k].lengthUnits, alone.lengthUnits) << c.name << ", job " << k + 1;
            EXPECT_EQ(papers[k].dots, alone.dots) << c.name << ", job " << k + 1;
        }
    }
}

// The length limit is each job's: a job fed too far stops being followed at the limit, and the
// jobs after it print. The whole stream read as one paper stops there for good.
TEST(PrintJobs, AJobFedPastTheLimitDoesNotCutOffTheJobsAfterIt) {
    Bytes stream = job(0, {0xff});
    test::append(stream, {esc, '3', 216});
    const std::size_t tooFar = stream.size() + maxPaperLengthInches;
    stream.insert(stream.end(), 150, 10);
    test::append(stream, {esc, 'L', 1, 0, 0x80, esc, 'x'}); // not followed, so not reported
    const std::size_t second = stream.size();
    test::append(stream, job(2, {0x80}));
    test::append(stream, {esc, 'x'});
    std::vector<PrintedPaper> papers;
    const StreamReading reading =
        forEachPrintedJob(stream, 8.5, [&](const PrintedPaper& paper) { papers.push_back(paper); });
    ASSERT_EQ(papers.size(), 2u);
    EXPECT_EQ(papers[0].dots, 8);
    EXPECT_LE(papers[0].lengthUnits, maxPaperLengthInches * previewUnitsPerInchY);
    EXPECT_EQ(papers[1].strikes, interpretPrinterStream(job(2, {0x80})).strikes);
    // Offsets are the whole stream's.
    EXPECT_EQ(reading.jobs, 2u);
    ASSERT_EQ(reading.diagnostics.size(), 2u);
    EXPECT_EQ(reading.diagnostics[0].offset, tooFar);
    EXPECT_NE(reading.diagnostics[0].message.find("the rest of the job"), std::string::npos);
    EXPECT_EQ(reading.diagnostics[1].offset, second + job(2, {0x80}).size());
    EXPECT_TRUE(papers[0].diagnostics.empty() && papers[1].diagnostics.empty());
    EXPECT_EQ(interpretPrinterStream(stream).dots, 8);
}

TEST(PrintJobs, AStreamThatPrintsNothingIsOneBlankPaperOfItsLength) {
    for (const Bytes& stream : {Bytes{}, Bytes{13, 10, 10}, Bytes{esc, '@', 10, esc, '@', 10}}) {
        std::vector<PrintedPaper> papers;
        forEachPrintedJob(stream, 8.5, [&](const PrintedPaper& paper) { papers.push_back(paper); });
        ASSERT_EQ(papers.size(), 1u) << stream.size();
        EXPECT_TRUE(papers[0].strikes.empty());
        EXPECT_EQ(papers[0].lengthUnits, interpretPrinterStream(stream).lengthUnits);
    }
}

// A million resets, some with a dot after them: every job that prints is a page, each handed
// over before the next is read, and only the first of the codes not understood are kept.
TEST(PrintJobs, AFloodOfResetsAndUnknownCodesKeepsLittle) {
    Bytes stream;
    constexpr int resets = 1'000'000;
    stream.reserve(resets * 2 + 10 * 5 + 3000);
    for (int k = 0; k < resets; ++k) {
        test::append(stream, {esc, '@'});
        if (k % 100'000 == 0) {
            test::append(stream, {esc, 'K', 1, 0, 0x80});
        }
    }
    for (int k = 0; k < 3000; ++k) {
        test::append(stream, {esc, 'x'});
    }
    int pages = 0;
    const StreamReading reading = forEachPrintedJob(stream, 8.5, [&](const PrintedPaper& p) {
        ++pages;
        EXPECT_EQ(p.dots, 1);
        EXPECT_EQ(p.strikes.size(), 1u);
    });
    EXPECT_EQ(pages, 10);
    EXPECT_EQ(reading.jobs, static_cast<std::size_t>(resets));
    EXPECT_EQ(reading.diagnostics.size(), keptDiagnostics);
    EXPECT_EQ(reading.diagnosticsLeftOut, 3000 - keptDiagnostics);
    const PrintedPaper whole = interpretPrinterStream(stream);
    EXPECT_EQ(whole.diagnostics.size() + whole.diagnosticsLeftOut, 3000u);
    EXPECT_EQ(whole.diagnostics.size(), keptDiagnostics);
}

} // namespace
} // namespace varnok
