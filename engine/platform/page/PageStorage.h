// The page's save folder: a folder of emscripten's file system kept in the browser's
// IndexedDB (IDBFS). It is loaded once before the game starts, so the first frame sees the
// saved records, and written back whenever the preference store persists its changes.
#pragma once

#include <functional>
#include <string>

namespace Engine::Page {

// Mounts the folder on IndexedDB and loads what the browser kept there. `done` runs once,
// after the load: ok, or not ok with the reason (the folder then lasts only as long as the page).
void LoadSaveFolder(const std::string& folder, std::function<void(bool ok, std::string problem)> done);

// Starts writing the folder back to IndexedDB. A request while a write runs is served by one
// more write when it ends; a failure is an error line in the running game's log.
void PersistSaveFolder();

}  // namespace Engine::Page
