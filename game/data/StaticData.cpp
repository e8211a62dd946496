/*
 * Finds the store page address and keeps it: rateUrl fills the cache when it is empty, from the
 * environment or else the deployment asset, and ReloadSettings empties it.
 */
#include "game/data/StaticData.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

namespace game {
namespace {
// No value means not read yet; an empty string means read without a result, so a failed read is
// not repeated.
std::optional<std::string>& CachedRateUrl() {
    static std::optional<std::string> url;
    return url;
}

std::string ReadRateUrl() {
    if (const char* env = std::getenv("BULWARK_RATE_URL"); env && *env) return env;
    try {
        auto text = engine::Resources::TryLoadText(StaticData::DeploymentUrl);
        if (!text) return {};
        auto j = nlohmann::json::parse(*text);
        if (j.is_object() && j.contains("rateUrl")) {
            if (j["rateUrl"].is_string()) return j["rateUrl"].get<std::string>();
            engine::Log::Warn(StaticData::DeploymentUrl, ": field rateUrl must be a string; ignored");
        }
    } catch (const std::exception& e) {
        engine::Log::Warn(StaticData::DeploymentUrl, ": ", e.what(), "; no store page address");
    }
    return {};
}
} // namespace

// The reference points into the cache, so it must not be used after ReloadSettings.
const std::string& StaticData::rateUrl() {
    auto& cached = CachedRateUrl();
    if (!cached) cached = ReadRateUrl();
    return *cached;
}

void StaticData::ReloadSettings() { CachedRateUrl().reset(); }

} // namespace game
