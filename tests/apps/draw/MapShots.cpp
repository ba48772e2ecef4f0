// The shots: the sandbox scene as it plays, or with its director removed and a small map of
// our own; the game scene with a saved crew, or played by the autoplay bot.
#include "MapShots.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "apps/bot/AutoplayBot.h"
#include "apps/sandbox/MapSandbox.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshView.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiText.h"
#include "engine/ui/WorldText.h"
#include "engine/view/ViewCamera.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/HeroManager.h"
#include "game/config/LevelData.h"
#include "game/core/CooldownSystem.h"
#include "game/economy/MoneyPresenter.h"
#include "game/economy/PowerUpPresenter.h"
#include "game/flow/LevelTimerPresenter.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetObject.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/ui/MinePopup.h"
#include "game/ui/PopupUI.h"

namespace DrawTesting {

namespace {

// Returns false so that a failing step can store its reason and leave in a single return
// statement.
bool Fail(std::string& why, std::string reason) {
  why = std::move(reason);
  return false;
}

// The texel at a texture coordinate, repeating, v = 0 the bottom row (as the drawing samples it).
Engine::Color Texel(const FrameImage& texture, Engine::Vec2 uv) {
  // Keeps only the fractional part, also below zero: 1.25 becomes 0.25 and -0.25 becomes 0.75,
  // which is how a repeating texture reads.
  const auto wrap = [](float t) { return t - std::floor(t); };
  const int x = std::min(texture.width - 1, static_cast<int>(wrap(uv.x) * static_cast<float>(texture.width)));
  // Image rows count from the top, so v is flipped. With 4 rows, v = 0 gives 4, one past the end,
  // and the min brings it back to row 3; v = 0.9 gives row 0.
  const int y = std::min(texture.height - 1, static_cast<int>((1 - wrap(uv.y)) * static_cast<float>(texture.height)));
  const Rgb c = PixelAt(texture, x, y);
  return {static_cast<float>(c.r) / 255, static_cast<float>(c.g) / 255, static_cast<float>(c.b) / 255, 1};
}

// Two rows of three stacks: dirt under rock.
DataLoader::Runtime::Level::MapData TwoLayerMap() {
  DataLoader::Runtime::Level::MapData map;
  map.name = "Draw_1_1";
  // Rows 2 to 9 stay empty but are still added to the map, so that the rock keeps row indices 10
  // and 11.
  std::vector<std::vector<std::string>> rows(12);
  rows[0] = rows[1] = {"Dirt", "Dirt", "Dirt"};
  rows[10] = rows[11] = {"Rock", "Rock", "Rock"};
  for (auto& cells : rows) map.map.push_back(DataLoader::Runtime::RowData{std::move(cells), 0});
  return map;
}

// Replaces the saved map with the two-layer one, breaks the bottom block of one stack and stops
// while the block above is in the air. The falling block is filled in only on success.
bool RunToFallingStack(DrawnGame& game, std::optional<FallingBlock>& falling, std::string& why) {
  // the director goes at the first frame's flush, after it built the saved map: clear that map
  if (auto* director = game.Rt().FindFirst<Sandbox::MapSandbox>()) director->Remove();
  game.Game().Frames(2);
  auto* builder = GenerateMapController::Instance();
  if (!builder) return Fail(why, "no map builder in the game scene");
  // The old map is reset before the new one is generated, with a frame run in between.
  builder->ResetMapData();
  builder->ResetCountSubLevelData();
  game.Game().Frames(1);
  builder->GenerateGirdMap(TwoLayerMap(), builder->startPoint);
  builder->GenerateGirdBackground();
  Sandbox::MapSandbox::StandGridAtRest(*builder);
  game.Game().Frames(2);  // blocks start, rows sort front first
  // The size check covers the read of index 1 just below.
  if (builder->rowTargets.empty() || builder->rowTargets.front().second.size() < 2)
    return Fail(why, "the two-layer map did not build its front row");
  // the front row's second stack: its dirt breaks and the rock above falls
  TargetObject* stack = builder->rowTargets.front().second[1].Get();
  // Index 0 is the bottom block and index 1 the one resting on it; both must exist before the
  // stack is hit.
  if (!stack || stack->TargetInChild().size() != 2 || !stack->TargetInChild()[0] || !stack->TargetInChild()[1])
    return Fail(why, "the stack has not two blocks");
  auto* bottom = stack->TargetInChild()[0].Get();
  Engine::Node& top = stack->TargetInChild()[1]->GetNode();
  // Read before the first hit, so the drop is measured from the height at rest.
  const float from = top.Position().y;
  // Stops at the hit that breaks the block. The cap of 50 keeps a block that never breaks from
  // looping forever; that case ends in the failure at the bottom.
  for (int hit = 0; hit < 50 && bottom->CanTakeDamage(); ++hit) stack->TakeDamage(1000, false);
  for (int frame = 0; frame < 30; ++frame) {
    game.Game().Frames(1);
    const float y = top.Position().y;
    // Accepts only a frame well inside the fall, more than 0.3 from both ends. Were DISTANCE 1 and
    // the start 2, y would have to lie between 1.3 and 1.7. A DISTANCE of 0.6 or less would leave
    // no such height.
    if (y < from - 0.3f && y > from - TargetObject::DISTANCE + 0.3f) {
      falling = FallingBlock{Engine::Ref<Engine::Node>(&top), from, from - TargetObject::DISTANCE};
      return true;
    }
  }
  return Fail(why, "the rock did not fall when the dirt under it broke");
}

// The crew's records before the first frame: the crew manager makes the miners when the
// sandbox has built the map.
bool SaveCrew(std::string& why) {
  // Goes through the game's own save hub, so the crew is read back the way a player's progress
  // would be.
  auto* records = Controller::GameDataLoader::Instance();
  if (!records || !records->MinerInformationLocalData()) return Fail(why, "no saved-progress hub in the game scene");
  DataLoader::Runtime::LocalData::MinerInformations crew;
  // One miner for each level from 1 to kCrewSize, named after the level: ShotMiner1 is level 1.
  for (int level = 1; level <= kCrewSize; ++level)
    crew.minersActive.push_back({"ShotMiner" + std::to_string(level), level, std::nullopt});
  if (!records->MinerInformationLocalData()->Save(crew)) return Fail(why, "the crew's record was not saved");
  return true;
}

// Asks both the miner's state and its model's animation, since the state can already be Attack
// while the motion is still blending in from the previous one.
bool MidSwing(const CharaterStateManager& miner) {
  if (miner.CurrentTypeState() != ObjectState::Attack) return false;
  const Engine::Node* model = miner.GetNode().FindChild("Model");
  const auto* player = model ? model->Get<Engine::MotionPlayer>() : nullptr;
  const Engine::MotionClip* clip = player ? player->CurrentClip() : nullptr;
  // The clip is null when the model or its player is missing too, so the player is dereferenced
  // only once it is known to exist. A blend weight below 1 means the pose is still mixed with
  // another.
  if (!clip || player->CurrentState() != "Attack" || player->BlendWeight() < 1) return false;
  // Time in the state as a share of the clip, so the swing window does not depend on the clip's
  // length: 0.3 s into a 0.6 s clip is 0.5.
  const float at = player->StateTime() / player->ClipLength(clip->name);
  return at >= kSwingFrom && at < kSwingTo;
}

// Must be called before the game has run a frame, because the crew is saved here for the manager
// to find. It then steps frame by frame until one frame has the entire crew in the swing window.
bool RunToCrewMidSwing(DrawnGame& game, std::string& why) {
  if (!SaveCrew(why)) return false;
  auto* crew = game.Rt().FindFirst<HeroManager>();
  if (!crew) return Fail(why, "no crew manager in the game scene");
  // 3600 frames, a minute at 60 frames a second.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    game.Game().Frames(1);
    const auto miners = crew->ActiveMiners();
    // The count is compared first because all_of is true for an empty list, which would otherwise
    // accept a frame with no miners.
    if (static_cast<int>(miners.size()) == kCrewSize &&
        std::all_of(miners.begin(), miners.end(), [](const CharaterStateManager* m) { return MidSwing(*m); }))
      return true;
  }
  return Fail(why, fmt::format("the {} miners were never all mid-swing in a minute", kCrewSize));
}

// Lets the bot play for a fixed time, then checks that it has a level in its report and that the
// level's countdown is running, so a stalled game fails here and not in the picture.
bool RunToBotPlay(DrawnGame& game, std::string& why) {
  game.Rt().MakeNode("Bot").Attach<Bot::AutoplayBot>();  // joins before the first frame, as a bot run does
  game.Game().Frames(static_cast<int>(std::lround(kBotPlaySeconds * 60)));
  auto* bot = game.Rt().FindFirst<Bot::AutoplayBot>();
  if (!bot || bot->report.levels.empty()) return Fail(why, "the bot is not playing");
  // Tests whether a share exists, not its size: a share of 0 still passes.
  if (!ElapsedShareOfLevel(game)) return Fail(why, "the level timer is not running");
  return true;
}

// Builds on the bot's run, so the popup opens over a game in progress. It returns only after the
// popup reports that its show animations have ended.
bool RunToWinPopup(DrawnGame& game, std::string& why) {
  if (!RunToBotPlay(game, why)) return false;
  // the bot leaves the game to the popup
  if (auto* bot = game.Rt().FindFirst<Bot::AutoplayBot>()) bot->GetNode().Discard();
  auto* popups = UI::Presenter::Base::PopupUI::Instance();
  if (!popups) return Fail(why, "no popup manager in the game scene");
  // The flag is shared with the callback, which may still be held by the popup after this function
  // has given up waiting and returned; a reference to a local would then dangle.
  auto shown = std::make_shared<bool>(false);
  if (!popups->ShowPopup<UI::Popup::MinePopup>({}, true, "", [shown] { *shown = true; }))
    return Fail(why, "the win popup did not show");
  // At most 180 frames, 3 s at 60 frames a second; the loop ends early once the callback has
  // fired.
  for (int frame = 0; frame < 3 * 60 && !*shown; ++frame) game.Game().Frames(1);
  if (!*shown) return Fail(why, "the win popup's show animations did not end in 3 s");
  return true;
}

}  // namespace

