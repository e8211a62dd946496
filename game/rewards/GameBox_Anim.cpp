/*
 * Drops a box onto a board slot, lets it wobble, and on opening changes that slot through Game.
 * Init has to run first: it stores the slot and the levels, raises isCanOpen and starts the drop.
 * That flag gates the clock in Update as well as both opening paths; each path lowers it before
 * acting, so a tap and the timer cannot both pay out, and ends by destroying the object.
 */
#include "game/rewards/GameBox_Anim.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UserData.h"
#include "game/rewards/UI_BigGift.h"
#include "game/ui/UIManager.h"

namespace game {

void GameBox_Anim::Init(int _itemid, const std::string& _levelids, glm::vec3 _pos, int _type) {
    type = _type;
    isCanOpen = false;
    itemID = _itemid;
    levelIDs.clear();
    // Every piece counts here, an empty last one too; the draw leaves a trailing empty piece out.
    size_t start = 0;
    // "3/5/" becomes "3", "5" and "", while an empty string still gives one empty piece, so the
    // list holds at least one entry after Init.
    for (;;) {
        size_t slash = _levelids.find('/', start);
        levelIDs.push_back(_levelids.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (GameTra* tra = GameTra::instance; tra && tra->m_Other_Tra)
        transform().SetParent(&tra->m_Other_Tra->transform(), true);
    transform().SetPosition(_pos + glm::vec3(0.0f, 0.35f, 0.0f));
    if (engine::GameObject* first = gameObject().GetChild(0)) first->SetActive(true);
    time = 0;
    // Raised before the drop has finished, so the box can already be opened while it falls.
    isCanOpen = true;
    StartSequence(IDrop());
}

engine::Sequence GameBox_Anim::IDrop() {
    engine::GameObject* box = m_Box_Obj.Get();
    if (!box) co_return;
    box->transform().SetLocalPosition(endPos);
    engine::Tween::LocalMove(box->transform(), glm::vec3(0.0f), 0.5f).SetEase(engine::Ease::OutBounce);
    // Waits a little longer than the 0.5 s fall, so the wobble starts on a box at rest.
    co_await engine::Wait(0.6f);
    // The box may have been destroyed during the wait, so the weak handle is asked again instead
    // of trusting the old pointer.
    box = m_Box_Obj.Get();
    if (!box) co_return;
    // The middle turn covers twice the angle (20 to -20 degrees) in twice the time, which keeps
    // the swing speed even. With the default rotateTime one round lasts 0.2 + 0.25 + 0.5 + 0.25 +
    // 0.8 = 2 s.
    engine::TweenSequence::Create()
        .AppendInterval(0.2f)
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, rotate}, rotateTime))
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, -rotate}, 2 * rotateTime))
        .Append(engine::Tween::LocalRotate(box->transform(), {0, 0, 0}, rotateTime))
        .AppendInterval(0.8f)
        .SetLoops(-1)
        .SetTarget(*box);
}

void GameBox_Anim::Update() {
    if (type != 0 || !isCanOpen) return;
    time += engine::Time::deltaTime();
    if (time >= autoOpenTime) OnClick_OpenGift_Btn();
}

void GameBox_Anim::OnClick_OpenGift_Btn() {
    if (type == 1)
        OnOpenGift_1();
    else
        OnOpenGift_0();
}

// Picks one piece with equal chance; a level listed twice is twice as likely. For "3/5/" the list
// has three pieces, m drops to 2 and the index is 0 or 1.
int GameBox_Anim::DrawLevel() const {
    int m = static_cast<int>(levelIDs.size());
    // One trailing empty piece is left out. An empty piece in the middle stays in the draw and
    // ends in the fallback below.
    if (m > 0 && levelIDs.back().empty()) --m;
    Game* game = Game::instance;
    // Without a game or a positive buy level the fallback is 1, so the result is at least 1 on
    // every path.
    const int fallback = game && game->curBuyLevel > 0 ? game->curBuyLevel : 1;
    if (m <= 0) return fallback;
    const std::string& piece = levelIDs[static_cast<size_t>(engine::Random::Shared().Range(0, m))];
    int level = 0;
    if (!GameTools::TryParseInt(piece, level) || level <= 0) {
        engine::Log::Warn("gift box: level \"", piece, "\" is no turret level; the buy level is given");
        return fallback;
    }
    return level;
}

void GameBox_Anim::OnOpenGift_0() {
    if (!isCanOpen) return;
    isCanOpen = false;
    int level = DrawLevel();
    if (Game* game = Game::instance)
        if (Compound_Item* slot = game->GetCompoundItem(itemID)) slot->IsCreateTurret(level);
    // The box goes even when no game or slot was found; no turret is made then.
    scene().Destroy(&gameObject());
}

void GameBox_Anim::OnOpenGift_1() {
    if (!isCanOpen) return;
    isCanOpen = false;
    Game* game = Game::instance;
    if (game)
        if (Compound_Item* slot = game->GetCompoundItem(itemID)) slot->IsCreateTurret(0);
    // IsRate() spends one occasion of the rating countdown on every big box while the player has not rated.
    bool gift = UserData::IsRate() || StaticData::isOpenRate == 0 ||
                StaticData::appearRateVar < engine::Random::Shared().Range(0, 10000);
    // IsRate() stands first so that it runs on each opening; the random number is drawn only if
    // the first two tests fail. With appearRateVar at 2500, a draw of 6000 gives the gift and a
    // draw of 2000 the rating prompt.
    if (gift) {
        if (auto* big = dynamic_cast<UI_BigGift*>(UIManager::OpenUI(UIID::UI_BigGift, UIID::UI_None))) big->Init(1);
    } else {
        UIManager::OpenUI(UIID::UI_Rate, UIID::UI_None);
    }
    // Lets Game::OnUpdate_IsAppearFreeGift count towards the next big box, which it does not do
    // while the flag is set.
    if (game) game->isAppearFreeGift = false;
    scene().Destroy(&gameObject());
}

} // namespace game
