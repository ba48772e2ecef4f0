// The desktop's services in a windowed run: pulses become info lines (one per frame), and of the addresses
// the opener let through only web and mail addresses reach the desktop; the rest are
// refused with an error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/OpenAddress.h"
#include "engine/platform/window/DesktopServices.h"

namespace {

// Checks the desktop's own address filter on its own, then the system that applies it each frame.
// In the fixture a lambda takes the place of the real launcher, keeps every address it is handed
// and can report a failure. Pulses and open requests are made through the runtime's haptics and
// opener, and the service picks them up when frames run.
TEST(DesktopAddress, OnlyWebAndMailAddressesOpen) {
  struct Case {
    const char* address;
    bool opens;
  };
  // This filter differs from the opener's: it takes http and mailto but no store schemes, and it
  // refuses spaces. An address must pass both.
  const Case cases[] = {
      {"https://example.com/orecrew?v=2", true}, {"HTTP://example.com", true},
      {"mailto:help@example.com", true},         {"market://details?id=com.example", false},
      {"itms-apps://apps.apple.com/app/id1", false}, {"file:///etc/passwd", false},
      {"https:///etc/passwd", false},            {"https://", false},
      {"mailto:", false},                        {"https://example.com/a b", false},
      {"https://example.com/\n", false},         {"javascript:alert('https://x')", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Engine::IsBrowserOpenableAddress(c.address), c.opens) << c.address;
}

class DesktopServicesTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    services = &Rt().AddSystem<Engine::DesktopServices>([this](const std::string& address) {
      // The returned string is the problem: empty means the launch worked, and any address
      // containing "fail" gets "no browser".
      launched.push_back(address);
      return address.find("fail") == std::string::npos ? std::string() : std::string("no browser");
    });
  }
  Engine::DesktopServices* services = nullptr;
  std::vector<std::string> launched;
};

TEST_F(DesktopServicesTest, PulsesAreLoggedOncePerFrame) {
  auto& haptics = Engine::Haptics::Of(Rt());
  haptics.Pulse();
  game->Frames(1);
  // Two pulses within frame 1 share a single line that carries their number.
  haptics.Pulse();
  haptics.Pulse();
  // The two extra frames have no pulses and must add no lines, so the count stays at 2.
  game->Frames(3);
  EXPECT_EQ(game->Log().CountContaining("Vibration: ", Engine::LogLevel::Info), 2);
  EXPECT_TRUE(game->Log().Contains("Vibration: 1 pulse at frame 0"));
  EXPECT_TRUE(game->Log().Contains("Vibration: 2 pulses at frame 1"));
}

TEST_F(DesktopServicesTest, AllowedWebAddressesReachTheDesktopOnce) {
  ExpectError("Refused to open the address 'http://example.com'", 1);            // the opener's own check
  // The opener lets the store address through, so this refusal comes from the desktop's filter;
  // the words "on the desktop" tell the two messages apart.
  ExpectError("Refused to open the address 'market://details?id=x' on the desktop", 1);
  ExpectError("Could not open the address 'https://example.com/fail': no browser", 1);
  auto& opener = Engine::AddressOpener::Of(Rt());
  opener.Open("https://example.com/a");
  opener.Open("http://example.com");
  opener.Open("market://details?id=x");
  // The second frame would launch the first address again if handled requests weren't remembered.
  game->Frames(2);
  opener.Open("https://example.com/fail");
  game->Frames(1);
  EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/a", "https://example.com/fail"}));
  // The failed address did reach the launcher but doesn't count as launched: two calls, one
  // success.
  EXPECT_EQ(services->Launched(), 1u);
}

}  // namespace
