/*
 * Shows a looping hand animation and a caption for the first of three beginner steps that is
 * unfinished and can be done right now. Update drives it each frame: Observe compares the board
 * and save data with what it saw before and saves finished steps, Choose picks a step and its two
 * slots, and Show draws it, or Hide clears it. Observe must run before Choose, or a step finished
 * this frame would still be hinted. Once allDone_ is true, Update only hides, so the board is no
 * longer examined.
 */
#include "game/screens/NewPlayerGuide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/battle/Game.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/data/UI_Config.h"
#include "game/data/UserData.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

NewPlayerGuide* NewPlayerGuide::instance = nullptr;

namespace {

// Steps are saved under the numbers 1 to 3, the same values as the Step enum, so a new hint needs
// both extended.
constexpr int kSteps = 3;
constexpr float kAppear = 0.35f; // seconds the hand takes to press at the start of a drag
constexpr float kMove = 1.1f;    // seconds of the drag itself
constexpr float kLeave = 0.4f;   // seconds it rests at the end and fades

// Follows child order, which keeps an index in frontLevels_ on the same slot from frame to frame.
// Children without a Compound_Item are left out, and the list is empty before the board exists.
std::vector<Compound_Item*> Slots() {
    std::vector<Compound_Item*> out;
    GameTra* tra = GameTra::instance;
    if (!tra || !tra->m_Turret_Tra) return out;
    for (engine::GameObject* s : tra->m_Turret_Tra->children())
        if (auto* item = s->GetComponent<Compound_Item>()) out.push_back(item);
    return out;
}

bool Idle(const Compound_Item* c) { return c->itemState == CompoundState::Has && c->GetTurretObj(); }

// Eases in and out with zero speed at both ends: 0.25 gives 0.156, 0.5 gives 0.5. Input outside 0
// to 1 is clamped.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void SetShown(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

} // namespace

void NewPlayerGuide::Awake() {
    instance = this;
    allDone_ = IsAllDone();
    if (m_Hand_Obj)
        if (auto* img = m_Hand_Obj->GetComponent<engine::UiImage>()) img->raycastTarget = false;
    Hide();
}

// Clears the pointer only if it is still this guide's, so a newer one that has taken it over stays
// registered.
void NewPlayerGuide::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool NewPlayerGuide::IsAllDone() {
    for (int s = 1; s <= kSteps; ++s)
        if (!UserData::IsGuideDone(s)) return false;
    return true;
}

void NewPlayerGuide::Update() {
    Game* g = Game::instance;
    const bool onMain = g && g->isMain && UIManager::CurUIID() == UIID::UI_Main;
    // onMain is true only with a non-null g, so the order of these tests keeps the mode read off a
    // null pointer.
    if (allDone_ || !onMain || g->mode != 1) {
        // Another board or a panel in front: what was seen of the front row no longer counts.
        frontLevels_.clear();
        Hide();
        return;
    }
    Observe();
    if ((allDone_ = IsAllDone())) {
        Hide();
        return;
    }
    Compound_Item* from = nullptr;
    Compound_Item* to = nullptr;
    // Choose runs even when the step is dropped below. Show then hides and rewinds the clock, so
    // the hint restarts from its first moment afterwards.
    Step step = Choose(from, to);
    // A turret in the hand: the player is busy, and the hint would stand in the way of the drop.
    if (g->GetClickTurretObj()) step = Step::None;
    // The win gift box has the stage while it waits.
    if (g->isOpenGift) step = Step::None;
    Show(step, from, to);
}

