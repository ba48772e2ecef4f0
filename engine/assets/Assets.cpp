// Asset folder index, lookup, natural folder order and text loading.
#include "engine/assets/Assets.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Engine {

// Only the last extension is cut, so "a.b.json" gives "a.b", the same stem that Rescan stores in
// the index.
std::string AssetSource::Name() const { return file.stem().string(); }

std::string AssetSource::Label() const { return "assets/" + path + extension; }

// The log is held by reference and must outlive this object. Scanning in the body is possible
// because all members, the index and cache included, are constructed by then.
Assets::Assets(std::filesystem::path root, Log& log) : _root(std::move(root)), _log(log) { Rescan(); }

// The cache goes with the index, so the next Get reads the files again; handles already given out
// stay valid because they share ownership. When the root is no folder the index stays empty and
// every lookup finds nothing.
void Assets::Rescan() {
  _folders.clear();
  _cache.clear();
  std::error_code ec;
  if (!std::filesystem::is_directory(_root, ec)) {
    _log.Error(fmt::format("Assets folder not found: {}", _root.string()));
    return;
  }
  // The error_code forms report trouble through ec instead of throwing; an error while advancing
  // ends the walk, and the entries gathered so far stay in the index.
  for (auto it = std::filesystem::recursive_directory_iterator(_root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto relative = std::filesystem::relative(it->path(), _root, ec);
    // generic_string uses '/' on every platform, which is what asset paths use.
    // "Prefabs/Cube/Dirt.json" is stored under "Prefabs/Cube" as "Dirt" and ".json"; a file
    // directly in the root is stored under the empty folder name.
    std::string folder = relative.parent_path().generic_string();
    _folders[folder].push_back({relative.stem().string(), relative.extension().string()});
  }
}

bool Assets::ValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  // Whole parts are compared, so ".." cannot climb out of the root while a name such as "a..b" is
  // still accepted.
  for (auto part : Split(path, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  // A backslash is a separator on Windows only, so allowing it would give one path different
  // meanings on different platforms.
  return path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> Assets::Locate(std::string_view path,
                                                     std::span<const std::string_view> extensions) const {
  if (!ValidPath(path)) return std::nullopt;
  // "Prefabs/Cube/Dirt" splits into folder "Prefabs/Cube" and stem "Dirt"; a path without a slash
  // looks in the empty folder name, the root. The search uses the index and not the disk, so a
  // file added later is found only after Rescan.
  const auto slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
  const std::string_view stem = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto it = _folders.find(folder);
  if (it == _folders.end()) return std::nullopt;
  // Extensions form the outer loop so that the caller's order decides between files with the same
  // stem, not the order in which the disk listed them.
  for (auto extension : extensions) {
    for (const auto& entry : it->second) {
      if (entry.stem == stem && entry.extension == extension)  // exact: case-sensitive everywhere
        return _root / std::filesystem::path(std::string(path) + std::string(extension));
    }
  }
  return std::nullopt;
}

std::vector<std::string> Assets::PathsIn(std::string_view folder, std::span<const std::string_view> extensions,
                                         bool recursive) const {
  // Trailing slashes are dropped because index keys have none: "Prefabs/" and "Prefabs" list the
  // same folder.
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  struct Found {
    std::string name, path;
  };
  std::vector<Found> found;
  for (const auto& [dir, entries] : _folders) {
    const bool direct = dir == prefix;
    // The character after the prefix must be a slash, so "Prefabs/Cube" takes in
    // "Prefabs/Cube/Big" but not "Prefabs/Cubes". The size test comes first and keeps that index
    // inside the string.
    const bool below = recursive && (prefix.empty() || (dir.size() > prefix.size() && dir.compare(0, prefix.size(), prefix) == 0 &&
                                                         dir[prefix.size()] == '/'));
    if (!direct && !below) continue;
    for (const auto& entry : entries) {
      if (std::find(extensions.begin(), extensions.end(), entry.extension) == extensions.end()) continue;
      std::string path = dir.empty() ? entry.stem : dir + "/" + entry.stem;
      // one asset per path even when it exists with two extensions
      if (std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.path == path; })) continue;
      found.push_back({entry.stem, std::move(path)});
    }
  }
  // The asset name decides first, across folders; the full path only orders assets that share a
  // name.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.name != b.name) return NaturalLess(a.name, b.name);
    return NaturalLess(a.path, b.path);
  });
  std::vector<std::string> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(std::move(f.path));
  return out;
}

// The key holds the kind as well as the path, so one path asked for as two kinds gives two lines.
void Assets::ReportMissing(std::string_view path, std::string_view kind, std::span<const std::string_view> extensions) {
  std::string tried;
  for (auto ext : extensions) tried += (tried.empty() ? "" : ", ") + std::string(path) + std::string(ext);
  const std::string why = ValidPath(path) ? "not found" : "not a valid asset path";
  _log.ErrorOnce(fmt::format("asset:{}:{}", kind, path),
                 fmt::format("Asset {} '{}' {} (looked for assets/{})", kind, path, why, tried));
}

// A path that is not in the index returns nothing without a log line; a file that is found but
// does not open logs an error first.
std::optional<AssetSource> Assets::Read(std::string_view path, std::span<const std::string_view> extensions) const {
  auto file = Locate(path, extensions);
  if (!file) return std::nullopt;
  // Binary mode keeps the bytes as they are on disk, which sound files need and which keeps line
  // ends unconverted.
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    _log.Error(fmt::format("Asset '{}' could not be read: {}", path, file->string()));
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts nothing and leaves the text empty; it still counts as read.
  text << in.rdbuf();
  AssetSource source;
  source.path = std::string(path);
  source.file = *file;
  source.extension = file->extension().string();
  source.text = std::move(text).str();
  source.drawingData = _drawingData;
  return source;
}

std::span<const std::string_view> TextAsset::Extensions() {
  // Static, because the returned span only points at the array. The order is also the lookup
  // order: with "Costs.tsv" and "Costs.json" side by side, the .tsv is loaded.
  static constexpr std::string_view extensions[] = {".tsv", ".json", ".txt"};
  return extensions;
}

std::shared_ptr<TextAsset> TextAsset::Load(const AssetSource& source, Log&) {
  auto asset = std::make_shared<TextAsset>();
  asset->path = source.path;
  asset->name = source.Name();
  asset->extension = source.extension;
  asset->text = source.text;
  return asset;
}

}  // namespace Engine
