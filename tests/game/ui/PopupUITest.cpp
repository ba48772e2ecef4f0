// The popup framework over the shipped popup templates: reuse, the chained show and hide,
// end actions, toasts, the level popups, failed shows, hiding only what is visible, the
// ignored second hide and the update popup's address check.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/OpenAddress.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiSurface.h"
#include "engine/ui/UiText.h"
#include "game/ui/MinePopup.h"
#include "game/ui/PopupUI.h"
#include "game/ui/PopupUpDateVersion.h"
#include "game/ui/TextPopup.h"
#include "game/ui/ToastPopup.h"
#include "tests/game/config/HubTest.h"

namespace {

namespace fs = std::filesystem;
using Engine::Node;
using UI::Popup::MinePopup;
using UI::Popup::TextPopup;
using UI::Popup::TextPopupData;
using UI::Presenter::Base::BasePopup;
using UI::Presenter::Base::PopupUI;

// A popup that records what its hooks saw and how often it was told to hide.
class ProbePopup : public BasePopup {
 public:
  void InitializePopup(const std::any& data) override {
    const auto* n = std::any_cast<int>(&data);
    initialized.push_back({n ? *n : -1, GetNode().OnSelf()});
  }
  void HidePopup(std::function<void()> endHide, bool isActive) override {
    ++hideCalls;
    BasePopup::HidePopup(std::move(endHide), isActive);
  }
  struct Init {
    int data;
    bool visibleThen;
  };
  std::vector<Init> initialized;
  int hideCalls = 0;
};

// Two animations: the panel grows over 0.2 s, then the title rises over 0.3 s.
constexpr const char* kProbe = R"({"node": {"name": "ProbePopup", "attachments": [
  {"type": "ProbePopup"},
  {"type": "TweenTrack", "fields": {"steps": [
    {"target": "ProbePopup/Panel", "property": "scale", "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.2, "ease": "Linear"}]}},
  {"type": "TweenTrack", "fields": {"steps": [
    {"target": "ProbePopup/Title", "property": "localPosition", "from": [0, 0, 0], "to": [0, 100, 0], "duration": 0.3, "ease": "Linear"}]}}],
  "children": [{"name": "Panel"}, {"name": "Title"}]}})";

class PopupUITest : public Testing::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    Engine::TypeRegistry::Global().Add<ProbePopup>("ProbePopup");
  }
  // The fixture tables, the shipped popups and their art, and the probe popup.
  void Start(int level = 1) {
    const fs::path root = FixtureCopy({{"Popup/ProbePopup.json", kProbe}, {"Scenes/Empty.json", R"({"nodes": []})"}});
    const fs::path shipped = ORECREW_SOURCE_ASSETS;
    for (const char* folder : {"Popup", "Sprites", "Materials/UI"}) {
      fs::create_directories(root / folder);
      fs::copy(shipped / folder, root / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    MakeHubs(root, {{"LevelKey", fmt::format(R"({{"level":{},"subLevel":1}})", level)}});
    Node& node = Rt().MakeNode("PopupManager");
    node.Attach<Engine::UiSurface>();
    manager = &node.Attach<PopupManager>();
    game->Frames(1);
  }
  template <class T>
  T* Show(std::any data, bool reusable = true, std::string name = "", std::function<void()> endShow = {}) {
    return manager->ShowPopup<T>(std::move(data), reusable, std::move(name), std::move(endShow));
  }
  // Info lines containing part, repeats included.
  int Loads(std::string_view part) {
    Rt().GetLog().Flush();
    int n = 0;
    for (const auto& line : game->Log().Expanded())
      n += line.level == Engine::LogLevel::Info && line.text.find(part) != std::string::npos;
    return n;
  }
  static float PanelScale(const BasePopup& p) { return p.GetNode().FindChild("Panel")->LocalScale().x; }
  static float TitleY(const BasePopup& p) { return p.GetNode().FindChild("Title")->LocalPosition().y; }

  PopupUI* manager = nullptr;
};

TEST_F(PopupUITest, ReusablePopupsAreMadeWhileVisibleAndShownAgainOnceHidden) {
  Start();
  auto* first = Show<TextPopup>(TextPopupData{"One", "a"});
  auto* second = Show<TextPopup>(TextPopupData{"Two", "b"});
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  game->Seconds(1);
  EXPECT_EQ(Loads("Popup name: TextPopup"), 2);
  first->HidePopup({}, false);
  second->HidePopup({}, false);
  game->Seconds(1);
  EXPECT_FALSE(first->IsVisible());
  EXPECT_FALSE(second->IsVisible());
  auto* third = Show<TextPopup>(TextPopupData{"Three", "c"});
  EXPECT_EQ(third, first);
  EXPECT_EQ(first->title->Text(), "Three");
  EXPECT_EQ(first->message->Text(), "c");
  EXPECT_EQ(manager->_popupPoolList.size(), 2u);
  game->Frames(1);
  EXPECT_EQ(Loads("Popup name: "), 2);  // no load for a reuse
}

TEST_F(PopupUITest, ShowPlaysTheChainForwardAndHidePlaysItBackFromTheLast) {
  Start();
  int shown = 0, hidden = 0;
  auto* probe = Show<ProbePopup>(1, true, "", [&] { ++shown; });
  ASSERT_TRUE(probe);
  game->Seconds(0.1);
  EXPECT_GT(PanelScale(*probe), 0.2f);
  EXPECT_LT(PanelScale(*probe), 0.8f);
  EXPECT_FLOAT_EQ(TitleY(*probe), 0);  // the second waits for the first
  game->Seconds(0.25);
  EXPECT_FLOAT_EQ(PanelScale(*probe), 1);
  EXPECT_GT(TitleY(*probe), 0);
  EXPECT_EQ(shown, 0);
  game->Seconds(0.3);
  EXPECT_FLOAT_EQ(TitleY(*probe), 100);
  EXPECT_EQ(shown, 1);

  probe->HidePopup([&] { ++hidden; }, false);
  game->Seconds(0.15);
  EXPECT_LT(TitleY(*probe), 100);
  EXPECT_FLOAT_EQ(PanelScale(*probe), 1);  // the first waits for the last
  EXPECT_TRUE(probe->IsVisible());
  game->Seconds(0.45);
  EXPECT_FLOAT_EQ(PanelScale(*probe), 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(probe->IsVisible());
}

TEST_F(PopupUITest, AReusedPopupIsInitialisedBeforeItShowsAndEndShowRunsInBothPaths) {
  Start();
  std::vector<std::string> ends;
  auto* made = Show<ProbePopup>(1, true, "", [&] { ends.push_back("made"); });
  game->Seconds(1);
  made->HidePopup({}, false);
  game->Seconds(1);
  auto* reused = Show<ProbePopup>(2, true, "", [&] { ends.push_back("reused"); });
  ASSERT_EQ(reused, made);
  EXPECT_TRUE(ends == std::vector<std::string>{"made"});
  game->Seconds(1);
  EXPECT_TRUE((ends == std::vector<std::string>{"made", "reused"}));
  ASSERT_EQ(made->initialized.size(), 2u);
  EXPECT_EQ(made->initialized[1].data, 2);
  EXPECT_FALSE(made->initialized[1].visibleThen);
}

TEST_F(PopupUITest, ToastsShowTextOnlyAndStayASecondThenSlideUpAndFade) {
  Start();
  manager->ShowToast("");
  EXPECT_EQ(manager->GetNode().ChildCount(), 0);
  EXPECT_EQ(Loads("Popup name: "), 0);

  manager->ShowToast("Not enough money");
  ASSERT_EQ(manager->_popupPoolList.size(), 1u);
  auto* toast = dynamic_cast<ToastPopup*>(manager->_popupPoolList.front().Get());
  ASSERT_TRUE(toast && toast->content);
  EXPECT_EQ(toast->content->Text(), "Not enough money");
  const auto y = [&] { return toast->GetNode().LocalPosition().y; };
  const auto alpha = [&] { return toast->content->color.a; };
  game->Seconds(0.95);
  EXPECT_FLOAT_EQ(y(), 0);
  EXPECT_FLOAT_EQ(alpha(), 1);
  game->Seconds(0.3);  // 0.25 s into the slide
  EXPECT_GT(y(), 0);
  EXPECT_LT(y(), 300);
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 1);
  game->Seconds(0.3);  // the slide has ended: the hide animation plays
  EXPECT_FLOAT_EQ(y(), 300);
  EXPECT_FLOAT_EQ(alpha(), 0);
  game->Seconds(0.5);
  EXPECT_FALSE(toast->IsVisible());

  manager->ShowToast("Again");  // the same toast, back at its place and opaque
  EXPECT_EQ(manager->_popupPoolList.size(), 1u);
  EXPECT_FLOAT_EQ(y(), 0);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_EQ(toast->content->Text(), "Again");
}

struct LevelCase {
  const char* templateName;  // "" : the type's own
  int level;
  const char* title;
  const char* content;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << (*c.templateName ? c.templateName : "MinePopup") << " " << c.level; }

class LevelPopupTest : public PopupUITest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelPopupTest, ShowsTheNextLevelAndTheCurrentOne) {
  const LevelCase& c = GetParam();
  Start(c.level);
  auto* popup = Show<MinePopup>({}, std::string(c.templateName).empty(), c.templateName);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->titleLevelText->Text(), c.title);
  EXPECT_EQ(popup->contentLevelText->Text(), c.content);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelPopupTest,
                         ::testing::Values(LevelCase{"", 1, "2", "1"}, LevelCase{"", 7, "8", "7"},
                                           LevelCase{"LosePopup", 3, "4", "3"}));

