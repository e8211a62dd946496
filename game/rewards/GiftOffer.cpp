/*
 * Turns a gift list into a weighted draw, fills in the drawn gift's picture and text, and takes
 * the payment for it. BuildOdds prepares the table that Draw reads, so both must be given the same
 * itemDic and odds. ShowItem relies on AmountText for the number in the description. The class
 * keeps no state: the table, the widgets and the reward callback all belong to the caller.
 */
#include "game/rewards/GiftOffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/data/ConfigData.h"
#include "game/data/GameTools.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"
#include "game/screens/UI_Prompt.h"
#include "game/screens/UI_Top.h"
#include "game/services/GameAdvert.h"
#include "game/services/StatisticData.h"
#include "game/ui/PanelTools.h"

namespace game {

namespace {
constexpr float kButtonGap = 30; // canvas units between two claim buttons
}

// Weights 10, 0 and 30 give the pairs (0, 10), (1, 10), (2, 40) and odds 40.
void GiftOffer::BuildOdds(const std::vector<FreeGiftData>& gifts, std::vector<std::pair<int, int>>& itemDic, int& odds) {
    itemDic.clear();
    odds = 0;
    for (size_t i = 0; i < gifts.size(); ++i) {
        // A negative weight counts as 0, so the running sums never fall, which Draw depends on.
        odds += std::max(gifts[i].odds, 0);
        itemDic.emplace_back(static_cast<int>(i), odds);
    }
}

int GiftOffer::Draw(const std::vector<std::pair<int, int>>& itemDic, int odds) {
    if (odds <= 0 || itemDic.empty()) return -1;
    const int r = engine::Random::Shared().Range(0, odds);
    // With sums 10, 10 and 40, a draw of 9 gives index 0 and a draw of 10 gives index 2. The
    // strict comparison is what keeps a gift of weight 0 from being drawn: its sum equals the one
    // before it.
    for (const auto& [index, sum] : itemDic)
        if (sum > r) return index;
    return -1;
}

std::string GiftOffer::AmountText(int type, const std::string& num) {
    switch (type) {
    case 0:
    case 1: {
        // Starts at 0, the amount meant for text that is no number.
        double v = 0;
        GameTools::TryParseDouble(num, v);
        return UI_Config::OnNumConversions(v, 2);
    }
    // Here num is a multiplier of the offline gold: "3" with 200 offline gold shows 600. The
    // product saturates instead of wrapping round.
    case 2: {
        uint64_t n = 0;
        GameTools::TryParseU64(num, n);
        return UI_Config::OnNumConversions(SafeMath::SatMul(UI_Config::GetOfflineGold(), n), 2);
    }
    // Kinds 3 and 7 show a fixed number and ignore num.
    case 3: return "4";
    case 7: return "8";
    case 4:
    case 5:
    case 6:
    case 9: {
        int s = 0;
        GameTools::TryParseInt(num, s);
        return UI_Config::OnTimeText(s);
    }
    default: return {};
    }
}

void GiftOffer::ShowItem(engine::UiImage* img, engine::Text* info, int type, const std::string& num,
                         const std::string& infoKey) {
    GameAward* award = GameAward::instance;
    if (type == 8) {
        // A festival turret: the reward card knows its picture and name.
        if (img) SetShown(&img->gameObject(), true);
        if (award) award->OnShowAward_0(img, info, type, num);
        return;
    }
    // Kind 8 has already returned and takes no place in the sprite lists, so kind 9 uses entry 8.
    const int icon = type == 9 ? 8 : type;
    if (type < 0 || type > 9) {
        // Only the image is hidden; the description keeps the text it had.
        if (img) SetShown(&img->gameObject(), false);
        return;
    }
    if (img) {
        SetShown(&img->gameObject(), true);
        const auto* sprites = award ? (UserData::IsFestivalMode() ? &award->m_Award_Sprites_2 : &award->m_Award_Sprites) : nullptr;
        // When the list is too short the image keeps its current sprite.
        if (sprites && icon < static_cast<int>(sprites->size())) img->sprite = (*sprites)[static_cast<size_t>(icon)];
    }
    if (info) info->SetText(UI_Config::Replace(UI_Config::GetTxt(infoKey), "%n", AmountText(type, num)));
}

// drawType 0 shows the draw button, 1 the advertisement, 2 the jewels and 3 both of the latter. A
// price of 0 or less hides the jewel button, so kind 3 is left with the advertisement alone and
// kind 2 with no button.
void GiftOffer::SetButtons(engine::GameObject* draw, engine::GameObject* freeBuy, engine::GameObject* jewelBuy, int drawType,
                           int jewelPrice) {
    const bool showDraw = drawType == 0;
    const bool showAdvert = drawType == 1 || drawType == 3;
    const bool showJewel = (drawType == 2 || drawType == 3) && jewelPrice > 0;
    SetShown(draw, showDraw);
    SetShown(freeBuy, showAdvert);
    SetShown(jewelBuy, showJewel);
    if (showJewel && jewelBuy)
        if (engine::GameObject* label = jewelBuy->GetChild(0))
            if (auto* t = label->GetComponent<engine::Text>()) t->SetText(UI_Config::OnNumConversions(static_cast<double>(jewelPrice), 2));
    // Collected after the SetShown calls, because the active state decides who gets a place in the
    // row.
    std::vector<engine::RectTransform*> row;
    for (engine::GameObject* b : {draw, freeBuy, jewelBuy})
        if (b && b->activeSelf())
            if (auto* rt = b->GetComponent<engine::RectTransform>()) row.push_back(rt);
    float width = 0;
    for (auto* rt : row) width += rt->sizeDelta().x;
    // The empty case is split off because size() - 1 is unsigned and would wrap to a huge number.
    width += kButtonGap * static_cast<float>(row.empty() ? 0 : row.size() - 1);
    // Widths 200 and 160 make a row of 390 with the gap. It starts at -195, the first button is
    // centred at -95, the next starts at 35 and is centred at 115, ending at 195.
    float x = -width / 2;
    for (auto* rt : row) {
        const float w = rt->sizeDelta().x;
        rt->SetAnchoredPosition({x + w / 2, rt->anchoredPosition().y});
        x += w + kButtonGap;
    }
}

void GiftOffer::ClaimForAdvert(int type, std::function<void()> onPaid) {
    // Without the advertisement service the player sees a prompt and onPaid is dropped uncalled.
    if (!GameAdvert::instance) {
        UI_Prompt::Show(3);
        return;
    }
    GameAdvert::instance->ShowRequestRewardBasedVideo(AdvertName(type), std::move(onPaid));
}

void GiftOffer::ClaimForJewels(int jewelPrice, const std::function<void()>& onPaid) {
    // A missing top bar or a refused payment ends here, with nothing reported and no reward given.
    if (!UI_Top::instance || !UI_Top::instance->SubJewel(jewelPrice)) return;
    StatisticData::OnStatistic_UseJewelSum("FreeBigGift", jewelPrice);
    // Runs before this function returns. onPaid must hold a function, since calling an empty
    // std::function throws.
    onPaid();
}

} // namespace game
