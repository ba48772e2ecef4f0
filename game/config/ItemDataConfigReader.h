// The weapon item table "Item/DataItem" and the item lookup that applies the weapon-damage
// boss skill once, when an item is first handed out.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/config/DataReader.h"
#include "game/config/ItemData.h"

namespace DataLoader::Runtime {

class ItemDataConfigReader : public DataReader<::ItemRuntime::Data> {
 public:
  // The same object for every lookup of an id; the first lookup copies the entry and adds the
  // weapon-damage skill's bonus to its damage. Nothing for an id the table does not hold.
  std::shared_ptr<const ::ItemRuntime::DataItemElement> GetItemById(std::string_view id);
  // The loaded item asset (nothing when it did not load).
  const ::ItemRuntime::Data* Data() const { return data.get(); }

 private:
  std::map<std::string, std::shared_ptr<const ::ItemRuntime::DataItemElement>, std::less<>> _handedOut;
};

}  // namespace DataLoader::Runtime
