// The economy rules of the asset check: an upgrade button without its button or of a kind with
// no table, and an income timer whose burst is missing, not ten or not bound to its payment,
// are each one named error; a whole panel and timer pass.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TestRuntime.h"
#include "engine/assets/AssetLint.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/EconomyAssetRules.h"
#include "game/economy/EconomyTypes.h"

namespace {

struct RuleCase {
  const char* what;
  std::string node;   // the template's top node
  const char* error;  // nullptr: none
};
// gtest finds this overload by argument-dependent lookup and prints the case by its description in
// failure messages.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.what; }

// The fields are pasted between the presenter's braces, so they must be a JSON fragment without
// braces of its own. The node names matter: the paths "Speed" and "Speed/Price" in the fields
// refer to them.
std::string Button(const std::string& fields) {
  return R"({"name": "Speed", "attachments": [{"type": "UiBox"}, {"type": "UiButton"}, {"type": "PowerUpPresenter", "fields": {)" +
         fields + R"(}}], "children": [{"name": "Price", "attachments": [{"type": "UiText"}]}]})";
}
constexpr const char* kLabels = R"("btnCLick": "Speed", "txtCoinUpgrade": "Speed/Price", "txtLevel": "Speed/Price")";

// The burst text is appended straight after the last field, so a non-empty one must begin with a
// comma, as kBurst does. Left empty, the timer has no moneyParticleSystem field at all.
std::string Income(const std::string& emitter, const std::string& burst = "") {
  return R"({"name": "Income", "attachments": [{"type": "IncomeTimer", "fields": {"id": "Income", "time": 3, )"
         R"("floatingNumber": "Number", "rectParent": "Income/Anchor")" +
         burst + R"(}}], "children": [{"name": "Anchor", "attachments": [{"type": "UiBox"}]}, )" +
         R"({"name": "Counter", "attachments": [{"type": "UiBox"}]}, {"name": "Coins", "attachments": [)" + emitter +
         "]}]}";
}
// Usable only inside Income(), whose node names its paths use. Count and binding vary separately,
// so a case can break one and keep the other right.
std::string Emitter(int count, bool bound) {
  return R"({"type": "FxEmitter", "fields": {"autoPlay": false, "attractTo": "Income/Counter", "burstCount": )" +
         std::to_string(count) +
         (bound ? R"(, "arrived": [{"node": "Income", "type": "IncomeTimer", "method": "UpdateMoney"}])" : "") + "}}";
}
constexpr const char* kBurst = R"(, "moneyParticleSystem": "Income/Coins")";

class EconomyAssetRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(EconomyAssetRulesTest, EachBrokenPieceIsOneNamedError) {
  // Both calls are repeated for every case in the same process, so repeating them must not pile
  // up: a rule added twice would report its error twice and fail the count of one below.
  RegisterEconomyTypes(Engine::TypeRegistry::Global());
  AddEconomyAssetRules();
  const RuleCase& c = GetParam();
  Testing::TempDir dir;
  // The timer's floatingNumber field names this template, so it has to exist for the whole timer
  // to pass. Both files are written before the game is created on the directory.
  dir.Write("Number.json", R"({"node": {"name": "Number", "attachments": [{"type": "UiBox"}, {"type": "UiText"}]}})");
  dir.Write("Panel.json", R"({"node": )" + c.node + "}");
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  Engine::LintSummary summary;
  Engine::AssetLint::CheckFile(game.Rt(), "Panel", summary);
  // The findings are read from the errors the game collected; the summary is only there because
  // the check takes one.
  const auto errors = game.Errors();
  if (!c.error) {
    EXPECT_TRUE(errors.empty()) << errors.front();
    return;
  }
  // The streamed text is evaluated only when the assertion fails, and then the list may be empty,
  // hence the test before front().
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
  EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
}

// Each broken case differs from a whole one in a single piece: five arrivals are still bound, and
// the unbound burst still has ten. That is what makes exactly one error the right count.
INSTANTIATE_TEST_SUITE_P(
    Table, EconomyAssetRulesTest,
    ::testing::Values(
        RuleCase{"a whole button", Button(std::string(R"("type": "Income", )") + kLabels), nullptr},
        RuleCase{"no button", Button(R"("txtCoinUpgrade": "Speed/Price", "txtLevel": "Speed/Price")"),
                 "btnCLick is not set"},
        RuleCase{"a hole kind", Button(std::string(R"("type": "Size", )") + kLabels), "type is not Speed, Miners or Income"},
        RuleCase{"a whole timer", Income(Emitter(10, true), kBurst), nullptr},
        RuleCase{"no burst", Income(Emitter(10, true)), "moneyParticleSystem is not set"},
        RuleCase{"five arrivals", Income(Emitter(5, true), kBurst), "must home a burst of 10"},
        RuleCase{"arrivals bound to nothing", Income(Emitter(10, false), kBurst), "bound to UpdateMoney"}));

}  // namespace
