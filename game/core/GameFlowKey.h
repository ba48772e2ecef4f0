// The topics of the level loop: outcomes, pause and the next level.
#pragma once

#include <string_view>

namespace Quillfen::GameFlow {

struct GameFlowKey {
  static constexpr std::string_view Win = "Win";
  static constexpr std::string_view Lose = "Lose";
  static constexpr std::string_view Draw = "Draw";
  static constexpr std::string_view QuitGame = "QuitGame";
  static constexpr std::string_view OnPause = "OnPause";
  static constexpr std::string_view OnContinue = "OnContinue";
  static constexpr std::string_view EndGame = "EndGame";
  static constexpr std::string_view NextLevel = "NextLevel";
  static constexpr std::string_view ResetGame = "ResetGame";
};

}  // namespace Quillfen::GameFlow
