// The browser store (browser build only) on node's files, standing in for the page's IndexedDB
// folder: shared cases, the file format, one persist per batch of changes, damaged files.
#ifdef __EMSCRIPTEN__

#include "engine/storage/BrowserPrefStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/engine/storage/PrefStoreSuite.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Runs BrowserPrefStore through the shared suite and through tests of its own that read and write
// its JSON file directly. BrowserBackEnd gives the suite a store that can be destroyed and built
// again on the same path. BrowserPrefStoreTest builds stores with a callback that counts persists,
// which keeps two events apart: a put reaches the file at once, while the callback is expected
// once for a batch of changes, on PersistChanges() or Flush(). Its stores log into one sink, from
// which the tests read errors and messages.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// Reopen() destroys the store and reads the file again, as a reload of the page does.
class BrowserBackEnd final : public PrefStoreBackEnd {
 public:
  BrowserBackEnd(fs::path file, Log& log) : _file(std::move(file)), _log(log) { Reopen(); }
  PrefStore& Store() override { return *_store; }
  void Reopen() override {
    // The old store has to go first. Assigning the new one directly would construct it while the
    // old one was still alive.
    _store.reset();
    _store = std::make_unique<BrowserPrefStore>(_file, _log);
    EXPECT_TRUE(_store->IsOpen());
  }

 private:
  fs::path _file;
  Log& _log;
  std::unique_ptr<BrowserPrefStore> _store;
};

std::unique_ptr<PrefStoreBackEnd> MakeBrowserBackEnd(const fs::path& folder, Log& log) {
  // Nothing here creates the save folder, so the store has to do it before its first write can
  // succeed.
  return std::make_unique<BrowserBackEnd>(folder / "save" / "prefs.json", log);
}

INSTANTIATE_TEST_SUITE_P(Browser, PrefStoreSuite, ::testing::Values(PrefStoreBackEndCase{"Browser", MakeBrowserBackEnd}),
                         BackEndName);

class BrowserPrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log.AddSink(sink); }
  std::unique_ptr<BrowserPrefStore> Open() {
    return std::make_unique<BrowserPrefStore>(file, log, [this] { ++persists; });
  }
  // Counts since the sink was last cleared, not since the previous call.
  int Errors() {
    log.Flush();
    return sink->Count(LogLevel::Error);
  }

  TempFolder folder;
  // Built from folder, so it must stay declared after it.
  fs::path file = folder.Path() / "prefs.json";
  Log log;
  std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
  int persists = 0;
};

TEST_F(BrowserPrefStoreTest, FileIsTheDocumentedJsonWithNoTemporaryLeft) {
  auto store = Open();
  ASSERT_TRUE(store->PutText("b", "2"));
  ASSERT_TRUE(store->PutText("a", "say \"hi\""));
  // The key b was stored first but a comes first in the file, so this pins the key order as well
  // as the escaping.
  EXPECT_EQ(ReadAll(file), R"({"orecrew-prefs":1,"values":{"a":"say \"hi\"","b":"2"}})");
  EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(BrowserPrefStoreTest, ChangesArePersistedOnceABatchAndNeverWithoutChange) {
  auto store = Open();
  EXPECT_FALSE(store->PersistChanges());
  ASSERT_TRUE(store->PutText("gold", "1"));
  ASSERT_TRUE(store->PutText("gold", "2"));
  ASSERT_TRUE(store->Delete("silver"));  // never there: nothing changes
  EXPECT_TRUE(store->HasUnpersistedChanges());
  EXPECT_TRUE(store->PersistChanges());
  // The first call took both puts of gold as one batch, so nothing is left for a second one.
  EXPECT_FALSE(store->PersistChanges());
  EXPECT_EQ(persists, 1);

  ASSERT_TRUE(store->PutText("gold", "2"));  // the same value: nothing to persist
  store->Flush();
  EXPECT_EQ(persists, 1);
  ASSERT_TRUE(store->Delete("gold"));
  store->Flush();
  EXPECT_EQ(persists, 2);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(BrowserPrefStoreTest, DamagedFileIsKeptAsideAndAFreshStoreWorks) {
  // Each text breaks a different rule. All but the first are valid JSON: an array at the top,
  // format number 2 instead of 1, a value that is a number, and no format number.
  const std::string damaged[] = {
      "{\"orecrew-prefs\":1,\"values\":{\"a\":",  // cut short
      "[1,2]",
      R"({"orecrew-prefs":2,"values":{}})",
      R"({"orecrew-prefs":1,"values":{"a":1}})",
      R"({"values":{"a":"1"}})",
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    TempFolder here;
    // Open() uses the current value of file, so a new folder for each text keeps files set aside
    // earlier out of the count below.
    file = here.Path() / "prefs.json";
    WriteAll(file, text);
    sink->Clear();
    auto store = Open();
    EXPECT_EQ(Errors(), 1);
    EXPECT_TRUE(sink->Contains("is damaged"));
    EXPECT_TRUE(store->Keys().empty());
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(here.Path())) aside.push_back(entry.path());
    // A single entry means the damaged file was moved, not copied, and that opening alone does not
    // write a new prefs.json.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(aside[0].filename().string().find("prefs.json.corrupt-"), std::string::npos);
    EXPECT_EQ(ReadAll(aside[0]), text);

    ASSERT_TRUE(store->PutText("fresh", "yes"));
    // The first store is still alive, so the second one can know the value only from the file.
    EXPECT_EQ(Open()->Text("fresh"), "yes");
  }
}

