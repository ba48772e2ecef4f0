// The hole levels are JSON text in the preference store, read at start-up.
#include "game/config/DataHoleInGame.h"

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/runtime/Runtime.h"

namespace DataLoader::Runtime::Level {

void DataHoleInGame::OnLoad(std::string_view /*path*/) {
  // The defaults go in first, so with no runtime or no stored text the reader holds levelSize 1
  // and levelPower 1, not levels from an earlier load.
  _data = HoleInGame{};
  Engine::Runtime* rt = Engine::CurrentRuntime();
  if (!rt) return;
  auto text = rt->GetPrefs().Text(KEY_DATA);
  if (!text) return;
  Engine::Json::Error error;
  // Parsing fills a separate object, so text that fails halfway cannot leave _data partly changed.
  HoleInGame read;
  if (Engine::Json::FromText(*text, read, &error)) {
    _data = read;
    return;
  }
  rt->GetLog().Error(fmt::format("Saved \"{}\" is unreadable ({}): using levelSize 1, levelPower 1", KEY_DATA, error.Text()));
}

bool DataHoleInGame::Save(const HoleInGame& dataValue) {
  // Memory changes before the store does, so GetData gives the new levels even after a false
  // return.
  _data = dataValue;
  Engine::Runtime* rt = Engine::CurrentRuntime();
  auto text = Engine::Json::ToText(_data);
  if (!rt || !text || !rt->GetPrefs().PutText(KEY_DATA, *text)) {
    Engine::CurrentLog().Error(fmt::format("Save of \"{}\" failed: the store kept its previous text", KEY_DATA));
    return false;
  }
  return true;
}

}  // namespace DataLoader::Runtime::Level
