// A save that fails at any step of storing its file leaves the old file as it was, byte for
// byte, and no temporary file behind: F9's drawing file, F2's set file and F10's glyph half.

#include "editor/function_keys.hpp"
#include "storage/storage_fixture.hpp"

namespace varnok::test {
namespace {

struct Save {
    const char* what;
    std::string file;
    std::vector<std::string> keys; // from the edit loop
};

using FailedSaveTest = StorageTest;

TEST_F(FailedSaveTest, EveryFailingStepKeepsTheOldFile) {
    const Save saves[] = {
        {"drawing", "VNK-ART.ABC", {fKey(9), "a", "b", "c", "\r"}},
        {"set file", "VNK-ART4.FLS", {fKey(2), "E", "\r", "A", ",", "A", ",", "A", ",", "A", "\r"}},
        {"glyph half", "VNK-CHRU.DAE", {fKey(10), "y", "\r", "y", "\r"}},
    };
    const std::pair<WriteStep, int> faults[] = {
        {WriteStep::create, ENOSPC}, {WriteStep::write, ENOSPC},   {WriteStep::write, EIO},
        {WriteStep::sync, EIO},      {WriteStep::replace, EACCES},
    };
    const Bytes old = memoryImage(Bytes{'o', 'l', 'd'}, 3);
    for (const Save& save : saves) {
        for (const auto& [step, osError] : faults) {
            SCOPED_TRACE(testing::Message()
                         << save.what << " " << static_cast<int>(step) << " " << osError);
            std::filesystem::remove_all(drive);
            std::filesystem::create_directories(drive);
            writeFile(drive / save.file, old);
            writeFile(drive / "VNK-ART.A", drawingFile(0)); // for the listing
            fillDrawing(0, 1);
            markGlyphs();
            messages.clear();
            keys = FakeKeyboard();
            ctx.disks.setFaultSeam([&, step = step, osError = osError](WriteStep at) {
                return at == step ? osError : 0;
            });
            for (const std::string& key : save.keys) {
                keys.press(key);
            }
            run(editLoop);
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(readFile(drive / save.file), old);
            EXPECT_EQ(treeOf(drive), (std::set<std::string>{save.file, "VNK-ART.A"}));
        }
    }
}

} // namespace
} // namespace varnok::test
