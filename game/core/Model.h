// Scene names and a few loose topics.
#pragma once

#include <string_view>

namespace Const {

struct Model {
  static constexpr std::string_view SCENE_LOADING = "Loading";
  static constexpr std::string_view SCENE_PROTOTYPE = "Prototype";
  static constexpr std::string_view UI_SCENE = "TestScene";
  static constexpr std::string_view BREAK_STONE = "BreakStone";
  static constexpr std::string_view DROP_ITEM = "DropItem";
  static constexpr std::string_view FIGHTBOSS = "FightBoss";
};

}  // namespace Const
