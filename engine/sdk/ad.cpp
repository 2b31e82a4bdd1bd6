/*
 * Maps ad kinds to text; anything but Interstitial reads "rewarded".
 */
#include "engine/sdk/ad.h"

namespace engine::sdk {

std::string_view adKindName(AdKind kind) {
    return kind == AdKind::Interstitial ? "interstitial" : "rewarded";
}

}  // namespace engine::sdk
