// The level label: prefix and saved level at its first run, again at every save of the level
// record, and no subscription left once it is gone.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/save/LevelRecords.h"
#include "game/ui/LevelPresenter.h"
#include "tests/game/config/HubTest.h"

namespace {

class LevelPresenterTest : public Testing::HubTest {};

TEST_F(LevelPresenterTest, TheLabelFollowsTheSavedLevel) {
  MakeHubs({}, {{"LevelKey", R"({"level":4,"subLevel":1})"}});
  auto& bus = Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
  const size_t before = bus.SubscriberCount(Const::ObserverKey::LEVEL_CHANGE);
  Engine::Node& node = Rt().MakeNode("Level");
  auto& text = node.Attach<Engine::UiText>();
  auto& level = node.Attach<LevelPresenter>();
  level.prefix = "Level ";
  game->Frames(1);
  EXPECT_EQ(text.Text(), "Level 4");
  saves->LevelSaveData()->Save({5, 1});  // saving announces "LevelChange"
  EXPECT_EQ(text.Text(), "Level 5");
  EXPECT_EQ(bus.SubscriberCount(Const::ObserverKey::LEVEL_CHANGE), before + 1);
  node.Discard();
  game->Frames(1);
  EXPECT_EQ(bus.SubscriberCount(Const::ObserverKey::LEVEL_CHANGE), before);
}

}  // namespace