std::string ShotName(Shot shot) {
  switch (shot) {
    case Shot::MapAtRest: return "map_at_rest";
    case Shot::FirstBreaks: return "first_breaks";
    case Shot::StackFalling: return "stack_falling";
    case Shot::CrewMining: return "crew_mining";
    case Shot::BotPlay: return "bot_play";
    case Shot::WinPopup: return "win_popup";
  }
  // Reached only by a value outside the cases above. With no default in the switch, compilers that
  // warn about unhandled enumerators will point at a shot added without a name.
  return "?";
}

// Must agree with what RunToShot does for the shot: crew mining looks for the crew manager, and
// the win popup starts with the bot's run, so it needs the crew as well.
DrawnGame::Diggers DiggersOf(Shot shot) {
  const bool crew = shot == Shot::CrewMining || shot == Shot::BotPlay || shot == Shot::WinPopup;
  return crew ? DrawnGame::Diggers::Crew : DrawnGame::Diggers::Strikers;
}

bool RunToShot(DrawnGame& game, Shot shot, std::optional<FallingBlock>& falling, std::string& why) {
  // Cleared for every shot, so a value left from an earlier call can't be taken for this one's;
  // only the falling stack sets it again.
  falling.reset();
  if (!game.Ready()) return Fail(why, game.Why());
  switch (shot) {
    case Shot::MapAtRest:
      game.Game().Seconds(1);
      return true;
    case Shot::FirstBreaks:
      game.Game().Seconds(4);
      return true;
    case Shot::StackFalling:
      return RunToFallingStack(game, falling, why);
    case Shot::CrewMining:
      return RunToCrewMidSwing(game, why);
    case Shot::BotPlay:
      return RunToBotPlay(game, why);
    case Shot::WinPopup:
      return RunToWinPopup(game, why);
  }
  return false;
}

