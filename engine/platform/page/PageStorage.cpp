// IDBFS mount and sync through EM_JS; the JS side keeps one write running and at most one waiting.
#include "engine/platform/page/PageStorage.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <array>
#include <memory>

#include "engine/core/Log.h"

namespace {

using LoadDone = std::function<void(bool, std::string)>;

// The reason of the last failure, kept on the JS side until asked for.
EM_JS(void, PageTakeStorageProblem, (char* out, int size), {
  stringToUTF8(String(Module.orecrewStorageProblem || "unknown reason"), out, size);
  Module.orecrewStorageProblem = "";
});

EM_JS(void, PageMountSaveFolder, (const char* folder, void* token), {
  var path = UTF8ToString(folder);
  var fail = function(why) {
    Module.orecrewStorageProblem = String(why && why.message ? why.message : why);
    _OrecrewSaveFolderLoaded(token, 0);
  };
  try {
    if (typeof IDBFS === "undefined") {
      fail("the build has no IndexedDB file system");
      return;
    }
    try {
      FS.mkdir(path);
    } catch (e) {
      // already there
    }
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    fail(e);
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) fail(error);
    else _OrecrewSaveFolderLoaded(token, 1);
  });
});

// Module.orecrewSave counts finished writes (done, failed) for tests and the shell.
EM_JS(void, PageSyncSaveFolder, (), {
  var state = Module.orecrewSave || (Module.orecrewSave = {running: false, again: false, done: 0, failed: 0});
  if (state.running) {
    state.again = true;
    return;
  }
  var write = function() {
    state.running = true;
    state.again = false;
    FS.syncfs(false, function(error) {
      if (error) {
        state.failed++;
        Module.orecrewStorageProblem = String(error && error.message ? error.message : error);
        _OrecrewSaveFolderFailed();
      } else {
        state.done++;
      }
      if (state.again) write();
      else state.running = false;
    });
  };
  write();
});

std::string TakeProblem() {
  std::array<char, 512> text{};
  PageTakeStorageProblem(text.data(), static_cast<int>(text.size()));
  return text.data();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void OrecrewSaveFolderLoaded(void* token, int ok) {
  std::unique_ptr<LoadDone> done(static_cast<LoadDone*>(token));
  (*done)(ok != 0, ok != 0 ? std::string() : TakeProblem());
}

EMSCRIPTEN_KEEPALIVE void OrecrewSaveFolderFailed() {
  Engine::CurrentLog().Error(fmt::format("prefs: the browser did not keep the saved data: {}", TakeProblem()));
}

}  // extern "C"

namespace Engine::Page {

void LoadSaveFolder(const std::string& folder, std::function<void(bool ok, std::string problem)> done) {
  PageMountSaveFolder(folder.c_str(), new LoadDone(std::move(done)));
}

void PersistSaveFolder() { PageSyncSaveFolder(); }

}  // namespace Engine::Page
