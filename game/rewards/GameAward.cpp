/*
 * Shows, animates and credits rewards, each described by a kind number and an amount string. A
 * grant asks GetTarget where the kind's icons should land, launches them through FlyIcons, and
 * starts a sequence that waits before Credit parses the string and changes the player's data.
 * Animation and credit do not depend on each other: a kind without a target, or a scene without a
 * flying layer, loses its icons but is still credited. Awake publishes the shared instance and
 * OnDestroy withdraws it.
 */
#include "game/rewards/GameAward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/battle/Game.h"
#include "game/data/GameTools.h"
#include "game/data/SafeMath.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/rewards/AddItem_Anim.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_Top.h"

namespace game {

GameAward* GameAward::instance = nullptr;

namespace {

// An amount that does not parse counts as 0 here and in the two helpers below, so a malformed
// entry adds nothing instead of raising an error.
uint64_t ParseU64(const std::string& s) {
    uint64_t v = 0;
    return GameTools::TryParseU64(s, v) ? v : 0;
}
float ParseSeconds(const std::string& s) {
    double v = 0;
    return GameTools::TryParseDouble(s, v) ? static_cast<float>(v) : 0.0f;
}
int ParseInt(const std::string& s) {
    int v = 0;
    return GameTools::TryParseInt(s, v) ? v : 0;
}

} // namespace

void GameAward::Awake() { instance = this; }

void GameAward::AddGoldThroughBar(uint64_t gold) {
    if (UI_Bottom::instance)
        UI_Bottom::instance->AddGold(gold, "Game");
    else
        UI_Bottom::CreditGold(gold);
}

void GameAward::OnDestroy() {
    // Only the current holder clears the pointer, so destroying an older controller after a new
    // one woke up leaves the new one registered.
    if (instance == this) instance = nullptr;
}

glm::vec3 GameAward::UiPoint(const engine::GameObject& obj) {
    auto* rt = obj.GetComponent<engine::RectTransform>();
    if (!rt) return glm::vec3(0.0f);
    glm::vec2 c = rt->canvasBounds().center();
    return {c.x, c.y, 0.0f};
}

bool GameAward::GetTarget(int type, glm::vec3& out) {
    engine::GameObject* target = nullptr;
    switch (type) {
    // Both gift-box kinds, 3 and 7, share the gold counter as their destination.
    case 0:
    case 2:
    case 3:
    case 7:
        if (UI_Bottom::instance) target = UI_Bottom::instance->m_Gold_Obj;
        break;
    case 1:
        if (UI_Top::instance) target = UI_Top::instance->m_Jewel_Obj;
        break;
    case 4:
        if (UI_Main::instance) target = UI_Main::instance->m_SpeedUp_Btn_Obj;
        break;
    case 5:
        if (UI_Main::instance) target = UI_Main::instance->m_AutoMode_Btn_Obj;
        break;
    case 6:
        if (UI_Main::instance) target = UI_Main::instance->m_DoubleGold_Btn_Obj;
        break;
    case 9:
        if (UI_Main::instance) target = UI_Main::instance->m_DoubleHarm_Btn_Obj;
        break;
    // Kind 8 ends here too; out is left unset, so callers must test the result before using it.
    default:
        return false;
    }
    // A known kind whose screen or counter is absent still gets a destination, the middle of the
    // 1080 x 1920 canvas.
    out = target ? UiPoint(*target) : glm::vec3(540.0f, 960.0f, 0.0f);
    return true;
}

void GameAward::OnShowAward_0(engine::UiImage* _img, engine::Text* _text, int type, const std::string& num) const {
    const auto& sprites = UserData::IsFestivalMode() ? m_Award_Sprites_2 : m_Award_Sprites;
    auto icon = [&](size_t i) {
        // A missing image or a list that is too short leaves the card's present picture in place.
        if (_img && i < sprites.size()) _img->sprite = sprites[i];
    };
    auto text = [&](const std::string& t) {
        if (_text) _text->SetText(t);
    };
    switch (type) {
    case 0:
        icon(0);
        text("+ " + UI_Config::OnNumConversions(num, 2));
        break;
    case 1:
        icon(1);
        text("+ " + UI_Config::OnNumConversions(num, 2));
        break;
    case 2:
        icon(0);
        // For this kind num is a multiplier: with offline gold at 500 and num "3" the card reads
        // 1500 before formatting. Credit repeats the product when it pays, using the offline gold
        // of that moment.
        text("+ " + UI_Config::OnNumConversions(SafeMath::SatMul(UI_Config::GetOfflineGold(), ParseU64(num)), 2));
        break;
    case 3:
        icon(3);
        // The text is fixed and num is not read, while Credit queues whatever advertGiftLevels
        // holds. The card matches the grant only while that list has four entries, and kind 7's "+
        // 8" rests on the same four taken twice.
        text("+ 4");
        break;
    case 4:
    case 5:
    case 6:
        icon(static_cast<size_t>(type));
        text("+ " + UI_Config::OnTimeText(ParseInt(num)));
        break;
    case 7:
        icon(7);
        text("+ 8");
        break;
    case 8: {
        // Here num is a compound level id, not an amount. An unknown level or turret leaves the
        // card as it was.
        const CompoundLevelData* lv = UI_Config::GetCompoundLevelData(ParseInt(num));
        const TurretData* turret = lv ? UI_Config::GetTurretData(lv->turretId) : nullptr;
        if (!turret) break;
        if (_img) {
            try {
                _img->sprite = UI_Config::LoadSprite(turret->sprite);
            } catch (const std::exception&) {
                // A missing picture leaves the card's icon; the name still says what it is.
            }
        }
        text(UI_Config::GetTxt(turret->name));
        break;
    }
    case 9:
        // Kind 8 takes its picture from the turret, so slot 8 of the list belongs to kind 9.
        icon(8);
        text("+ " + UI_Config::OnTimeText(ParseInt(num)));
        break;
    default:
        break;
    }
}

void GameAward::StartIcons(int type, glm::vec3 from, glm::vec3 to) { FlyIcons(type, from, to); }

void GameAward::CreditLater(float delay, std::function<void()> credit) {
    if (!credit) return;
    // A disabled object pays at once instead of leaving the credit to a sequence.
    if (!isActiveAndEnabled()) {
        credit();
        return;
    }
    StartSequence(ICreditLater(delay, std::move(credit)));
}

// The sequence outlives the call that started it, so it takes its arguments by value; a reference
// to the caller's string or function could dangle after the wait. The other sequences follow the
// same rule.
engine::Sequence GameAward::ICreditLater(float delay, std::function<void()> credit) {
    co_await engine::Wait(delay);
    credit();
}

void GameAward::FlyIcons(int type, glm::vec3 from, glm::vec3 to, int count) {
    if (type < 0 || type > 9 || type == 8 || !m_Fly_Tra) return;
    engine::Random& rnd = engine::Random::Shared();
    // Gold and jewel kinds, 0 to 2, send a random handful and the others a single icon. An
    // explicit 0 creates none.
    if (count < 0) count = (type <= 2) ? rnd.Range(5, 10) : 1;
    size_t index = type == 9 ? 8u : static_cast<size_t>(type);
    // Jewels keep their own picture in the festival mode; only the two gold kinds are replaced.
    bool candy = (type == 0 || type == 2) && UserData::IsFestivalMode() && !m_Candy_Sprites.empty();
    for (int i = 0; i < count; ++i) {
        engine::Sprite pic;
        if (candy)
            pic = m_Candy_Sprites[static_cast<size_t>(rnd.Range(0, static_cast<int>(m_Candy_Sprites.size())))];
        else if (index < m_AwardAnim_Sprites.size())
            pic = m_AwardAnim_Sprites[index];
        engine::GameObject& icon = scene().CreateObject("AwardIcon", m_Fly_Tra);
        auto& rt = icon.AddComponent<engine::RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta({iconSize, iconSize});
        auto& img = icon.AddComponent<engine::UiImage>();
        img.sprite = pic;
        // Icons in flight must not catch touches meant for the buttons beneath them.
        img.raycastTarget = false;
        icon.AddComponent<AddItem_Anim>().OnAnimInit(from, to, m_Fly_Tra);
    }
}

void GameAward::OnAddAwardAnim(int type, const std::string& num, glm::vec3 startPos) {
    glm::vec3 to;
    if (GetTarget(type, to)) StartIcons(type, startPos, to);
    // A festival turret has no counter to fly to, so there is no arrival to wait for.
    if (type == 8) {
        Credit(type, num);
        return;
    }
    StartSequence(IOnAddAwardAnim(type, num));
}

engine::Sequence GameAward::IOnAddAwardAnim(int type, std::string num) {
    // The credit lands 0.2 s before the icons do, so the counter is already rising when they arrive.
    co_await engine::Wait(0.7f);
    Credit(type, num);
}

void GameAward::OnAddAwardAnim_4(const std::vector<int>& types, const std::vector<std::string>& nums,
                                 const std::vector<glm::vec3>& startPoss) {
    // With 3 kinds, 2 amounts and 3 positions, n is 2 and the third kind is dropped. Cutting first
    // keeps every index below valid in all three lists.
    size_t n = std::min({types.size(), nums.size(), startPoss.size()});
    std::vector<int> t(types.begin(), types.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<std::string> v(nums.begin(), nums.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 to;
        if (GetTarget(t[i], to)) StartIcons(t[i], startPoss[i], to);
    }
    StartSequence(IOnAddAwardAnim_4(std::move(t), std::move(v)));
}

engine::Sequence GameAward::IOnAddAwardAnim_4(std::vector<int> types, std::vector<std::string> nums) {
    co_await engine::Wait(0.7f);
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] != 8) Credit(types[i], nums[i]);
}