// Works out from mesh, vertex colours, texture and tint what unlit colour a block's top should
// have, and at what height. Gives nothing when there is no mesh, when the texture can't be read or
// when no triangle faces up.
std::optional<TopFace> TopFaceOf(const Engine::Node& node) {
  const auto* view = node.Get<Engine::MeshView>();
  const Engine::Mesh* mesh = view ? view->GetMesh() : nullptr;
  if (!mesh || mesh->TriangleCount() == 0) return std::nullopt;
  const Engine::Material* material = view->MaterialAt(0);
  // White is the neutral tint: multiplying by it leaves the colour unchanged.
  const Engine::Color tint = material ? material->GetColor("_Color") : Engine::Color::White();
  std::optional<FrameImage> texture;
  if (material && !material->Texture("_MainTex").empty()) {
    texture = ReadPng(std::filesystem::path(ORECREW_SOURCE_ASSETS) / (std::string(material->Texture("_MainTex")) + ".png"));
    // An unreadable texture ends the measurement; going on would give a colour that ignores the
    // texture.
    if (!texture) return std::nullopt;
  }
  // the triangles facing up, each with its height, area and mean unlit colour
  struct Up {
    float height;
    float area;
    Engine::Color colour;
  };
  std::vector<Up> ups;
  // With i + j below 6 this makes 6 + 5 + 4 + 3 + 2 + 1 = 21 samples for a triangle.
  constexpr int kSteps = 6;  // samples on a barycentric grid per triangle
  for (int t = 0; t < mesh->TriangleCount(); ++t) {
    const uint32_t corner[3] = {mesh->indices[static_cast<size_t>(t) * 3], mesh->indices[static_cast<size_t>(t) * 3 + 1],
                                mesh->indices[static_cast<size_t>(t) * 3 + 2]};
    const Engine::Vec3 a = mesh->positions[corner[0]], b = mesh->positions[corner[1]], c = mesh->positions[corner[2]];
    // The cross product is twice as long as the triangle's area, and its y divided by that length
    // is the cosine of the tilt. The test below thus keeps triangles within about 18 degrees of
    // level and drops those facing down, whose y is negative. Triangles with no area are skipped.
    const Engine::Vec3 n = Engine::Cross(b - a, c - a);
    const float area = Engine::Length(n) / 2;
    if (area <= 0 || n.y < 0.95f * 2 * area) continue;
    double sum[3] = {0, 0, 0};
    int samples = 0;
    for (int i = 0; i < kSteps; ++i)
      for (int j = 0; i + j < kSteps; ++j, ++samples) {
        // The added third keeps samples off the edges. The first has u = v = 0.056 and a first
        // weight of 0.889; at i = 5, j = 0 the weights are 0.056, 0.889 and 0.056. The three
        // always add up to 1.
        const float u = (static_cast<float>(i) + 1.0f / 3) / kSteps, v = (static_cast<float>(j) + 1.0f / 3) / kSteps;
        const float w[3] = {1 - u - v, u, v};
        Engine::Color colour{1, 1, 1, 1};
        if (!mesh->colors.empty()) {
          colour = {0, 0, 0, 1};
          for (int k = 0; k < 3; ++k) {
            const Engine::Color& vc = mesh->colors[corner[k]];
            colour = {colour.r + w[k] * vc.r, colour.g + w[k] * vc.g, colour.b + w[k] * vc.b, 1};
          }
        }
        if (texture && !mesh->uvs.empty()) {
          Engine::Vec2 uv;
          // Coordinates are blended first and wrapped only in Texel, so a triangle whose texture
          // repeats across it is sampled in the right places.
          for (int k = 0; k < 3; ++k) uv = uv + mesh->uvs[corner[k]] * w[k];
          const Engine::Color texel = Texel(*texture, uv);
          colour = {colour.r * texel.r, colour.g * texel.g, colour.b * texel.b, 1};
        }
        sum[0] += colour.r;
        sum[1] += colour.g;
        sum[2] += colour.b;
      }
    // The tint is the same for all samples, so it can be applied once to the mean.
    const auto mean = [&](int k, float by) { return static_cast<float>(sum[k] / samples) * by; };
    // A slightly tilted triangle is filed under its lowest corner.
    ups.push_back({std::min({a.y, b.y, c.y}), area, {mean(0, tint.r), mean(1, tint.g), mean(2, tint.b), 1}});
  }
  if (ups.empty()) return std::nullopt;
  // the top proper is the height with the most upward area; what stands on it is seen with it
  std::map<int, float> areaByHeight;
  // Whole hundredths as keys gather triangles whose heights differ only by rounding: 0.4999 and
  // 0.5001 both count towards 50.
  for (const auto& up : ups) areaByHeight[static_cast<int>(std::lround(up.height * 100))] += up.area;
  // On equal areas the first entry wins, which is the lower height because the map is sorted by
  // key.
  const auto plane = std::max_element(areaByHeight.begin(), areaByHeight.end(),
                                      [](const auto& x, const auto& y) { return x.second < y.second; });
  TopFace face;
  face.height = static_cast<float>(plane->first) / 100;
  double sum[3] = {0, 0, 0}, weight = 0;
  for (const auto& up : ups) {
    // Rounding to hundredths can lift the height by up to 0.005, so the slack is a little larger:
    // a top at 0.496 is filed as 0.50 and still passes the limit of 0.494. Lower ledges are left
    // out, higher parts stay in.
    if (up.height < face.height - 0.006f) continue;
    sum[0] += up.area * up.colour.r;
    sum[1] += up.area * up.colour.g;
    sum[2] += up.area * up.colour.b;
    weight += up.area;
  }
  // An average weighted by area. The weight can't be zero, since the triangles that made the
  // chosen height pass the test above and each has some area.
  face.colour = {static_cast<float>(sum[0] / weight), static_cast<float>(sum[1] / weight), static_cast<float>(sum[2] / weight), 1};
  // Half of the shorter side, so a square of this size around the centre fits within the mesh's
  // bounds in both directions.
  face.halfWidth = std::min(mesh->bounds.Size().x, mesh->bounds.Size().z) / 2;
  return face;
}

