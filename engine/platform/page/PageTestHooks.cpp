// The exported test functions answer JSON text kept in the host until the next call.
#include "engine/platform/page/PageTestHooks.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/motion/MotionPlayer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/platform/page/PageHost.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/BrowserPrefStore.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiText.h"
#include "engine/view/View.h"

namespace Engine {

namespace {

PageHost* TestHost() {
  PageHost* host = PageHost::Running();
  return host && host->Options().testHooks ? host : nullptr;
}

const char* Answer(const Json::Value& value) {
  PageHost* host = PageHost::Running();
  if (!host) return "{\"error\":\"no game runs on this page\"}";
  host->Answer() = value.dump(-1, ' ', false, Json::Value::error_handler_t::replace);
  return host->Answer().c_str();
}

const char* NoHooks() { return Answer(Json::Value{{"error", "the page runs without test hooks (--test-hooks)"}}); }

// A node told apart from its namesakes (the blocks of a grid share their path) by where it is.
std::string NodeId(const Node& node) {
  const Vec3 at = node.Position();
  return fmt::format("{} @({:.2f}, {:.2f}, {:.2f})", node.Path(), at.x, at.y, at.z);
}

bool HasAttachmentNamed(const Node& node, std::string_view type) {
  if (type.empty()) return true;
  for (const auto& attachment : node.Attachments()) {
    const Attachment& a = *attachment;
    if (SimpleTypeName(typeid(a)) == type) return true;
  }
  return false;
}

// An interface element as a test sees it: its rectangle on the canvas in CSS pixels, whether it
// is switched on, whether a press at its centre reaches it (nothing else on top), its text.
Json::Value ElementEntry(PageHost& host, const UiBox& box) {
  Runtime& runtime = host.Rt();
  const Node& node = box.GetNode();
  const UiRect rect = box.ScreenRect();
  const Vec2 screen = View::Of(runtime).ScreenSize();
  const Vec2 topLeft = host.Surface().ScreenToCanvas(screen, {rect.min.x, rect.max.y});
  const Vec2 bottomRight = host.Surface().ScreenToCanvas(screen, {rect.max.x, rect.min.y});
  const Node* top = Ui::Of(runtime).HitTest(rect.Centre());
  Json::Value entry{{"path", node.Path()},
                    {"on", node.OnInTree()},
                    {"left", topLeft.x},
                    {"top", topLeft.y},
                    {"right", bottomRight.x},
                    {"bottom", bottomRight.y},
                    {"x", (topLeft.x + bottomRight.x) / 2},
                    {"y", (topLeft.y + bottomRight.y) / 2},
                    {"reachable", top && (top == &node || top->IsBelow(node))}};
  if (const auto* text = node.Get<UiText>()) entry["text"] = text->PlainText();
  return entry;
}

}  // namespace

void InstallPageTestHooks(PageHost& host) {
  Runtime& runtime = host.Rt();
  Physics& physics = Physics::Of(runtime);
  // the standard picker (the physics raycast), with a count of what it found
  Input::Of(runtime).SetShapePicker([&physics, &host](const CameraRay& ray, LayerMask mask) -> std::optional<ShapePick> {
    auto hit = physics.Raycast(Ray{ray.origin, ray.direction}, ray.length, mask);
    if (!hit) return std::nullopt;
    host.NotePointerHit(NodeId(*hit->node));
    return ShapePick{hit->node, hit->shape, hit->point, hit->distance};
  });
}

}  // namespace Engine

extern "C" {

// Runs that many frames (none: only draws) and draws the last.
EMSCRIPTEN_KEEPALIVE int OrecrewTestStep(int frames) {
  Engine::PageHost* host = Engine::TestHost();
  if (!host) return -1;
  host->Step(frames < 0 ? 0 : frames);
  return static_cast<int>(host->FramesRun());
}

// Runs that many frames without drawing (a test watching for a moment frame by frame).
EMSCRIPTEN_KEEPALIVE int OrecrewTestRun(int frames) {
  Engine::PageHost* host = Engine::TestHost();
  if (!host) return -1;
  host->Step(frames < 0 ? 0 : frames, false);
  return static_cast<int>(host->FramesRun());
}

// Every motion player: its node, the state it plays, how far into its clip, whether a
// cross-fade is over, and where its node shows on the canvas in CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* OrecrewTestMotions() {
  using namespace Engine;
  PageHost* host = TestHost();
  if (!host) return NoHooks();
  Runtime& runtime = host->Rt();
  const View& view = View::Of(runtime);
  const ViewCamera* camera = view.MainCamera();
  std::vector<MotionPlayer*> players;
  runtime.FindAll<MotionPlayer>(players);
  Json::Value list = Json::Value::array();
  for (const MotionPlayer* player : players) {
    const MotionClip* clip = player->CurrentClip();
    Json::Value entry{{"id", NodeId(player->GetNode())},
                      {"state", std::string(player->CurrentState())},
                      {"time", player->StateTime()},
                      {"length", clip ? player->ClipLength(clip->name) : 0.0f},
                      {"blended", player->BlendWeight() >= 1}};
    if (camera) {
      const Vec3 at = camera->WorldToScreen(player->GetNode().Position());
      const Vec2 css = host->Surface().ScreenToCanvas(view.ScreenSize(), {at.x, at.y});
      entry["x"] = css.x;
      entry["y"] = css.y;
      entry["inFront"] = at.z > 0;
    }
    list.push_back(std::move(entry));
  }
  return Answer(list);
}