void GameAward::OnAddAwardBoxAnim(int type, const std::string& /*num*/, glm::vec3 endPos) {
    // The flight starts at the centre of the main screen's element, or mid-canvas without one;
    // type only selects the pictures and their number.
    glm::vec3 from(540.0f, 960.0f, 0.0f);
    if (UI_Main::instance) from = UiPoint(UI_Main::instance->gameObject());
    StartIcons(type, from, endPos);
    StartSequence(IOnAddAwardBoxAnim());
}

engine::Sequence GameAward::IOnAddAwardBoxAnim() { co_await engine::Wait(0.7f); }

std::string GameAward::GetAdvertGiftLevels() {
    int top = UserData::IsFestivalMode() ? UserData::GetTurretCompoundLevel_2() : UserData::GetTurretCompoundLevel();
    const CompoundLevelData* rec = UI_Config::GetCompoundLevelData(top);
    return rec ? rec->advertGiftLevels : std::string();
}

void GameAward::OnAdvertAward_Gift_2() {
    std::string levels = GetAdvertGiftLevels();
    // Joining the list to itself doubles it: "3/4" becomes "3/4/3/4". An empty list gives "/",
    // which has no non-empty entry and so queues nothing.
    Add_AdvertGift_List(levels + "/" + levels);
}

