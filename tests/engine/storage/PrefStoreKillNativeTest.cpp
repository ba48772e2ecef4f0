// A writer process killed mid-put: reopened, every key holds one whole, checksummed value.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/SqlitePrefStore.h"
#include "tests/engine/storage/PrefStoreSuite.h"

namespace Engine {
namespace {

constexpr int kKeys = 200;
constexpr size_t kMinPayload = 100, kMaxPayload = 3000;

uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

std::string Checksum(std::string_view payload) { return fmt::format("{:016x}", Fnv1a(payload)); }

// Length and letters change with the pass, so an overwrite never writes the same bytes again.
std::string ValueFor(uint64_t pass, int key) {
  const uint64_t mix = Fnv1a(fmt::format("{}/{}", pass, key));
  std::string payload(kMinPayload + mix % (kMaxPayload - kMinPayload + 1), ' ');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + (mix + i * 7) % 26);
  return payload + "|" + Checksum(payload);
}

bool IsWhole(std::string_view value) {
  const size_t bar = value.rfind('|');
  if (bar == std::string_view::npos || bar < kMinPayload || bar > kMaxPayload) return false;
  return value.substr(bar + 1) == Checksum(value.substr(0, bar));
}

// The child: writes every key once, tells the parent through the pipe, then keeps overwriting
// until it is killed. It never returns into the test runner.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int markerPipe, pid_t parent) {
  try {
    Log log;
    SqlitePrefStore store(file, log);
    if (!store.IsOpen()) _exit(2);
    for (uint64_t pass = 0;; ++pass) {
      for (int key = 0; key < kKeys; ++key) {
        if (!store.PutText(fmt::format("k{}", key), ValueFor(pass, key))) _exit(3);
      }
      if (pass == 0) {
        const char marker = 'm';
        if (write(markerPipe, &marker, 1) != 1) _exit(4);
        close(markerPipe);
      }
      if (getppid() != parent) _exit(5);  // the test runner is gone: stop instead of writing forever
    }
  } catch (...) {
    _exit(6);
  }
}

TEST(PrefStoreKill, EveryValueIsWholeAfterTheWriterIsKilled) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.sqlite3";
  std::mt19937 random(std::random_device{}());
  // each run reopens the file the previous writer was killed on
  for (int run = 0; run < 3; ++run) {
    const int delayMs = std::uniform_int_distribution<int>(run * 8, run * 8 + 7)(random);
    SCOPED_TRACE(fmt::format("run {}: killed {} ms after the first full pass", run, delayMs));

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(file, fds[1], parent);
    }
    close(fds[1]);
    char marker = 0;
    ssize_t got = 0;
    do {
      got = read(fds[0], &marker, 1);
    } while (got < 0 && errno == EINTR);
    close(fds[0]);
    if (got == 1) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the writer stopped before its first full pass (exit code "
                      << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;

    Log log;
    auto sink = std::make_shared<CaptureSink>();
    log.AddSink(sink);
    SqlitePrefStore store(file, log);
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(sink->Count(LogLevel::Error), 0) << (sink->lines.empty() ? "" : sink->lines.back().text);
    EXPECT_EQ(store.Keys().size(), static_cast<size_t>(kKeys));
    for (int key = 0; key < kKeys; ++key) {
      const auto value = store.Text(fmt::format("k{}", key));
      ASSERT_TRUE(value.has_value()) << "k" << key << " is missing";
      EXPECT_TRUE(IsWhole(*value)) << "k" << key << " holds a torn value of " << value->size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace Engine
