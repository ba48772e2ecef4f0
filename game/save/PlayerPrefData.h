// One saved record: a typed value kept as compact JSON text under one key of the preference
// store, read again at every GetData (text the record read before is not parsed again). Unreadable text is reported, copied to "<key>.corrupt"
// and replaced by the default in memory; a value that cannot be written fails its save.
#pragma once

#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "game/config/DataReader.h"

namespace DataLoader::Runtime::QuillfenLocalData {

namespace Detail {

// The stored text of the key, or nothing.
std::optional<std::string> StoredText(std::string_view key);
// Logs the unreadable text and keeps it under "<key>.corrupt" (an older copy there stays).
void KeepUnreadable(std::string_view key, std::string_view text, const Engine::Json::Error& error);
// Stores the JSON text under the key and logs "Save data :<text>"; false (logged, the store
// unchanged) when there is no text or the store refused it.
bool Store(std::string_view key, const std::optional<std::string>& text, const Engine::Json::Error& error);

}  // namespace Detail

template <class T>
class PlayerPrefData : public ILoad, public ISave {
 public:
  using Value = T;

  // _data = the stored text read as T, or DefaultData() when the key is absent or unreadable.
  // A concrete record calls it from its constructor.
  void OnLoad(std::string_view /*path*/) override {
    const std::string_view key = KeyData();
    auto text = Detail::StoredText(key);
    if (!text) {
      _data = DefaultData();
      return;
    }
    if (_unreadable && *_unreadable == *text) {  // reported already; the next save replaces it
      _data = DefaultData();
      return;
    }
    if (_read && _read->first == *text) {  // the same text reads as the same value
      _data = _read->second;
      return;
    }
    T parsed{};
    Engine::Json::Error error;
    if (Engine::Json::FromText(*text, parsed, &error)) {
      _data = parsed;
      _read.emplace(std::move(*text), std::move(parsed));
      _unreadable.reset();
      return;
    }
    Detail::KeepUnreadable(key, *text, error);
    _unreadable = std::move(*text);
    _data = DefaultData();
  }

  virtual T DefaultData() = 0;
  virtual std::string_view KeyData() const = 0;

  // _data = dataValue, then its JSON text under KeyData(); false when it could not be stored
  // (the store keeps the previous text, _data keeps the new value).
  virtual bool Save(const T& dataValue) {
    _data = dataValue;
    Engine::Json::Error error;
    auto text = Engine::Json::ToText(_data, &error);
    return Detail::Store(KeyData(), text, error);
  }

  // Reads the store again and returns a fresh copy of the value.
  T GetData() {
    OnLoad({});
    return _data;
  }

 protected:
  T _data{};

 private:
  std::optional<std::string> _unreadable;  // the stored text that failed to read
  std::optional<std::pair<std::string, T>> _read;  // the last text read and its value
};

}  // namespace DataLoader::Runtime::QuillfenLocalData