void GameAward::Add_AdvertGift_List(const std::string& levelIds) {
    if (Game::instance) Game::instance->Add_AdvertGift_List(levelIds);
}

// Pays immediately, without animation or delay, so callers decide the timing. The meaning of num
// changes with the kind: an amount, a multiplier, seconds or a level id; kinds 3 and 7 ignore it.
void GameAward::Credit(int type, const std::string& num) {
    switch (type) {
    case 0:
        AddGoldThroughBar(ParseU64(num));
        break;
    case 1: {
        double v = 0;
        // Jewels are parsed as a double, and text that does not parse skips the call altogether.
        if (GameTools::TryParseDouble(num, v)) UserData::AddJewel(v);
        break;
    }
    case 2:
        // SatMul stands in for a plain product, which would wrap around in 64 bits and turn a huge
        // reward into a small one.
        AddGoldThroughBar(SafeMath::SatMul(ParseU64(num), UI_Config::GetOfflineGold()));
        break;
    case 3:
        Add_AdvertGift_List(GetAdvertGiftLevels());
        break;
    case 4:
        UserData::AddSteedUpTime(ParseSeconds(num));
        break;
    case 5:
        UserData::AddAutomaticMode(ParseSeconds(num));
        break;
    case 6:
        UserData::AddDoubleGoldTime(ParseSeconds(num));
        break;
    case 7:
        OnAdvertAward_Gift_2();
        break;
    case 8:
        if (Game::instance) Game::instance->OnCreateFestivalTurret(ParseInt(num));
        break;
    case 9:
        UserData::AddDoubleHarmTime(ParseSeconds(num));
        break;
    default:
        break;
    }
}

} // namespace game
