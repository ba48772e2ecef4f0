// Assets: content loaded at run time from the assets folder by path. An asset path carries
// no extension ("Prefabs/Cube/Dirt"); each asset type names the extensions it is stored
// with (assets/README.md). Paths are case-sensitive on every file system; whole folders
// load in natural order of asset name ("x_1_9" before "x_1_10"). A missing path is one error line.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Log;

template <class T>
using Handle = std::shared_ptr<const T>;

// What a loader is handed: the asset path, the file found for it and the file's text.
struct AssetSource {
  std::string path;              // "Prefabs/Cube/Dirt"
  std::filesystem::path file;    // ".../assets/Prefabs/Cube/Dirt.json"
  std::string extension;         // ".json"
  std::string text;
  bool drawingData = true;       // false (a headless run): a loader may leave out what only drawing uses
  std::string Name() const;      // the file stem: "Dirt"
  std::string Label() const;     // "assets/Prefabs/Cube/Dirt.json", for log lines
};

// An asset type T provides:
//   static constexpr std::string_view kKind = "template";
//   static std::span<const std::string_view> Extensions();
//   static std::shared_ptr<T> Load(const AssetSource& source, Log& log);   // nullptr after logging why
template <class T>
concept AssetType = requires(const AssetSource& source, Log& log) {
  { T::kKind } -> std::convertible_to<std::string_view>;
  T::Extensions();
  T::Load(source, log);
};

class Assets {
 public:
  Assets(std::filesystem::path root, Log& log);

  const std::filesystem::path& Root() const { return _root; }
  // Headless runs load assets without the data only drawing reads (assets already loaded stay as they are).
  void SetDrawingData(bool on) { _drawingData = on; }
  // Reads the folder tree again (tests that write assets, tools).
  void Rescan();

  // The file of an asset path with one of the extensions (tried in order), if there is one.
  std::optional<std::filesystem::path> Locate(std::string_view path, std::span<const std::string_view> extensions) const;
  bool Exists(std::string_view path, std::span<const std::string_view> extensions) const {
    return Locate(path, extensions).has_value();
  }
  // Asset paths directly in a folder (or below it), natural order of asset name.
  std::vector<std::string> PathsIn(std::string_view folder, std::span<const std::string_view> extensions,
                                   bool recursive = false) const;

  template <AssetType T>
  Handle<T> Get(std::string_view path);
  template <AssetType T>
  bool Exists(std::string_view path) const {
    return Exists(path, T::Extensions());
  }
  template <AssetType T>
  std::vector<Handle<T>> Folder(std::string_view folder, bool recursive = false);

  // One error line per missing path, however often it is asked for.
  void ReportMissing(std::string_view path, std::string_view kind, std::span<const std::string_view> extensions);
  // The file of an asset path read as it is, or nothing (no error line: the caller reports).
  std::optional<AssetSource> Read(std::string_view path, std::span<const std::string_view> extensions) const;
  // The cache's handle of `asset` when it is the one loaded for its path, else nullptr.
  template <AssetType T>
  Handle<T> Cached(const T& asset, std::string_view path) const;
  // Drops loaded assets so the next Get reads the file again.
  void ClearCache() { _cache.clear(); }

  static bool ValidPath(std::string_view path);

 private:
  struct Entry {
    std::string stem;
    std::string extension;
  };
  std::filesystem::path _root;
  Log& _log;
  bool _drawingData = true;
  std::map<std::string, std::vector<Entry>, std::less<>> _folders;  // "Prefabs/Cube" -> files in it
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> _cache;
};

template <AssetType T>
Handle<T> Assets::Get(std::string_view path) {
  const auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
  if (auto it = _cache.find(key); it != _cache.end()) return std::static_pointer_cast<const T>(it->second);
  auto source = Read(path, T::Extensions());
  if (!source) {
    ReportMissing(path, T::kKind, T::Extensions());
    return nullptr;
  }
  std::shared_ptr<const T> loaded = T::Load(*source, _log);
  _cache[key] = loaded;  // a file that failed to load is reported once, not at every Get
  return loaded;
}

template <AssetType T>
Handle<T> Assets::Cached(const T& asset, std::string_view path) const {
  auto it = _cache.find(std::make_pair(std::type_index(typeid(T)), std::string(path)));
  if (it == _cache.end() || it->second.get() != &asset) return nullptr;
  return std::static_pointer_cast<const T>(it->second);
}

template <AssetType T>
std::vector<Handle<T>> Assets::Folder(std::string_view folder, bool recursive) {
  std::vector<Handle<T>> out;
  for (const auto& path : PathsIn(folder, T::Extensions(), recursive)) {
    if (auto handle = Get<T>(path)) out.push_back(std::move(handle));
  }
  return out;
}

// Plain text data: tables (.tsv), JSON data (.json), text (.txt).
struct TextAsset {
  static constexpr std::string_view kKind = "data";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<TextAsset> Load(const AssetSource& source, Log& log);

  std::string path;
  std::string name;
  std::string extension;
  std::string text;
};

}  // namespace Engine
