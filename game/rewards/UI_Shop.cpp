/*
 * Pays out gold and jewels bought in the shop and flies icons from the bought item to the counter.
 * Both payouts set isAnim and start IEndAnim, which clears it after 0.8 s; animId remembers that
 * sequence so a new purchase can replace it.
 */
#include "game/rewards/UI_Shop.h"

#include "engine/core/Random.h"
#include "engine/ui/UiLayout.h"
#include "game/data/GameTools.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Top.h"

namespace game {

UI_Shop* UI_Shop::instance = nullptr;

namespace {
// A missing list or item gives a fixed start point, so the flight still has somewhere to begin.
glm::vec3 ItemPoint(engine::GameObject* list, int id) {
    engine::GameObject* c = list ? list->GetChild(id) : nullptr;
    return c ? GameAward::UiPoint(*c) : glm::vec3(540.0f, 960.0f, 0.0f);
}
} // namespace

void UI_Shop::Awake() {
    instance = this;
    engine::UiBinder b(gameObject(), "UI_Shop");
    m_Jewel_List = &b.Element("m_Jewel_List");
    m_Gold_List = &b.Element("m_Gold_List");
}

void UI_Shop::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UI_Shop::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

engine::Sequence UI_Shop::IEndAnim() {
    co_await engine::Wait(0.8f);
    isAnim = false;
}

void UI_Shop::OnShop_BuyFreeGold(int _id, const std::string& _num) {
    uint64_t num = 0;
    // Text that is not a number ends the call before any state changes.
    if (!GameTools::TryParseU64(_num, num)) return;
    isAnim = true;
    GameAward* award = GameAward::instance;
    glm::vec3 to{};
    if (award && UI_Bottom::instance && UI_Bottom::instance->m_AddGold_Obj)
        to = GameAward::UiPoint(*UI_Bottom::instance->m_AddGold_Obj);
    else
        GameAward::GetTarget(0, to);
    if (award) award->FlyIcons(0, ItemPoint(m_Gold_List, _id), to, engine::Random::Shared().Range(8, 15));
    // Paid for already (jewels or a watched advert): the credit runs on the controller, so closing the
    // shop during the flight does not lose it.
    auto credit = [num] { GameAward::AddGoldThroughBar(num); };
    if (award)
        award->CreditLater(0.8f, credit);
    else
        credit();
    // Stops the earlier countdown, which would clear isAnim too soon: purchases at 0 s and 0.5 s
    // keep it set until 1.3 s.
    if (animId) StopSequence(animId);
    animId = StartSequence(IEndAnim());
}

void UI_Shop::OnShop_BuyFreeJewel(int _id, const std::string& _num) {
    double num = 0;
    if (!GameTools::TryParseDouble(_num, num)) return;
    isAnim = true;
    // Jewels are added at once, unlike gold, so the flight is mere decoration and may be skipped.
    UserData::AddJewel(num);
    glm::vec3 to{};
    if (GameAward* award = GameAward::instance; award && GameAward::GetTarget(1, to))
        award->FlyIcons(1, ItemPoint(m_Jewel_List, _id), to, engine::Random::Shared().Range(5, 10));
    if (animId) StopSequence(animId);
    animId = StartSequence(IEndAnim());
}

} // namespace game