void NewPlayerGuide::Observe() {
    Game* g = Game::instance;
    // Tested before step 1 so that a merge finishes both steps within the same call.
    if (!UserData::IsGuideDone(3) && UserData::GetTurretCompoundLevel() > 1) UserData::SetGuideDone(3);
    // A merge is a drag as well.
    if (!UserData::IsGuideDone(1) && UserData::IsGuideDone(3)) UserData::SetGuideDone(1);
    if (!UserData::IsGuideDone(2) &&
        (UserData::GetBuyLevelSum(1) > 0 || (g->curBuyLevel > 1 && UserData::GetBuyLevelSum(g->curBuyLevel) > 0)))
        UserData::SetGuideDone(2);

    // Only the player's drags change a front slot to another turret: buys and boxes land in reserve.
    std::vector<int> front;
    for (Compound_Item* c : Slots())
        if (c->isAttack) front.push_back(c->level);
    // Sizes differ on the first look after a clear, so that frame only records a baseline and
    // completes nothing.
    if (!UserData::IsGuideDone(1) && front.size() == frontLevels_.size())
        for (size_t i = 0; i < front.size(); ++i)
            if (front[i] > 0 && front[i] != frontLevels_[i]) {
                UserData::SetGuideDone(1);
                break;
            }
    frontLevels_ = std::move(front);
}

// Tries the steps in order and falls through when an unfinished one cannot be carried out now, so
// a later step may be hinted first. The two slots are set for Front and Merge and null otherwise.
NewPlayerGuide::Step NewPlayerGuide::Choose(Compound_Item*& from, Compound_Item*& to) const {
    Game* g = Game::instance;
    const std::vector<Compound_Item*> slots = Slots();
    from = to = nullptr;
    if (!UserData::IsGuideDone(1)) {
        for (Compound_Item* c : slots) {
            if (!from && !c->isAttack && Idle(c)) from = c;
            if (!to && c->isAttack && c->itemState == CompoundState::NoHas) to = c;
        }
        if (from && to) return Step::Front;
    }
    if (!UserData::IsGuideDone(2) && g->GetFirstFreeItem() && g->buyPrice > 0 && UserData::GetGold() >= g->buyPrice) {
        // The search for step 1 may have found just one of its two slots; drop it.
        from = to = nullptr;
        return Step::Buy;
    }
    if (!UserData::IsGuideDone(3)) {
        const int maxLevel = UI_Config::compoundLevelConfig.maxLevel;
        const int highest = UserData::GetTurretCompoundLevel();
        // Best a reserve turret onto an equal one in the front row, then one in reserve, then two in front.
        auto rank = [](const Compound_Item* a, const Compound_Item* b) { return (a->isAttack ? 0 : 2) + (b->isAttack ? 1 : 0); };
        Compound_Item* best[2] = {nullptr, nullptr};
        for (Compound_Item* a : slots) {
            if (!Idle(a) || a->level >= maxLevel) continue;
            // Merging two turrets of the highest level reached needs the controller's permission;
            // lower pairs do not.
            if (a->level == highest && !g->IsCanCompound_2()) continue;
            for (Compound_Item* b : slots) {
                if (b == a || !Idle(b) || b->level != a->level) continue;
                // Strictly greater, so among equal scores the first pair in slot order stays and
                // the hand does not jump between them.
                if (!best[0] || rank(a, b) > rank(best[0], best[1])) best[0] = a, best[1] = b;
            }
        }
        if (best[0]) {
            from = best[0];
            to = best[1];
            return Step::Merge;
        }
    }
    from = to = nullptr;
    return Step::None;
}

