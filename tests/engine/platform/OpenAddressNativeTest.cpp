// Launching an address natively: the launcher found on PATH gets exactly one argument, and no
// shell ever reads it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "TestRuntime.h"
#include "engine/platform/OpenAddress.h"

namespace {

// Puts a script named like the desktop's launcher first on PATH and lets the opener start it for
// real. The script reports through a file whose path it gets from the environment, which the
// launched process inherits. It writes under a temporary name and then renames, so once the file
// exists it is complete. One test waits for that file, the other checks that it never appears.
class OpenAddressNativeTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    const char* path = std::getenv("PATH");
    // PATH may be unset, and a std::string must not be built from null; the copy also outlives the
    // setenv below.
    _oldPath = path ? path : "";
    // a stand-in launcher that writes its argument count and arguments, one per line
    _dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$ORECREW_OPENED_FILE.part\"\n"
                               "mv \"$ORECREW_OPENED_FILE.part\" \"$ORECREW_OPENED_FILE\"\n");
    const auto launcher = _dir.Path() / "bin" / "xdg-open";
    // A freshly written file isn't executable by default, and a PATH search needs the execute bit.
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    // The old PATH stays behind the new directory because the script itself needs mv.
    setenv("PATH", ((_dir.Path() / "bin").string() + ":" + _oldPath).c_str(), 1);
    setenv("ORECREW_OPENED_FILE", Opened().string().c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", _oldPath.c_str(), 1);
    unsetenv("ORECREW_OPENED_FILE");
    RuntimeTest::TearDown();
  }
  std::filesystem::path Opened() const { return _dir.Path() / "opened.txt"; }
  std::string WaitForOpened() {
    // Waits at most 500 times 10 ms, about 5 seconds. After a timeout the stream fails to open and
    // the result is an empty string, which shows up as a mismatch in the caller.
    for (int i = 0; i < 500 && !std::filesystem::exists(Opened()); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      game->Frames(1);  // collects the launcher once it ended
    }
    std::ifstream in(Opened());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  Testing::TempDir _dir;
  std::string _oldPath;
};

TEST_F(OpenAddressNativeTest, LauncherGetsTheAddressAsOneArgument) {
  auto& opener = Engine::AddressOpener::Of(Rt());
  opener.SetLaunch(true);
  // A shell would end the command at the semicolon, expand $HOME and run the backquoted part, so
  // any shell on the way would change the text.
  ASSERT_TRUE(opener.Open("https://x; rm -rf \"$HOME\" `id`"));
  // The leading 1 is the script's argument count; the address follows unsplit despite its spaces.
  EXPECT_EQ(WaitForOpened(), "1\nhttps://x; rm -rf \"$HOME\" `id`\n");
  EXPECT_TRUE(opener.Requests().back().launched);
}

TEST_F(OpenAddressNativeTest, RefusedAddressIsNeverLaunched) {
  ExpectError("Refused to open the address", 1);
  auto& opener = Engine::AddressOpener::Of(Rt());
  opener.SetLaunch(true);
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  game->Frames(30);
  EXPECT_FALSE(std::filesystem::exists(Opened()));
  EXPECT_FALSE(opener.Requests().back().launched);
}

}  // namespace
