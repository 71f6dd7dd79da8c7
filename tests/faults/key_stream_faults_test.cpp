// Key scripts from sources that are not files: a pipe whose writer is slow or never ends, a
// device of endless bytes. The run plays what has come, never gathers the stream first, and a
// byte or token no script holds ends it at once.

#include <condition_variable>
#include <mutex>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/key_script.hpp"
#include "support/key_text.hpp"
#include "support/pipe_writer.hpp"
#include "support/temp_dir.hpp"

namespace varnok {
namespace {

// The keys of a pipe are played as they arrive: the writer sends the rest of the script only
// once the first keys have been read, so a reader that waited for the end would wait for ever
// (the writer gives up after a minute and the test fails).
TEST(KeyStream, APipesKeysArePlayedAsTheyArrive) {
    test::TempDir dir;
    const std::filesystem::path fifo = dir.path() / "keys.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable changed;
    bool firstKeysRead = false;
    bool writerGaveUp = false;
    std::thread writer = test::writeToPipe(fifo, [&](int fd) {
        test::writeAll(fd, "Up \"ab\"\n");
        std::unique_lock lock(mutex);
        writerGaveUp =
            !changed.wait_for(lock, std::chrono::minutes(1), [&] { return firstKeysRead; });
        test::writeAll(fd, "Down\n");
    });
    ScriptKeyboard keyboard(openKeyScript(fifo));
    EXPECT_EQ(keyboard.readKey(Poll::blink).text, test::nul(72));
    EXPECT_EQ(keyboard.readKey(Poll::blink).text, "a");
    EXPECT_EQ(keyboard.readKey(Poll::blink).text, "b");
    {
        std::lock_guard lock(mutex);
        firstKeysRead = true;
    }
    changed.notify_all();
    EXPECT_EQ(keyboard.readKey(Poll::blink).text, test::nul(80));
    EXPECT_THROW(keyboard.readKey(Poll::blink), ProgramExit);
    writer.join();
    EXPECT_FALSE(writerGaveUp);
}

// While a pipe's script waits for its next bytes, the duties it was given run; the writer sends
// each next part only once they have, so each part is read after a wait, and tokens cut across
// the waits (inside a string, inside a key's name) still read whole.
TEST(KeyStream, WhileAPipeWaitsTheDutiesRunAndCutTokensReadWhole) {
    test::TempDir dir;
    const std::filesystem::path fifo = dir.path() / "keys.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable ran;
    int duties = 0;
    bool writerGaveUp = false;
    std::thread writer = test::writeToPipe(fifo, [&](int fd) {
        for (const char* part : {"Up \"H", "ELLO\" Ctr", "l+B Do", "wn\n"}) {
            std::unique_lock lock(mutex);
            const int before = duties;
            writerGaveUp = writerGaveUp || !ran.wait_for(lock, std::chrono::minutes(1),
                                                         [&] { return duties > before; });
            lock.unlock();
            test::writeAll(fd, part);
        }
    });
    ScriptKeyboard keyboard(openKeyScript(fifo));
    keyboard.whileWaiting([&] {
        {
            std::lock_guard lock(mutex);
            ++duties;
        }
        ran.notify_all();
    });
    std::vector<std::string> keys;
    for (;;) {
        try {
            keys.push_back(keyboard.readKey(Poll::blink).text);
        } catch (const ProgramExit&) {
            break;
        }
    }
    writer.join();
    EXPECT_FALSE(writerGaveUp);
    EXPECT_EQ(keys, (std::vector<std::string>{test::nul(72), "H", "E", "L", "L", "O",
                                              std::string(1, '\x02'), test::nul(80)}));
    EXPECT_GE(duties, 4);
}

// Endless writers: keys are played for as long as the test reads them, and an endless token
// or a device of NULs is an error at its first bad byte instead of being gathered for ever.
TEST(KeyStream, AnEndlessSourceIsPlayedOrRefusedButNeverGathered) {
    test::TempDir dir;
    const std::filesystem::path fifo = dir.path() / "keys.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto endless = [&](std::string chunk) {
        return test::writeToPipe(fifo, [chunk](int fd) {
            std::string many;
            while (many.size() < 4096) {
                many += chunk;
            }
            for (;;) {
                if (::write(fd, many.data(), many.size()) <= 0) {
                    return; // the reader is gone
                }
            }
        });
    };
    {
        std::thread writer = endless("Up\n");
        {
            ScriptKeyboard keyboard(openKeyScript(fifo));
            for (int i = 0; i < 100000; ++i) {
                ASSERT_EQ(keyboard.readKey(Poll::blink).text, test::nul(72)) << i;
            }
        }
        writer.join();
    }
    {
        std::thread writer = endless("y");
        std::unique_ptr<ScriptEvents> script = openKeyScript(fifo);
        try {
            script->next();
            ADD_FAILURE() << "an endless token was taken";
        } catch (const KeyScriptError& error) {
            EXPECT_NE(std::string(error.what()).find("line 1: a token or quoted text longer"),
                      std::string::npos)
                << error.what();
        }
        script.reset();
        writer.join();
    }
    std::unique_ptr<ScriptEvents> zeros = openKeyScript("/dev/zero");
    try {
        zeros->next();
        ADD_FAILURE() << "NUL bytes were taken";
    } catch (const KeyScriptError& error) {
        EXPECT_NE(std::string(error.what()).find("line 1: character code 0"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace varnok
