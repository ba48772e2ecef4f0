// Test world for the level loop: both hubs over the fixture tables, the cooldown registry, the
// sound controller (fixture clips for the flow's keys), the level timer with its bar and
// number, an optional bare map builder, and a story that interleaves the topics and sounds of
// the trace with the error lines of the log, in the order they happened.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"
#include "game/core/CooldownManager.h"
#include "game/flow/LevelTimer.h"
#include "game/map/GenerateMapController.h"
#include "game/presentation/SoundController.h"
#include "game/ui/PopupUI.h"
#include "tests/game/config/HubTest.h"

namespace Testing {

// "topic X", "sound K" (the frame dropped) and "error T" entries in the order they happened.
class Story {
 public:
  explicit Story(Engine::Runtime& rt) : _rt(rt) { rt.GetTrace().KeepLines(1'000'000); }
  void Sync() {
    const auto& lines = _rt.GetTrace().Lines();
    for (; _seen < lines.size(); ++_seen) {
      std::string line = lines[_seen];
      if (line.rfind("sound ", 0) == 0) line = line.substr(0, line.rfind(" @"));
      if (line.rfind("topic ", 0) == 0 || line.rfind("sound ", 0) == 0) entries.push_back(line);
    }
  }
  void Add(std::string entry) {
    Sync();
    entries.push_back(std::move(entry));
  }
  // The entries so far, from the start or from a mark.
  std::vector<std::string> Since(size_t mark) {
    Sync();
    return {entries.begin() + static_cast<std::ptrdiff_t>(mark), entries.end()};
  }
  size_t Mark() {
    Sync();
    return entries.size();
  }
  // How many entries equal entry.
  int Count(const std::string& entry) {
    Sync();
    int n = 0;
    for (const auto& e : entries) n += e == entry;
    return n;
  }
  std::vector<std::string> entries;

 private:
  Engine::Runtime& _rt;
  size_t _seen = 0;
};

// Log lines from `minimum` up, as "info T", "warning T", "error T".
class StorySink final : public Engine::LogSink {
 public:
  StorySink(Story& story, Engine::LogLevel minimum) : _story(story), _minimum(minimum) {}
  void Write(const Engine::LogLine& line) override {
    if (line.level < _minimum || line.repeatsOfPrevious > 0) return;
    if (line.text.rfind("Save data :", 0) == 0) return;  // the records' own trace
    _story.Add(std::string(Engine::LogLevelName(line.level)) + " " + line.text);
  }

 private:
  Story& _story;
  Engine::LogLevel _minimum;
};

class FlowWorld : public HubTest {
 protected:
  static constexpr const char* kCountdown = "UI Interface/Countdown boss battle-collect_item_hurry_out_of_time_01";
  static constexpr const char* kHorn = "UI Interface/Phat hien Boss-battle_viking_horn_call_far_03";

  struct Options {
    bool map = false;      // a bare map builder (no grid), so the fly-out ends at once
    bool popups = false;   // the shipped popups and the popup manager
    Engine::LogLevel story = Engine::LogLevel::Error;
    Prefs prefs;
  };
  void MakeWorld(bool withMap) {
    Options options;
    options.map = withMap;
    MakeWorld(std::move(options));
  }
  void MakeWorld(Options options) {
    std::filesystem::path root;
    if (options.popups) {
      // the fixture tables and clips, with the shipped popups and their art
      root = FixtureCopy({});
      const std::filesystem::path shipped = ORECREW_SOURCE_ASSETS;
      const auto copy = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
      std::filesystem::copy(FixtureAssets() / "Sound", root / "Sound", copy);
      for (const char* folder : {"Popup", "Sprites", "Materials/UI"}) {
        std::filesystem::create_directories(root / folder);
        std::filesystem::copy(shipped / folder, root / folder, copy);
      }
    }
    MakeHubs(root, std::move(options.prefs));
    story = std::make_unique<Story>(Rt());
    sink = std::make_shared<StorySink>(*story, options.story);
    Rt().GetLog().AddSink(sink);
    Rt().MakeNode("Cooldowns").Attach<Cooldown::CooldownManager>();
    Engine::Node& sound = Rt().MakeNode("Sound");
    sound.Attach<Engine::SoundPlayer>();
    Rt().MakeNode("Effects", &sound).Attach<Engine::SoundPlayer>();
    sound.Attach<SoundController>();
    Engine::Node& bar = Rt().MakeNode("TimerBar");
    barImage = &bar.Attach<Engine::UiImage>();
    Engine::Node& count = Rt().MakeNode("Count", &bar);
    countText = &count.Attach<Engine::UiText>();
    timer = &bar.Attach<UI::LevelTimer>();
    timer->bossCountdownText = countText;
    if (options.map) map = &Rt().MakeNode("Map").Attach<GenerateMapController>();
    if (options.popups) {
      Engine::Node& popups = Rt().MakeNode("PopupManager");
      popups.Attach<Engine::UiSurface>();
      popups.Attach<PopupManager>();
    }
    game->Frames(1);
  }
  void TearDown() override {
    if (sink) Rt().GetLog().RemoveSink(sink);
    HubTest::TearDown();
  }
  // Initialize, stop and start, the way every level start does.
  void StartLevel(float seconds) {
    timer->Initialize(seconds, 0, 0);
    timer->StopTime();
    timer->StartLevelTimer();
  }
  bool NumberShown() const { return countText->GetNode().OnSelf(); }

  std::unique_ptr<Story> story;
  std::shared_ptr<StorySink> sink;
  Engine::UiImage* barImage = nullptr;
  Engine::UiText* countText = nullptr;
  UI::LevelTimer* timer = nullptr;
  GenerateMapController* map = nullptr;
};

}  // namespace Testing