void NewPlayerGuide::Show(Step step, Compound_Item* from, Compound_Item* to) {
    if (step == Step::None) {
        Hide();
        return;
    }
    // Only a change of step rewinds the loop; new slots for the same step just move the path's
    // ends.
    if (step != shown_) clock_ = 0;
    shown_ = step;
    clock_ += engine::Time::unscaledDeltaTime();

    if (m_Info_Obj) {
        SetShown(m_Info_Obj, true);
        engine::GameObject* label = m_Info_Obj->GetComponent<engine::Text>() ? m_Info_Obj : m_Info_Obj->GetChild(0);
        if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr)
            t->SetText(UI_Config::GetTxt("txt_guide_" + std::to_string(static_cast<int>(step))));
    }
    engine::RectTransform* hand = m_Hand_Obj ? m_Hand_Obj->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = hand ? hand->canvas() : nullptr;
    auto* img = m_Hand_Obj ? m_Hand_Obj->GetComponent<engine::UiImage>() : nullptr;

    if (step == Step::Buy) {
        // With the default 0.9 s pulse, wave is 0 at the start and 1 at 0.45 s, where the button
        // stands at 1.09 and the hand at 0.88.
        const float t = std::fmod(clock_, pulsePeriod) / pulsePeriod;
        const float wave = 0.5f - 0.5f * std::cos(t * 6.2831853f);
        SetBuyScale(1 + pulseSize * wave);
        // The hand taps the button in time with the pulse.
        auto* button = m_Buy_Btn_Obj ? m_Buy_Btn_Obj->GetComponent<engine::RectTransform>() : nullptr;
        engine::Canvas* bar = button ? button->canvas() : nullptr;
        if (hand && canvas && bar) {
            // Button and hand may lie on different canvases, so the point goes through screen
            // pixels.
            const glm::vec2 centre = canvas->ScreenToCanvas(bar->CanvasToScreen(button->canvasBounds().center()));
            hand->SetAnchoredPosition(centre + glm::vec2(150.0f, -80.0f)); // clear of the price
            m_Hand_Obj->transform().SetLocalScale(glm::vec3(1.0f - 0.12f * wave));
            if (img) img->SetAlpha(1);
            SetShown(m_Hand_Obj, true);
        }
        return;
    }
    // A change from Buy straight to a drag hint does not pass through Hide, so the button's size
    // is restored here.
    SetBuyScale(1);

    engine::CameraView* view = engine::CameraView::main();
    // Without a hand, a camera or both slots the caption still shows, alone.
    if (!hand || !canvas || !view || !from || !to) {
        SetShown(m_Hand_Obj, false);
        return;
    }
    const glm::vec2 screen = Game::GetPointerScreenSize();
    auto onCanvas = [&](const Compound_Item* c) {
        glm::vec3 s = view->camera().WorldToScreen(c->transform().position(), screen);
        return canvas->ScreenToCanvas({s.x, s.y});
    };
    const glm::vec2 a = onCanvas(from), b = onCanvas(to);
    // The three phases last 1.85 s; of the default 2.4 s period the remaining 0.55 s is the pause.
    // A period below 1.85 s would cut the drag short.
    const float t = std::fmod(clock_, period);
    float alpha = 1, scale = 1;
    glm::vec2 at = a;
    if (t < kAppear) {
        alpha = t / kAppear;
        scale = 1.2f - 0.2f * alpha; // comes down onto the turret: a press
    } else if (t < kAppear + kMove) {
        // At t = 0.9 the share is (0.9 - 0.35) / 1.1 = 0.5, so the hand is halfway.
        at = a + (b - a) * Smooth((t - kAppear) / kMove);
    } else if (t < kAppear + kMove + kLeave) {
        at = b;
        alpha = 1 - (t - kAppear - kMove) / kLeave;
        scale = 1 + 0.2f * (1 - alpha); // lifts off: the release
    } else {
        // The hand stays active but transparent at the target until the loop wraps.
        at = b;
        alpha = 0;
    }
    hand->SetAnchoredPosition(at);
    m_Hand_Obj->transform().SetLocalScale(glm::vec3(scale));
    if (img) img->SetAlpha(alpha);
    SetShown(m_Hand_Obj, true);
}

glm::vec2 NewPlayerGuide::HandScreenPoint() const {
    engine::RectTransform* hand = m_Hand_Obj ? m_Hand_Obj->GetComponent<engine::RectTransform>() : nullptr;
    engine::Canvas* canvas = hand ? hand->canvas() : nullptr;
    if (!canvas) return glm::vec2(0.0f);
    return canvas->CanvasToScreen(hand->anchoredPosition());
}

void NewPlayerGuide::Hide() {
    // Must be read before shown_ is reset, or a button caught mid-pulse would keep its enlarged
    // size.
    if (shown_ == Step::Buy) SetBuyScale(1);
    shown_ = Step::None;
    clock_ = 0;
    SetShown(m_Hand_Obj, false);
    SetShown(m_Info_Obj, false);
}

void NewPlayerGuide::SetBuyScale(float s) {
    if (m_Buy_Btn_Obj) m_Buy_Btn_Obj->transform().SetLocalScale(glm::vec3(s));
}

} // namespace game
