// Names of the advertising formats as service records write them.
#include "engine/services/AdProvider.h"

namespace Engine {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "unknown";
}

}  // namespace Engine