std::vector<Engine::Vec2> TopFacePixels(DrawnGame& game, const Engine::Node& node, const TopFace& face) {
  // a grid over the middle of the face (the rim may be bevelled), in the node's space
  constexpr int kGrid = 7;
  // Only the inner 70 percent is sampled, which keeps the points off the rim.
  const float reach = face.halfWidth * 0.7f;
  const Engine::Vec3 scale = node.LossyScale();
  std::vector<Engine::Vec2> pixels;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      const float x = -reach + 2 * reach * static_cast<float>(i) / (kGrid - 1);
      const float z = -reach + 2 * reach * static_cast<float>(j) / (kGrid - 1);
      // The offset is scaled but not rotated, so it fits a node whose axes line up with the
      // world's.
      const Engine::Vec3 local{x * scale.x, face.height * scale.y, z * scale.z};
      // Points without a pixel are dropped, so the result can hold fewer than 49 points, or none.
      if (auto pixel = game.PixelOf(node.Position() + local)) pixels.push_back(*pixel);
    }
  return pixels;
}

// Pairs the pixels of each stack's top block with the colour computed for it, so a captured frame
// can be compared with what the mesh and texture call for. Stacks that are gone, have no blocks
// left or reach outside the frame are skipped.
std::vector<BlockSample> TopBlockSamples(DrawnGame& game) {
  std::vector<BlockSample> samples;
  auto* builder = GenerateMapController::Instance();
  if (!builder) return samples;
  for (const auto& target : builder->girdMap) {
    const auto* stack = target ? target->Get<TargetObject>() : nullptr;
    if (!stack || !target->OnInTree()) continue;
    const Engine::Node* top = nullptr;
    // Blocks are listed from the bottom up, so the last one still in the tree is the visible top.
    for (const auto& block : stack->TargetInChild())
      if (block && block->GetNode().OnInTree()) top = &block->GetNode();
    if (!top) continue;
    const auto face = TopFaceOf(*top);
    if (!face) continue;
    const auto pixels = TopFacePixels(game, *top, *face);
    // The empty check is needed because all_of is true for an empty list. One point outside the
    // frame is enough to leave the block out.
    const bool inFrame = !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [](const Engine::Vec2& p) {
      return p.x >= 0 && p.y >= 0 && p.x < DrawnGame::kSize.x && p.y < DrawnGame::kSize.y;
    });
    if (inFrame) samples.push_back({top->Name(), pixels, face->colour});
  }
  return samples;
}

