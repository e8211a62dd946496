// What a player sees of one turret, decided in one place for the model on the board and every picture
// of it on cards and panels.
#pragma once
#include "engine/render/Color.h"

namespace game {
struct TurretConfig;
struct CompoundLevelConfig;
} // namespace game

namespace content {

/// The look of a turret of the merge chain. Its attack type picks the gun's family, the run of equal
/// types it belongs to picks the body colour (the colour tier), its place in that run the size and the
/// rank pips, its launch points the barrels, and the top of the chain glows.
struct TurretLook {
    int family = 0;   ///< attack type 0-7; 4-7 are the fission forms of 0-3 (extra cores)
    int tier = 0;     ///< index of the run of equal attack types along the chain (0 = the first run)
    int step = 0;     ///< 0-based place within that run: rank pips = step + 1
    int barrels = 1;  ///< one per launch point
    int glow = 0;     ///< 0 none, 1 a halo (upper half of the chain), 2 halo and crown gem (top quarter)
    bool award = false; ///< above the chain's top (the festival award turret): candy body, full glow
    float size = 1;   ///< scale of base and gun; grows along a run and a little with each tier
    engine::Color body;  ///< the colour tier
    engine::Color dark;  ///< plinth and barrels
    engine::Color trim;  ///< pips and muzzle rings
    engine::Color light; ///< emitters, fission cores, glow rings: the body's colour lit up

    int pips() const { return step + 1; }
    bool fission() const { return family >= 4; }
    /// The gun's shape without the fission extras: 0 box gun, 1 cannon, 2 beam crystal, 3 lance.
    int shape() const { return family % 4; }

    /// Pure rule: `chainIndex` is the 0-based place in the chain of `chainLength` levels.
    static TurretLook Make(int attackType, int tier, int step, int barrels, int chainIndex, int chainLength);
    /// The festival award turret (above the chain's top).
    static TurretLook Award(int attackType, int barrels);
    /// The look of the turret record with this id, from these turret and merge tables.
    static TurretLook Of(int turretId, const game::TurretConfig& turrets, const game::CompoundLevelConfig& chain);
    /// The same from the loaded tables.
    static TurretLook Of(int turretId);

    bool operator==(const TurretLook&) const = default;
};

} // namespace content
