// The game-scene pictures the screenshot tests take: the first map at rest, the same map
// after the strikers' first breaks, a small two-layer map whose stack is falling, a crew of
// six miners mid-swing at their columns, the gameplay screen while the autoplay bot plays,
// and the win popup over it; and where blocks, labels, miners and interface elements should
// show in a frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DrawnGame.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"
#include "engine/ui/WorldText.h"

class PowerUpPresenter;

namespace DrawTesting {

enum class Shot { MapAtRest, FirstBreaks, StackFalling, CrewMining, BotPlay, WinPopup };
std::string ShotName(Shot shot);
// Who digs in the shot's game.
DrawnGame::Diggers DiggersOf(Shot shot);

// A block of the two-layer map on its way down to its new resting height.
struct FallingBlock {
  Engine::Ref<Engine::Node> block;
  float fromHeight = 0;  // world y it stood at
  float toHeight = 0;    // world y it lands at
};

// Runs the game (made with DiggersOf(shot), no frame run yet) to the shot; the falling block
// is set for StackFalling when one falls. False (with the reason) when the scene did not get there.
bool RunToShot(DrawnGame& game, Shot shot, std::optional<FallingBlock>& falling, std::string& why);

// A block's flat top as its mesh and material make it: its height and half width in the
// node's space, and its mean unlit colour (the material's "_Color" times the vertex colours
// times the "_MainTex" texels the face's texture coordinates reach, with what stands on the
// face, by area). The block's current look counts, so cracked looks too.
struct TopFace {
  float height = 0;
  float halfWidth = 0.5f;
  Engine::Color colour;
};
std::optional<TopFace> TopFaceOf(const Engine::Node& node);
// Where a grid over the middle of that face shows in a captured frame.
std::vector<Engine::Vec2> TopFacePixels(DrawnGame& game, const Engine::Node& node, const TopFace& face);
// Where one block's top face shows and in which colour.
struct BlockSample {
  std::string name;
  std::vector<Engine::Vec2> pixels;
  Engine::Color colour;
};
// The top block of every standing stack whose top face is wholly in the frame (blocks whose
// mesh has no flat top are left out).
std::vector<BlockSample> TopBlockSamples(DrawnGame& game);

// Where a label floating in the world shows in a captured frame (about its text's height, twice its size wide).
std::optional<PixelBox> LabelBox(DrawnGame& game, const Engine::WorldText& label);
// The boxes of the money labels showing above pickups ("$N", mostly opaque) in a captured frame.
std::vector<PixelBox> MoneyLabelBoxes(DrawnGame& game);
// Where an interface element (a node with a UiBox) shows in a captured frame.
std::optional<PixelBox> ElementBox(DrawnGame& game, const Engine::Node& element);
// The money counter of the interface.
std::optional<PixelBox> MoneyCounterBox(DrawnGame& game);
// The same moment drawn again with these texts blanked (and given back afterwards): where a
// label draws text the two frames differ.
FrameImage CaptureWithoutTexts(DrawnGame& game, const std::vector<Engine::UiText*>& texts,
                               const std::vector<Engine::WorldText*>& labels = {});
// That, for the money counter and the money labels.
FrameImage CaptureWithoutMoneyText(DrawnGame& game);

// The crew shot's miners: levels 1 to 6, saved before the first frame.
constexpr int kCrewSize = 6;
// Mid-swing: the pickaxe is up or on its way down, before the strike lands.
constexpr float kSwingFrom = 0.25f, kSwingTo = 0.6f;  // of the attack clip's length
// Where a miner standing on the ground shows in a captured frame (its feet to its label's top).
std::optional<PixelBox> MinerBox(DrawnGame& game, const Engine::Node& miner);
// The same moment drawn again without these nodes and everything below them (moved for that
// frame to a layer the cameras leave out, nothing switched off).
FrameImage CaptureWithout(DrawnGame& game, const std::vector<Engine::Node*>& nodes);
// The same for interface elements, which draw whatever their layer: switched off for that
// frame (they must not act on being switched off and on).
FrameImage CaptureWithoutElements(DrawnGame& game, const std::vector<Engine::Node*>& elements);

// The bot-play shots: the autoplay bot plays level 1 from an empty store for this long of
// game time (the grid has flown in, the bot has bought and merged, the timer bar has moved).
constexpr double kBotPlaySeconds = 25;
// Error lines the game writes in ordinary play with the bot: a miner picked up or merged onto
// while it has no block to strike (waiting in the spawn zone, or between blocks).
const std::vector<std::string>& BotPlayLines();
// The three upgrade buttons of the miner panel, in the panel's order.
std::vector<PowerUpPresenter*> UpgradeButtons(DrawnGame& game);

// The level timer's bar as it should draw: the box its fill image spans, the share that is
// filled, and the fill's colour.
struct TimerFill {
  PixelBox box;
  float fill = 0;
  Engine::Color colour;
};
std::optional<TimerFill> TimerFillOf(DrawnGame& game);
// The share of the level's time that has run out, by the running countdown.
std::optional<float> ElapsedShareOfLevel(DrawnGame& game);

// The win popup's two level numbers (the next level, the one just played), once shown.
std::vector<Engine::UiText*> WinPopupNumbers(DrawnGame& game);

}  // namespace DrawTesting