namespace {

// Picks labels by their text, a dollar sign followed by something, and leaves out those faded
// below 0.4 alpha. The length is tested before the first character is read.
std::vector<Engine::WorldText*> MoneyLabels(DrawnGame& game) {
  std::vector<Engine::WorldText*> labels, money;
  game.Rt().FindAll(labels);
  for (auto* label : labels)
    if (label->color.a >= 0.4f && label->PlainText().size() >= 2 && label->PlainText().front() == '$') money.push_back(label);
  return money;
}

Engine::UiText* MoneyCounter(DrawnGame& game) {
  auto* presenter = game.Rt().FindFirst<MoneyPresenter>();
  return presenter ? presenter->txtMoney.Get() : nullptr;
}

}  // namespace

// Finds how large the label is on screen by projecting a second point, label.size away along x. If
// the points are 30 pixels apart the box is 60 wide and 30 high; a distant label gets at least 16
// by 8.
std::optional<PixelBox> LabelBox(DrawnGame& game, const Engine::WorldText& label) {
  const Engine::Vec3 at = label.GetNode().Position();
  const auto centre = game.PixelOf(at);
  const auto side = game.PixelOf(at + Engine::Vec3{label.size, 0, 0});
  if (!centre || !side) return std::nullopt;
  const int half = std::max(8, static_cast<int>(std::abs(side->x - centre->x)));
  return PixelBox{static_cast<int>(centre->x) - half, static_cast<int>(centre->y) - half / 2,
                  static_cast<int>(centre->x) + half, static_cast<int>(centre->y) + half / 2};
}

