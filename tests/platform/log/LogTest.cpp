/*
 * Checks the text that Log writes to stderr and the entries that LogCapture collects. The stderr
 * tests swap file descriptor 2 for a temporary file, log something, and compare the file's
 * content. The capture tests rely on object lifetime: a LogCapture records from its construction
 * to its destruction, captures may nest, and a silent one also keeps lines away from stderr.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/log/LogCapture.h"

namespace platform {
namespace {

// Points fd 2 at a temporary file for its lifetime; Text() answers what was written meanwhile.
class StderrRedirect {
public:
    // Flushes before switching, so text buffered earlier goes to the old destination and not into
    // the file. A duplicate of fd 2 is kept in order to switch back.
    StderrRedirect() {
        // A writable array, because mkstemp replaces the X's in place with the name it chose.
        char name[] = "/tmp/farm-log-stderr-XXXXXX";
        file = ::mkstemp(name);
        path = name;
        std::fflush(stderr);
        saved = ::dup(2);
        ::dup2(file, 2);
    }
    // Restores first, so fd 2 no longer points at the file when it is closed and removed.
    ~StderrRedirect() {
        Restore();
        ::close(file);
        ::unlink(path.c_str());
    }
    // Ends the redirection before reading, which flushes pending output into the file. Anything
    // logged after this call goes to the real stderr and is not part of the text.
    std::string Text() {
        Restore();
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // Runs at most once per object, since Text() and the destructor both call it. The flush must
    // come before dup2, or buffered text would land in the real stderr instead of the file.
    void Restore() {
        if (saved >= 0) {
            std::fflush(stderr);
            ::dup2(saved, 2);
            ::close(saved);
            saved = -1;
        }
    }
    int file = -1;
    // A negative value means there is nothing left to restore.
    int saved = -1;
    std::string path;
};

// Holds the log function as a pointer, so one loop can run the same check on all three levels.
struct LevelCase {
    void (*write)(std::string_view);
    LogLevel level;
    const char* line;
};

TEST(Log, EachLevelWritesOneLineWithItsPrefixToStderr) {
    const LevelCase cases[] = {
        {&Log::Info, LogLevel::Info, "[info] Error Saving Data disk full\n"},
        {&Log::Warning, LogLevel::Warning, "[warning] Error Saving Data disk full\n"},
        {&Log::Error, LogLevel::Error, "[error] Error Saving Data disk full\n"},
    };
    for (const LevelCase& c : cases) {
        // A new redirect for each case, so its file holds that case's line alone.
        StderrRedirect redirect;
        c.write("Error Saving Data disk full");
        EXPECT_EQ(redirect.Text(), c.line);
    }
}

TEST(LogCapture, RecordsLevelAndTextInOrder) {
    LogCapture capture;
    Log::Warning("UID is empty on Sheep");
    Log::Info("first");
    Log::Error("DataManager: Save failed. disk full");

    // An assertion that stops the test, because the entries are indexed next.
    ASSERT_EQ(capture.Count(), 3);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[0].text, "UID is empty on Sheep");
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Info);
    EXPECT_EQ(capture.Entries()[2].text, "DataManager: Save failed. disk full");

    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Save failed."));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Save failed."));   // the level must match too
    // Without a level, the text is searched for in entries of whatever level, and part of an entry
    // is enough.
    EXPECT_TRUE(capture.Contains("UID is empty"));
    EXPECT_FALSE(capture.Contains("absent"));
    EXPECT_EQ(capture.Count(LogLevel::Info), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);

    capture.Clear();
    EXPECT_EQ(capture.Count(), 0);
}

TEST(LogCapture, NestedCapturesEachSeeTheEntriesOfTheirOwnLifetime) {
    LogCapture outer;
    Log::Info("before");
    {
        LogCapture inner;
        Log::Info("during");
        EXPECT_EQ(inner.Count(), 1);
        EXPECT_TRUE(inner.Contains("during"));
        EXPECT_FALSE(inner.Contains("before"));
    }
    Log::Info("after");
    // The outer capture also received the line logged while the inner one was alive.
    ASSERT_EQ(outer.Count(), 3);
    EXPECT_EQ(outer.Entries()[1].text, "during");
}

TEST(LogCapture, CollectsNothingAfterItEnds) {
    // Held by pointer so that the test can end the capture midway.
    auto capture = std::make_unique<LogCapture>();
    Log::Info("kept");
    // Copied out before the reset, since the capture's own entries end with it.
    const std::vector<LogEntry> kept = capture->Entries();
    capture.reset();
    {
        // No capture is left to silence the line, so the redirect keeps it out of the test output.
        StderrRedirect quiet;
        Log::Info("not kept");   // must not touch the destroyed capture
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, "kept");
}

TEST(LogCapture, SilentCapturesKeepStderrQuietWhileEchoingOnesLetItThrough) {
    struct Case {
        std::vector<LogCapture::Echo> captures;   // nested, outermost first
        bool reachesStderr;
    };
    // The line reaches stderr unless some live capture is silent, whichever of the two is nested
    // inside the other. With no capture at all it is written as usual.
    const Case cases[] = {
        {{}, true},
        {{LogCapture::Echo::Silent}, false},
        {{LogCapture::Echo::ToStderr}, true},
        {{LogCapture::Echo::ToStderr, LogCapture::Echo::Silent}, false},
        {{LogCapture::Echo::Silent, LogCapture::Echo::ToStderr}, false},
    };
    for (const Case& c : cases) {
        StderrRedirect redirect;
        // Pointers keep each capture at a fixed address while the vector grows.
        std::vector<std::unique_ptr<LogCapture>> live;
        for (LogCapture::Echo echo : c.captures) {
            live.push_back(std::make_unique<LogCapture>(echo));
        }
        Log::Error("noise");
        for (const auto& capture : live) {
            // Silencing affects only the echo: outer and inner captures alike record the entry.
            EXPECT_TRUE(capture->Contains(LogLevel::Error, "noise"));
        }
        // Compares the match itself with the flag, so one check covers both the written and the
        // silent cases.
        EXPECT_EQ(redirect.Text() == "[error] noise\n", c.reachesStderr) << c.captures.size() << " captures";
    }
}

}  // namespace
}  // namespace platform
