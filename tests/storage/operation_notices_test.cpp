// A save, a load and a set loaded each tell the user which file they concern; a failed one
// tells nothing of the kind (its message says what went wrong).

#include <string>
#include <vector>

#include "editor/function_keys.hpp"
#include "storage/drawing_files.hpp"
#include "storage/drawing_sets.hpp"
#include "storage/storage_fixture.hpp"
#include "support/success_notices.hpp"

namespace varnok::test {
namespace {

struct OperationNotices : StorageTest {
    std::vector<std::string> runKeys(const std::vector<std::string>& lines, Step step) {
        for (const std::string& line : lines) {
            enter(line);
        }
        host.notices.clear();
        run(step);
        return host.notices;
    }
};

TEST_F(OperationNotices, ASaveAndALoadNameTheirFileAndDrawing) {
    s.currentDrawing = 1;
    EXPECT_EQ(runKeys({"ABC"}, armedOperation<saveDrawing>),
              std::vector<std::string>{"saved drawing 2 as A:VNK-ART.ABC"});
    s.currentDrawing = 4;
    s.drawingNames[4] = "1hp";
    EXPECT_EQ(runKeys({"abc"}, armedOperation<loadDrawing>),
              std::vector<std::string>{"loaded A:VNK-ART.ABC into drawing 5"})
        << "the file as lookups see it";
    // A load of a file that is not there, a save to a drive without a directory.
    s.drawingNames[4] = "1hp";
    EXPECT_FALSE(tellsSuccess(runKeys({"XYZ"}, armedOperation<loadDrawing>)));
    s.driveLetter = "B";
    EXPECT_FALSE(tellsSuccess(runKeys({"ABC"}, armedOperation<saveDrawing>)));
}

TEST_F(OperationNotices, ASetLoadedOrWrittenNamesItsFileAndItsDrawings) {
    for (const char* name : {"P", "Q", "R", "S"}) {
        writeFile(drive / (std::string("VNK-ART.") + name), drawingFile(0, 200));
    }
    keys.press(fKey(2));
    EXPECT_EQ(runKeys({"E", "P,Q,R,S"}, editLoop),
              std::vector<std::string>{
                  "wrote the set A:VNK-ART4.FLS and loaded it into drawings 1 to 4: P, Q, R, S"});
    keys.press(fKey(2));
    EXPECT_EQ(
        runKeys({"L"}, editLoop),
        std::vector<std::string>{"loaded the set A:VNK-ART4.FLS into drawings 1 to 4: P, Q, R, S"});
    keys.press(fKey(2));
    EXPECT_FALSE(tellsSuccess(runKeys({"C"}, editLoop)));
    std::filesystem::remove(drive / "VNK-ART.R");
    keys.press(fKey(2));
    EXPECT_FALSE(tellsSuccess(runKeys({"L"}, editLoop))) << "a drawing of the set is missing";
}

} // namespace
} // namespace varnok::test