TEST_F(BrowserPrefStoreTest, TextThatIsNotUtf8IsRefusedAndTheOldValueStays) {
  auto store = Open();
  ASSERT_TRUE(store->PutText("name", "Digger"));
  // Clears the pending change, so that the check at the end shows whether a refused put marks the
  // store as changed.
  ASSERT_TRUE(store->PersistChanges());
  // The byte ff never occurs in UTF-8, and c3 opens a two-byte letter whose second byte is absent.
  // One call tests the value, the other the key.
  EXPECT_FALSE(store->PutText("name", "\xff\xfe"));
  EXPECT_FALSE(store->PutText("\xc3", "key cut inside a letter"));
  EXPECT_EQ(Errors(), 2);
  EXPECT_TRUE(sink->Contains("the value of 'name' is not UTF-8 text"));
  EXPECT_EQ(store->Text("name"), "Digger");
  EXPECT_EQ(store->Keys().size(), 1u);
  EXPECT_FALSE(store->HasUnpersistedChanges());
  EXPECT_EQ(Open()->Text("name"), "Digger");
}

TEST_F(BrowserPrefStoreTest, FailedWriteIsAnErrorAndKeepsTheValuesItHad) {
  auto store = Open();
  ASSERT_TRUE(store->PutText("gold", "10"));
  ASSERT_TRUE(store->PersistChanges());
  // a folder where the temporary file goes makes every write fail
  fs::create_directories(fs::path(file.string() + ".tmp") / "blocker");
  // The entry inside that folder keeps it from being empty, so a plain remove cannot clear it out
  // of the way.
  EXPECT_FALSE(store->PutText("gold", "11"));
  EXPECT_FALSE(store->PutText("copper", "1"));
  EXPECT_FALSE(store->Delete("gold"));
  EXPECT_EQ(Errors(), 3);
  EXPECT_TRUE(sink->Contains("prefs: storing 'gold' in"));
  // The values in memory must match the file again after a failed write, for the overwrite, the
  // new key and the delete alike.
  EXPECT_EQ(store->Text("gold"), "10");
  EXPECT_FALSE(store->Has("copper"));
  EXPECT_FALSE(store->PersistChanges());
  EXPECT_EQ(ReadAll(file), R"({"orecrew-prefs":1,"values":{"gold":"10"}})");
}

TEST_F(BrowserPrefStoreTest, AnUnfinishedWriteIsDroppedAndTheWholeFileRead) {
  // A whole main file beside a cut temporary one is what remains when a write stops before the new
  // file takes the old one's place.
  WriteAll(file, R"({"orecrew-prefs":1,"values":{"gold":"10"}})");
  WriteAll(fs::path(file.string() + ".tmp"), R"({"orecrew-prefs":1,"val)");
  auto store = Open();
  EXPECT_EQ(store->Text("gold"), "10");
  EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
  EXPECT_TRUE(sink->Contains("dropped an unfinished write"));
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace Engine

#endif  // __EMSCRIPTEN__
