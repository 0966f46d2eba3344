#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/SoundOutput.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Sets an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Opening the sound device through ALSA on a machine without a sound card: the library's own
// complaints (nine lines of "ALSA lib ...") stay off the process's standard error.
TEST(SoundOutputTest, OpeningWithoutASoundCardLeavesStandardErrorQuiet) {
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    TempFolder temp("farm-sound");
    const std::string captured = temp / "stderr.txt";
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open(captured.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    std::string error;
    auto output = SoundOutput::Open(&error);
    output.reset();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    const std::string text = TempFolder::Read(captured);
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    // With a card the device opens; without one the reason is answered, not printed.
    if (!output) {
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