TEST_F(PopupUITest, TheLosePopupIsNeverReusedAndGoesOnceHidden) {
  Start(3);
  auto* first = Show<MinePopup>({}, false, "LosePopup");
  game->Seconds(1);
  Engine::Ref<MinePopup> kept(first);
  first->HidePopup({}, false);
  game->Seconds(1);
  EXPECT_FALSE(kept.Alive());
  auto* second = Show<MinePopup>({}, false, "LosePopup");
  ASSERT_TRUE(second);
  EXPECT_TRUE(manager->_popupPoolList.empty());
  EXPECT_EQ(manager->GetNode().ChildCount(), 1);
}

TEST_F(PopupUITest, HideAllHidesOnlyVisiblePopups) {
  Start();
  manager->HideAllPopup();  // nothing to hide
  auto* hidden = Show<ProbePopup>(1);
  auto* visible = Show<ProbePopup>(2);
  game->Seconds(1);
  hidden->HidePopup({}, false);
  game->Seconds(1);
  hidden->hideCalls = visible->hideCalls = 0;
  manager->HideAllPopup();
  EXPECT_EQ(hidden->hideCalls, 0);  // no close effects run again
  EXPECT_EQ(visible->hideCalls, 1);
  game->Seconds(1);
  EXPECT_FALSE(visible->IsVisible());
}