std::vector<PixelBox> MoneyLabelBoxes(DrawnGame& game) {
  std::vector<PixelBox> boxes;
  for (auto* label : MoneyLabels(game))
    if (auto box = LabelBox(game, *label)) boxes.push_back(*box);
  return boxes;
}

std::optional<PixelBox> ElementBox(DrawnGame& game, const Engine::Node& element) {
  const auto* box = element.Get<Engine::UiBox>();
  if (!box) return std::nullopt;
  return game.BoxOf(box->ScreenRect());
}

std::optional<PixelBox> MoneyCounterBox(DrawnGame& game) {
  auto* text = MoneyCounter(game);
  if (!text) return std::nullopt;
  return ElementBox(game, text->GetNode());
}

FrameImage CaptureWithoutTexts(DrawnGame& game, const std::vector<Engine::UiText*>& texts,
                               const std::vector<Engine::WorldText*>& labels) {
  // All texts are saved before any is blanked, so an entry listed twice still gets its real text
  // back.
  std::vector<std::string> keptTexts, keptLabels;
  for (auto* text : texts) keptTexts.push_back(text->Text());
  for (auto* label : labels) keptLabels.push_back(label->Text());
  for (auto* text : texts) text->SetText("");
  for (auto* label : labels) label->SetText("");
  FrameImage frame = game.Capture();
  for (size_t i = 0; i < texts.size(); ++i) texts[i]->SetText(keptTexts[i]);
  for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(keptLabels[i]);
  return frame;
}

// Selects labels with the same test as MoneyLabelBoxes, so boxes and blanked labels match as long
// as no frame runs between the two calls.
FrameImage CaptureWithoutMoneyText(DrawnGame& game) {
  std::vector<Engine::UiText*> counter;
  if (auto* text = MoneyCounter(game)) counter.push_back(text);
  return CaptureWithoutTexts(game, counter, MoneyLabels(game));
}

// Projects the eight corners of a box around the miner and takes the pixel rectangle enclosing
// them. If one corner has no pixel there is no box at all, as a partial one would be too small.
std::optional<PixelBox> MinerBox(DrawnGame& game, const Engine::Node& miner) {
  constexpr float kHalfWidth = 0.45f, kTop = 1.6f;  // a miner with its pickaxe raised and its label
  const Engine::Vec3 at = miner.Position();
  std::optional<PixelBox> box;
  for (const float dx : {-kHalfWidth, kHalfWidth})
    for (const float dy : {-0.5f, kTop})
      for (const float dz : {-kHalfWidth, kHalfWidth}) {
        const auto p = game.PixelOf(at + Engine::Vec3{dx, dy, dz});
        if (!p) return std::nullopt;
        const int x = static_cast<int>(p->x), y = static_cast<int>(p->y);
        // The far edges lie one past the last pixel: corners at x = 10 and x = 50 give x0 = 10 and
        // x1 = 51.
        if (!box) box = PixelBox{x, y, x + 1, y + 1};
        box = PixelBox{std::min(box->x0, x), std::min(box->y0, y), std::max(box->x1, x + 1), std::max(box->y1, y + 1)};
      }
  return box;
}

