// Opening addresses: which pass the check, and that tests only record them, as one argument.
#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "engine/platform/OpenAddress.h"

namespace {

using Engine::AddressOpener;

// Runs one table of addresses through the opener with launching off and checks both the answer and
// the recorded request. A refused address is recorded as well, marked as not allowed, and must
// also log one error. Each case gets a fresh fixture, which is why exactly one request is
// expected.
struct AddressCase {
  std::string address;
  bool allowed;
};

// The runtime fixture already brings gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test.
class OpenAddressTest : public Testing::RuntimeTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(OpenAddressTest, OnlyHttpsAndStoreSchemesPass) {
  const auto& c = GetParam();
  if (!c.allowed) ExpectError("Refused to open the address", 1);
  auto& opener = AddressOpener::Of(Rt());
  // Stops the case before anything is opened if launching is on, so no row can start a real
  // program.
  ASSERT_FALSE(opener.Launches());
  EXPECT_EQ(Engine::OpenAddress(c.address), c.allowed);
  ASSERT_EQ(opener.Requests().size(), 1u);
  const auto& request = opener.Requests().front();
  EXPECT_EQ(request.address, c.address);  // whole, as the one argument the launcher would get
  EXPECT_EQ(request.allowed, c.allowed);
  EXPECT_FALSE(request.launched);
}

// The scheme must stand at the very start, in any letter case, and https needs a host: a leading
// space or dash, or a third slash, refuses the address.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenAddressTest,
    ::testing::Values(AddressCase{"https://example.com/orecrew?v=2", true}, AddressCase{"HTTPS://example.com", true},
                      AddressCase{"market://details?id=com.example.orecrew", true},
                      AddressCase{"itms-apps://apps.apple.com/app/id123", true}, AddressCase{"https://x; rm -rf /", true},
                      AddressCase{"http://example.com", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"javascript:alert('https://x')", false}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"https:///etc/passwd", false}, AddressCase{"https://", false}, AddressCase{"", false},
                      AddressCase{" https://example.com", false}, AddressCase{"https://example.com\n--help", false},
                      AddressCase{"intent://scan#Intent;end", false}, AddressCase{"-https://example.com", false}));

}  // namespace
