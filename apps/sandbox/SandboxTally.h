// Counts the digs it hears on the bus, per column, and saves the tally as a JSON record.
#pragma once

#include <any>
#include <array>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"

namespace Sandbox {

struct TallyRecord {
  ENGINE_FIELDS(digs, perColumn)
  int digs = 0;
  std::array<int, 6> perColumn{};
};

class SandboxTally : public Engine::Attachment {
 public:
  static constexpr std::string_view kKey = "SandboxTally";
  int saveEvery = 10;
  ENGINE_FIELDS(saveEvery)

  const TallyRecord& Tally() const { return _tally; }
  void OnDig(const std::any& data);

 protected:
  void OnCreated() override;
  void OnDiscarded() override;
  void OnAppEvent(Engine::AppEvent event) override;

 private:
  void Save();
  TallyRecord _tally;
};

}  // namespace Sandbox
