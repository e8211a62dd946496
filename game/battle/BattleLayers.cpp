/*
 * Turns layer names into numbers for the contact tests. Each number is fixed at its function's
 * first call, so a later change of names goes unnoticed.
 */
#include "game/battle/BattleLayers.h"

#include "engine/core/Layers.h"
#include "game/data/StaticData.h"

namespace game {

int BattleLayers::Enemy() {
    static const int layer = engine::Layers::NameToLayer(StaticData::Enemy);
    return layer;
}

int BattleLayers::Wall() {
    static const int layer = engine::Layers::NameToLayer(StaticData::Wall);
    return layer;
}

int BattleLayers::Plane() {
    static const int layer = engine::Layers::NameToLayer(StaticData::Plane);
    return layer;
}

} // namespace game
