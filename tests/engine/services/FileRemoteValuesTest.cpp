// File-backed remote values: fetch outcomes and statuses (scripted and from the file), the
// throttling end time, values read only after activation, and the cache expiry.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "TestRuntime.h"
#include "engine/services/FileRemoteValues.h"

namespace {

using Engine::FetchOutcome;
using Engine::FetchStatus;
using Engine::FileRemoteValues;
using Engine::RemoteFetchScript;

// Runs the file-backed remote values against a small JSON file in a temporary folder. A value
// passes through two steps, a fetch and then an activation, and Text shows fetched values only
// after the second. The Fetch and Activate helpers start a step and run the game for half a second
// so that its callback can arrive. Scripted fetches stand in for network results such as
// throttling, while unscripted ones read the file.
class FileRemoteValuesTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // "retries" is a number on purpose, to show how values that are not text are read.
    dir.Write("remote.json", R"({"config_app_version": "1.2.0", "config_url_android": "market://details?id=x", "retries": 3})");
    // The 0.1 is the delay in seconds before an answer, well within the half second the helpers
    // wait.
    remote = std::make_unique<FileRemoteValues>(Rt(), Engine::RemoteFileSettings{dir.Path() / "remote.json", 0.1});
  }
  void TearDown() override {
    // Goes before the runtime it was built on.
    remote.reset();
    RuntimeTest::TearDown();
  }
  // Fetches and waits for the answer; the callback never runs inside the call.
  std::optional<FetchOutcome> Fetch(int64_t cacheExpirySeconds = 0) {
    std::optional<FetchOutcome> outcome;
    // The callback writes to a local variable, so it has to run before this helper returns. With a
    // delay of 0.1 s and a wait of 0.5 s it does.
    remote->Fetch(std::chrono::seconds(cacheExpirySeconds), [&](FetchOutcome o) { outcome = o; });
    EXPECT_FALSE(outcome);
    // The status changes as soon as the fetch starts, before any answer.
    EXPECT_EQ(remote->LastStatus(), FetchStatus::Pending);
    game->Seconds(0.5);
    return outcome;
  }
  void Activate() {
    bool done = false;
    remote->Activate([&] { done = true; });
    game->Seconds(0.5);
    EXPECT_TRUE(done);
  }

  Testing::TempDir dir;
  std::unique_ptr<FileRemoteValues> remote;
};

struct StatusCase {
  const char* name;
  // Without a script the fetch really reads the file.
  std::optional<RemoteFetchScript> script;
  FetchOutcome outcome;
  FetchStatus status;
  // The file's "1.2.0" if the fetch delivered values, otherwise the default set by the test.
  const char* versionAfterActivate;
};

class RemoteStatusTest : public FileRemoteValuesTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(RemoteStatusTest, FetchGivesOutcomeAndStatus) {
  const auto& c = GetParam();
  bool defaultsSet = false;
  // A default that differs from the file's version, so the text read later tells where it came
  // from.
  remote->SetDefaults({{"config_app_version", "default"}}, [&] { defaultsSet = true; });
  if (c.script) remote->ScriptFetches({*c.script});
  // Setting defaults is answered by a callback as well, so the game has to run before defaultsSet
  // is checked.
  game->Frames(10);
  ASSERT_TRUE(defaultsSet);
  EXPECT_EQ(Fetch(), c.outcome);
  EXPECT_EQ(remote->LastStatus(), c.status);
  EXPECT_EQ(remote->Text("config_app_version"), "default");  // fetched values wait for activation
  Activate();
  EXPECT_EQ(remote->Text("config_app_version"), c.versionAfterActivate);
}

