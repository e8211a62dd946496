/*
 * Puts the StatisticData and GameAdvert components on one object, then creates the advert panel.
 */
#include "content/Services.h"

#include "engine/core/Scene.h"
#include "engine/services/AdvertPanel.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"

namespace content {

void Services::Build(engine::Scene& scene) {
    // Holds back every Awake until all objects built here exist.
    engine::Scene::Batch batch(scene);
    engine::GameObject& obj = scene.CreateObject("Services");
    obj.AddComponent<game::StatisticData>();
    obj.AddComponent<game::GameAdvert>();
    engine::AdvertPanel::Create(scene);
}

} // namespace content