// Hides nodes by moving them to a layer that no camera sees during the capture, so they stay
// switched on. Layers and camera masks are put back before returning.
FrameImage CaptureWithout(DrawnGame& game, const std::vector<Engine::Node*>& nodes) {
  constexpr Engine::LayerId kHidden = 31;
  std::vector<Engine::ViewCamera*> cameras;
  game.Rt().FindAll(cameras);
  std::vector<Engine::LayerMask> sees;
  for (auto* camera : cameras) {
    sees.push_back(camera->sees);
    camera->sees &= ~Engine::LayerBit(kHidden);
  }
  std::vector<std::pair<Engine::Node*, Engine::LayerId>> layers;
  // Walks the whole subtree, since children carry layers of their own; each node's layer is noted
  // before it changes. The lambda takes itself as a parameter because it can't name itself inside
  // its own body.
  const auto hide = [&](auto& self, Engine::Node& node) -> void {
    layers.emplace_back(&node, node.Layer());
    node.SetLayer(kHidden);
    for (Engine::Node* child : node.Children()) self(self, *child);
  };
  for (Engine::Node* node : nodes) hide(hide, *node);
  FrameImage frame = game.Capture();
  for (auto& [node, layer] : layers) node->SetLayer(layer);
  for (size_t i = 0; i < cameras.size(); ++i) cameras[i]->sees = sees[i];
  return frame;
}

FrameImage CaptureWithoutElements(DrawnGame& game, const std::vector<Engine::Node*>& elements) {
  std::vector<Engine::Node*> switched;
  for (Engine::Node* element : elements)
    if (element->OnSelf()) {
      element->SetOn(false);
      switched.push_back(element);
    }
  FrameImage frame = game.Capture();
  for (Engine::Node* element : switched) element->SetOn(true);
  return frame;
}

const std::vector<std::string>& BotPlayLines() {
  // Static, so the returned reference stays valid between calls.
  static const std::vector<std::string> lines = {"Drag Object: ", "On Up Miner Level"};
  return lines;
}

std::vector<PowerUpPresenter*> UpgradeButtons(DrawnGame& game) {
  std::vector<PowerUpPresenter*> buttons;
  game.Rt().FindAll(buttons);
  const auto left = [](const PowerUpPresenter* b) {
    const auto* box = b->GetNode().Get<Engine::UiBox>();
    return box ? box->ScreenRect().min.x : 0.0f;
  };
  // Orders the buttons as they appear on screen, left to right. A button without a box counts as x
  // = 0, and ties keep the order in which they were found.
  std::stable_sort(buttons.begin(), buttons.end(), [&](auto* a, auto* b) { return left(a) < left(b); });
  return buttons;
}

// Reports the bar as drawn, while ElapsedShareOfLevel computes the share from the countdown
// itself, so the two can be compared.
std::optional<TimerFill> TimerFillOf(DrawnGame& game) {
  auto* timer = game.Rt().FindFirst<UI::LevelTimerPresenter>();
  Engine::UiImage* image = timer ? timer->ProgressImage() : nullptr;
  if (!image) return std::nullopt;
  const auto box = ElementBox(game, image->GetNode());
  if (!box) return std::nullopt;
  return TimerFill{*box, image->Fill(), image->DrawnColor()};
}

std::optional<float> ElapsedShareOfLevel(DrawnGame& game) {
  auto* timer = game.Rt().FindFirst<UI::LevelTimerPresenter>();
  auto* countdowns = game.Rt().FindFirst<Cooldown::CooldownSystem>();
  // A maximum of zero or less is refused before it is used as a divisor, and a countdown that
  // isn't running gives no share instead of a misleading one.
  if (!timer || !countdowns || timer->MaxValue() <= 0 || !countdowns->IsOnCooldown(UI::LevelTimerPresenter::kCooldownId))
    return std::nullopt;
  // With 45 s left of 60 the share is 1 - 0.75 = 0.25.
  return 1 - countdowns->GetRemainingDuration(UI::LevelTimerPresenter::kCooldownId) / timer->MaxValue();
}

// Empty while the popup is missing or not visible. Otherwise the title's level comes first, then
// the content's, leaving out a text that isn't set.
std::vector<Engine::UiText*> WinPopupNumbers(DrawnGame& game) {
  std::vector<Engine::UiText*> numbers;
  auto* popup = game.Rt().FindFirst<UI::Popup::MinePopup>();
  if (!popup || !popup->IsVisible()) return numbers;
  for (auto* text : {popup->titleLevelText.Get(), popup->contentLevelText.Get()})
    if (text) numbers.push_back(text);
  return numbers;
}

}  // namespace DrawTesting