// Outcome and status are separate: a cancelled fetch ends with status Failure, and StillPending
// completes while its status stays Pending. In the scripted rows activation leaves the default in
// place, even where the outcome is Completed.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteStatusTest,
    ::testing::Values(StatusCase{"Success", std::nullopt, FetchOutcome::Completed, FetchStatus::Success, "1.2.0"},
                      StatusCase{"Throttled", RemoteFetchScript{FetchOutcome::Failed, FetchStatus::Throttled, 3600},
                                 FetchOutcome::Failed, FetchStatus::Throttled, "default"},
                      StatusCase{"Failure", RemoteFetchScript{FetchOutcome::Failed, FetchStatus::Failure, 0}, FetchOutcome::Failed,
                                 FetchStatus::Failure, "default"},
                      StatusCase{"Cancelled", RemoteFetchScript{FetchOutcome::Cancelled, FetchStatus::Failure, 0},
                                 FetchOutcome::Cancelled, FetchStatus::Failure, "default"},
                      StatusCase{"StillPending", RemoteFetchScript{FetchOutcome::Completed, FetchStatus::Pending, 0},
                                 FetchOutcome::Completed, FetchStatus::Pending, "default"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FileRemoteValuesTest, ThrottlingEndsAtLocalWallTime) {
  // 5400 seconds are one and a half hours, which gives 01:30 on the virtual clock.
  remote->ScriptFetches({{FetchOutcome::Failed, FetchStatus::Throttled, 5400}});
  Fetch();
  // the virtual wall clock starts at 2026-01-01 00:00 UTC; the answer came 0.1 s in
  const Engine::LocalDateTime until = remote->ThrottledUntil();
  // Takes the milliseconds from the result itself, so only the parts down to the second are
  // compared.
  EXPECT_EQ(until, (Engine::LocalDateTime{2026, 1, 1, 1, 30, 0, until.millisecond}));
  // The throttling time counts from the answer, not from the call, so the 0.1 s delay shows up as
  // at least 100 ms.
  EXPECT_GE(until.millisecond, 100);
}

TEST_F(FileRemoteValuesTest, CacheExpiryKeepsRecentValues) {
  EXPECT_EQ(Fetch(), FetchOutcome::Completed);
  Activate();
  // Changes the version and leaves out "retries", so the old and new sets can be told apart by
  // either key.
  dir.Write("remote.json", R"({"config_app_version": "2.0.0"})");
  EXPECT_EQ(Fetch(3600), FetchOutcome::Completed);  // fetched half a second ago: kept
  Activate();
  EXPECT_EQ(remote->Text("config_app_version"), "1.2.0");
  EXPECT_EQ(remote->Text("retries"), "3");  // values that are not text read as their JSON text
  // An expiry of 0 accepts no earlier fetch, however recent, so the file is read again.
  EXPECT_EQ(Fetch(0), FetchOutcome::Completed);
  Activate();
  EXPECT_EQ(remote->Text("config_app_version"), "2.0.0");
  // The new values replace the old set as a whole: a key missing from the new file no longer gives
  // its earlier 3.
  EXPECT_EQ(remote->Text("retries"), "");
}

TEST_F(FileRemoteValuesTest, UnreadableFileFailsTheFetch) {
  ExpectError("Remote values:", 1);
  dir.Write("remote.json", "{not json");
  // The bad file comes back as a failed outcome along with one logged error, and the answer still
  // arrives later, as the helper checks.
  EXPECT_EQ(Fetch(), FetchOutcome::Failed);
  EXPECT_EQ(remote->LastStatus(), FetchStatus::Failure);
}

TEST_F(FileRemoteValuesTest, DependencyCheckAnswersAsScripted) {
  std::optional<std::pair<bool, std::string>> answer;
  remote->ScriptDependencies(false, "UnavailableMissing");
  remote->CheckDependencies([&](bool ok, std::string status) { answer.emplace(ok, status); });
  // Like a fetch, the check never answers inside the call.
  EXPECT_FALSE(answer);
  game->Seconds(0.5);
  EXPECT_EQ(answer, (std::pair<bool, std::string>{false, "UnavailableMissing"}));
}

// The shipped development file lets every version through.
TEST(ShippedRemoteValuesTest, AppVersionIsEmpty) {
  Testing::TestRuntime game;
  // No delay here, so two frames are enough for each step. Declared after the runtime, it is also
  // destroyed before it.
  FileRemoteValues remote(game.Rt(), {std::filesystem::path(ORECREW_SOURCE_ASSETS) / "dev" / "remote.json", 0});
  std::optional<FetchOutcome> outcome;
  remote.Fetch(std::chrono::seconds(0), [&](FetchOutcome o) { outcome = o; });
  game.Frames(2);
  remote.Activate({});
  game.Frames(2);
  EXPECT_EQ(outcome, FetchOutcome::Completed);
  EXPECT_EQ(remote.Text("config_app_version"), "");
  // The development file must load without a single logged error.
  EXPECT_TRUE(game.Errors().empty());
}

}  // namespace
