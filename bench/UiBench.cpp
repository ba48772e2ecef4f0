// Interface hit testing and layout queries on a screen of about 300 elements (a grid of
// cards with labels and buttons under a few panels), as a popup-heavy screen has.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"
#include "engine/view/View.h"

namespace {

using Engine::Node;

struct Screen {
  std::unique_ptr<Engine::Runtime> rt = Bench::QuietRuntime();
  Node* lastCard = nullptr;

  Screen() {
    Engine::View::Of(*rt);
    Engine::Input::Of(*rt);
    Engine::Ui::Of(*rt);
    Node& canvas = rt->MakeNode("Canvas");
    canvas.Attach<Engine::UiSurface>();
    Node& panel = rt->MakeNode("Panel", &canvas);
    panel.Attach<Engine::UiBox>().Fill();
    Node& list = rt->MakeNode("List", &panel);
    auto& box = list.Attach<Engine::UiBox>();
    box.anchorMin = box.anchorMax = {0, 1};
    box.pivot = {0, 1};
    box.size = {1080, 1920};
    auto& grid = list.Attach<Engine::UiGrid>();
    grid.columns = 3;
    grid.cell = {340, 200};
    grid.spacing = {10, 10};
    for (int i = 0; i < 100; ++i) {
      Node& card = rt->MakeNode("Card", &list);
      card.Attach<Engine::UiBox>();
      card.Attach<Engine::UiImage>();
      card.Attach<Engine::UiButton>();
      Node& label = rt->MakeNode("Label", &card);
      label.Attach<Engine::UiBox>().Fill();
      label.Attach<Engine::UiText>().text = "Card";
      Node& icon = rt->MakeNode("Icon", &card);
      icon.Attach<Engine::UiBox>().size = {64, 64};
      icon.Attach<Engine::UiImage>().catchesPointer = false;
      lastCard = &card;
    }
  }
};

// The worst case for the walk: the point is on the first card, drawn below all the others.
void BM_HitTestFirstCard(benchmark::State& state) {
  Screen screen;
  Engine::Ui& ui = Engine::Ui::Of(*screen.rt);
  Bench::Latencies latencies;
  for (auto _ : state) latencies.Time([&] { benchmark::DoNotOptimize(ui.HitTest({170, 1820})); });
  latencies.Report(state);
}
BENCHMARK(BM_HitTestFirstCard);

void BM_ScreenRectOfADeepElement(benchmark::State& state) {
  Screen screen;
  const auto* box = screen.lastCard->Get<Engine::UiBox>();
  for (auto _ : state) benchmark::DoNotOptimize(box->ScreenRect());
}
BENCHMARK(BM_ScreenRectOfADeepElement);

// A whole headless frame in which the pointer goes down or up over the first card (a hit
// test, and a press every other frame); frames with the pointer idle or held run no hit test.
void BM_FrameWithPointerDownOrUp(benchmark::State& state) {
  Screen screen;
  Engine::Input& input = Engine::Input::Of(*screen.rt);
  bool down = false;
  Bench::Latencies latencies;
  for (auto _ : state) {
    down = !down;
    input.Inject(down ? Engine::InputEvent::Down({170, 1820}) : Engine::InputEvent::Up({170, 1820}));
    latencies.Time([&] { screen.rt->RunFrame(16'666'667); });
  }
  latencies.Report(state);
}
BENCHMARK(BM_FrameWithPointerDownOrUp);

void BM_FrameWithPointerHeld(benchmark::State& state) {
  Screen screen;
  Engine::Input::Of(*screen.rt).Inject(Engine::InputEvent::Down({170, 1820}));
  screen.rt->RunFrame(16'666'667);
  for (auto _ : state) screen.rt->RunFrame(16'666'667);
}
BENCHMARK(BM_FrameWithPointerHeld);

}  // namespace

BENCHMARK_MAIN();