TEST_F(PopupUITest, HideDuringARunningHideIsIgnored) {
  Start();
  auto* probe = Show<ProbePopup>(1);
  game->Seconds(1);
  int first = 0, second = 0;
  probe->HidePopup([&] { ++first; }, false);
  game->Frames(3);
  probe->HidePopup([&] { ++second; }, true);
  game->Seconds(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(probe->IsVisible());  // the first hide's switch stands
}

TEST_F(PopupUITest, AFailedShowReturnsNothingAndKeepsNothing) {
  Start();
  ExpectError("PopupUI: cannot show TextPopup: there is no popup template 'Popup/Nowhere'");
  EXPECT_EQ(Show<TextPopup>(TextPopupData{}, true, "Nowhere"), nullptr);
  ExpectError("PopupUI: cannot show TextPopup: the popup template 'Popup/MinePopup' holds MinePopup");
  EXPECT_EQ(Show<TextPopup>(TextPopupData{}, true, "MinePopup"), nullptr);
  game->Frames(1);
  EXPECT_TRUE(manager->_popupPoolList.empty());
  EXPECT_EQ(manager->GetNode().ChildCount(), 0);
}

TEST_F(PopupUITest, TheManagerIsKeptAcrossScenesAndALaterOneGoes) {
  Start();
  ASSERT_TRUE(Rt().LoadSceneNow("Empty"));
  game->Frames(1);
  EXPECT_EQ(PopupUI::Instance(), manager);
  Engine::Ref<Node> later = &Rt().MakeNode("PopupManager");
  later->Attach<PopupManager>();
  game->Frames(1);
  EXPECT_FALSE(later.Alive());
  EXPECT_EQ(PopupUI::Instance(), manager);
  EXPECT_EQ(game->Log().CountContaining("A second PopupUI", Engine::LogLevel::Warning), 1);
  manager->GetNode().Discard();
  game->Frames(1);
  ExpectError("PopupUI == null");
  EXPECT_EQ(PopupUI::Instance(), nullptr);
}

struct AddressCase {
  const char* address;
  bool opened;
};

void PrintTo(const AddressCase& c, std::ostream* os) { *os << "'" << c.address << "'"; }

class UpdatePopupTest : public PopupUITest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(UpdatePopupTest, OpensOnlyHttpsAndStoreAddresses) {
  const AddressCase& c = GetParam();
  Start();
  auto* popup = Show<PopupUpDateVersion>(std::string(c.address), false, "");
  ASSERT_TRUE(popup && popup->btnClickOk);
  game->Seconds(1);
  if (!c.opened) ExpectError("PopupUpDateVersion: the store address");
  EXPECT_TRUE(popup->btnClickOk->Press());
  const auto& requests = Engine::AddressOpener::Of(Rt()).Requests();
  ASSERT_EQ(requests.size(), c.opened ? 1u : 0u);
  if (c.opened) {
    EXPECT_EQ(requests.front().address, c.address);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, UpdatePopupTest,
                         ::testing::Values(AddressCase{"https://play.example.com/store/apps/orecrew", true},
                                           AddressCase{"market://details?id=com.example.orecrew", true},
                                           AddressCase{"itms-apps://apps.example.com/app/id1", true},
                                           AddressCase{"http://play.example.com/orecrew", false},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"javascript:alert(1)", false}, AddressCase{"", false}));

}  // namespace