// Shapes (on nodes with an attachment of that class, when named) whose centre shows on the
// screen with nothing in front: where they are on the canvas in CSS pixels, nearest first.
EMSCRIPTEN_KEEPALIVE const char* OrecrewTestShapePoints(const char* attachmentType, int most) {
  using namespace Engine;
  PageHost* host = TestHost();
  if (!host) return NoHooks();
  Runtime& runtime = host->Rt();
  const View& view = View::Of(runtime);
  const ViewCamera* camera = view.MainCamera();
  if (!camera) return Answer(Json::Value{{"error", "no main camera"}});
  const Vec2 screen = view.ScreenSize();
  std::vector<Shape*> shapes;
  runtime.FindAll<Shape>(shapes);
  struct Found {
    float depth;
    Json::Value point;
  };
  std::vector<Found> found;
  for (Shape* shape : shapes) {
    if (shape->IsZone() || !HasAttachmentNamed(shape->GetNode(), attachmentType ? attachmentType : "")) continue;
    const Vec3 at = camera->WorldToScreen(shape->WorldBounds().Centre());
    if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
    const CameraRay ray = camera->RayThrough({at.x, at.y});
    const auto hit = Physics::Of(runtime).Raycast(Ray{ray.origin, ray.direction}, ray.length,
                                                 Input::Of(runtime).ShapePointerMask());
    if (!hit || hit->node != &shape->GetNode()) continue;  // something else is in front
    const Vec2 css = host->Surface().ScreenToCanvas(screen, {at.x, at.y});
    found.push_back({at.z, Json::Value{{"x", css.x}, {"y", css.y}, {"screenX", at.x}, {"screenY", at.y},
                                       {"id", NodeId(shape->GetNode())}}});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.depth < b.depth; });
  Json::Value list = Json::Value::array();
  for (const auto& f : found) {
    if (static_cast<int>(list.size()) >= most) break;
    list.push_back(f.point);
  }
  return Answer(list);
}

// Interface elements: the one at a node path ("Canvas/Panel/Button"), or, with an empty path,
// every element on a node with an attachment of that class (every element when none is named).
EMSCRIPTEN_KEEPALIVE const char* OrecrewTestElements(const char* nodePath, const char* attachmentType) {
  using namespace Engine;
  PageHost* host = TestHost();
  if (!host) return NoHooks();
  Runtime& runtime = host->Rt();
  const std::string path = nodePath ? nodePath : "";
  Json::Value list = Json::Value::array();
  if (!path.empty()) {
    const Node* node = FindNodeByPath(runtime, path);
    const UiBox* box = node ? node->Get<UiBox>() : nullptr;
    if (!box) return Answer(Json::Value{{"error", fmt::format("no interface element at '{}'", path)}});
    list.push_back(ElementEntry(*host, *box));
    return Answer(list);
  }
  std::vector<UiBox*> boxes;
  runtime.FindAll<UiBox>(boxes);
  for (const UiBox* box : boxes)
    if (HasAttachmentNamed(box->GetNode(), attachmentType ? attachmentType : "")) list.push_back(ElementEntry(*host, *box));
  return Answer(list);
}

EMSCRIPTEN_KEEPALIVE const char* OrecrewTestPointerHits() {
  Engine::PageHost* host = Engine::TestHost();
  if (!host) return Engine::NoHooks();
  return Engine::Answer(Engine::Json::Value{{"count", host->PointerHits()}, {"last", host->LastPointerHit()}});
}

EMSCRIPTEN_KEEPALIVE int OrecrewTestPutPref(const char* key, const char* value) {
  Engine::PageHost* host = Engine::TestHost();
  if (!host) return 0;
  return host->Rt().GetPrefs().PutText(key, value) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* OrecrewTestPref(const char* key) {
  Engine::PageHost* host = Engine::TestHost();
  if (!host) return Engine::NoHooks();
  const auto value = host->Rt().GetPrefs().Text(key);
  if (!value) return Engine::Answer(Engine::Json::Value{{"found", false}});
  return Engine::Answer(Engine::Json::Value{{"found", true}, {"value", *value}});
}

EMSCRIPTEN_KEEPALIVE const char* OrecrewTestState() {
  using namespace Engine;
  PageHost* host = TestHost();
  if (!host) return NoHooks();
  Runtime& runtime = host->Rt();
  runtime.GetLog().Flush();
  const PageSurface& surface = host->Surface();
  const Vec2 screen = View::Of(runtime).ScreenSize();
  const auto* store = dynamic_cast<const BrowserPrefStore*>(&runtime.GetPrefs());
  return Answer(Json::Value{{"frames", host->FramesRun()},
                            {"drawing", host->Drawing()},
                            {"scene", runtime.CurrentScene()},
                            {"css", {surface.css.x, surface.css.y}},
                            {"drawable", {surface.drawable.x, surface.drawable.y}},
                            {"screen", {screen.x, screen.y}},
                            {"errors", runtime.GetLog().Count(LogLevel::Error)},
                            {"prefs", runtime.GetPrefs().Describe()},
                            {"prefsPersisted", store ? store->PersistCount() : 0},
                            {"sound", Audio::Of(runtime).Output() ? Audio::Of(runtime).Output()->Describe() : ""}});
}

}  // extern "C"
