/*
 * Lays out eight reward panels on the manager's canvas, gives their components the layout elements
 * they work with, and registers each under its id. Build first creates all the panel roots hidden,
 * then adds components and fills their fields panel by panel inside one batch that lasts until it
 * returns. Elements are found by path, so the strings here and the names in the layouts must
 * change together. Growing lists take their first row from the layout and later rows from a
 * factory, and both pass through the same Bind function, so rows of either origin are wired alike.
 */
#include "content/DailyPanels.h"

#include "content/Panels.h"
#include "content/Style.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/rewards/UI_Achieve.h"
#include "game/rewards/UI_AchievePrompt.h"
#include "game/rewards/UI_Achieve_Item.h"
#include "game/rewards/UI_FestivalTask.h"
#include "game/rewards/UI_FestivalTask_Item.h"
#include "game/rewards/UI_OnlineAward.h"
#include "game/rewards/UI_OnlineAward_Item.h"
#include "game/rewards/UI_PromptFestival.h"
#include "game/rewards/UI_SignIn.h"
#include "game/rewards/UI_SignIn_Item.h"
#include "game/rewards/UI_SwitchMode.h"
#include "game/rewards/UI_Tunetable.h"
#include "game/rewards/UI_Tunetable_Item.h"
#include "game/ui/UIManager.h"

#include <cmath>

namespace content {

using engine::GameObject;
using engine::UiBinder;

namespace {

// The wheel's face: six wedges in two warm tones with a thin white spoke between them. Segment k lies
// 60 x k degrees clockwise from the top, under its prize, and turns with the wheel.
class WheelFace : public engine::Graphic {
public:
    // The face is only a picture and is not meant to take pointer hits.
    WheelFace() { raycastTarget = false; }
    void Draw(engine::UiDrawContext& ctx) override {
        engine::RectTransform* rt = rectTransform();
        if (!rt) return;
        const engine::UiRect r = rt->rect();
        const glm::vec2 c = r.center();
        // Half of the shorter side, so the circle stays inside a rectangle that is not square.
        const float radius = std::min(r.size.x, r.size.y) * 0.5f;
        // Three tones for six wedges: k % 3 gives opposite wedges, such as 0 and 3, the same tone,
        // while neighbours differ, also where wedge 5 (tone 2) meets wedge 0 (tone 0).
        const engine::Color tones[3] = {engine::Color::Hex(0xFF7A59), engine::Color::Hex(0xFFC93F),
                                        engine::Color::Hex(0x5CC8F0)};
        // Each wedge's arc is cut into 16 chords of 3.75 degrees. More steps give a rounder rim at
        // the cost of one more triangle per step and wedge.
        constexpr int kSteps = 16;
        for (int k = 0; k < 6; ++k) {
            // Vertex 0 is the wedge's centre and the rim points follow from index 1, so the wedge
            // is a fan of 18 vertices and 16 triangles.
            std::vector<engine::Vertex2D> v{{engine::ui2d::Apply(ctx.toScreen, c), ctx.Final(engine::ToVec4(tones[k % 3]))}};
            std::vector<int> idx;
            // Centred on 60k clockwise from the top: from 60k - 30 to 60k + 30.
            for (int s = 0; s <= kSteps; ++s) {
                // For k = 1 this runs from 30 degrees at s = 0 through 60 at s = 8 to 90 at s =
                // 16.
                float deg = 60.0f * static_cast<float>(k) - 30.0f + 60.0f * static_cast<float>(s) / kSteps;
                float a = glm::radians(deg);
                // Sine for x and cosine for y measure the angle from the top and clockwise: 0
                // degrees gives (0, 1) and 90 degrees gives (1, 0). Points are worked out in the
                // element's own space, and toScreen then applies its placement and rotation.
                glm::vec2 p = c + glm::vec2(std::sin(a), std::cos(a)) * radius;
                v.push_back({engine::ui2d::Apply(ctx.toScreen, p), ctx.Final(engine::ToVec4(tones[k % 3]))});
                // The point just added has index s + 1 and the one before it index s, so the first
                // triangle, at s = 1, is 0, 1, 2. At s = 0 there is no earlier rim point to join.
                if (s > 0) idx.insert(idx.end(), {0, s, s + 1});
            }
            ctx.renderer.DrawGeometry(v, idx);
            // The spoke on the wedge's leading edge.
            float a0 = glm::radians(60.0f * static_cast<float>(k) - 30.0f);
            // The side vector is dir turned by a right angle, which gives the spoke its width
            // whatever its direction.
            glm::vec2 dir(std::sin(a0), std::cos(a0)), side(dir.y, -dir.x);
            // Half the width: a spoke measures 2.4 percent of the radius across and scales with
            // the wheel.
            const float w = radius * 0.012f;
            std::vector<engine::Vertex2D> spoke;
            // The corners go round the outline, two at the centre and two at the rim, as the index
            // list needs to split the quad along its 0-2 diagonal.
            for (glm::vec2 p : {c + side * w, c - side * w, c + dir * radius - side * w, c + dir * radius + side * w})
                spoke.push_back({engine::ui2d::Apply(ctx.toScreen, p), ctx.Final(glm::vec4(1.0f))});
            ctx.renderer.DrawGeometry(spoke, {0, 1, 2, 0, 2, 3});
        }
    }
};

// The wheel's pointer: a red wedge with a white rim pointing down at the prize under it.
class WheelPointer : public engine::Graphic {
public:
    WheelPointer() { raycastTarget = false; }
    void Draw(engine::UiDrawContext& ctx) override {
        engine::RectTransform* rt = rectTransform();
        if (!rt) return;
        const engine::UiRect r = rt->rect();
        // Draws the triangle shrunk by inset, with y pointing up. The tip moves by 1.8 times the
        // inset because the slanted sides meet there at a sharp angle; an inset of 10 lifts it by
        // 18.
        auto tri = [&](float inset, glm::vec4 colour) {
            const glm::vec2 tl(r.min.x + inset, r.max().y - inset), tr(r.max().x - inset, r.max().y - inset),
                tip(r.center().x, r.min.y + inset * 1.8f);
            std::vector<engine::Vertex2D> v;
            for (glm::vec2 p : {tl, tr, tip}) v.push_back({engine::ui2d::Apply(ctx.toScreen, p), ctx.Final(colour)});
            ctx.renderer.DrawGeometry(v, {0, 1, 2});
        };
        // The order matters: the full white triangle goes first and the smaller red one over it,
        // so what stays visible of the white is the rim.
        tri(0, glm::vec4(1.0f));
        tri(10, engine::ToVec4(Style::Danger));
    }
};

// Switches the panel off as soon as it is built, before Build adds any of the game's components to
// it.
GameObject& Hidden(GameObject& canvas, const char* path) {
    GameObject& root = engine::UiLayout::Build(canvas, path);
    root.SetActive(false);
    return root;
}

// Bind fills a field that wants a component, and Element gives the object itself. The ending of a
// field's name does not tell which: m_Award_Img_Obj goes through Bind, m_Prompt_Obj through
// Element.
void BindSignInItem(game::UI_SignIn_Item& it, const UiBinder& b) {
    b.Bind(it.m_Daily_Text, "txt_signin_day");
    b.Bind(it.m_Award_Img_Obj, "m_Award_Img_Obj");
    b.Bind(it.m_AwardNum_Text_Obj, "m_AwardNum_Text_Obj");
    it.m_Prompt_Obj = &b.Element("m_Prompt_Obj");
    it.m_Today_Img_Obj = &b.Element("m_Today_Img_Obj");
}

// A row has two award halves with the same parts under m_Award_Obj_0 and m_Award_Obj_1. They
// differ in the button: the first holds m_Draw_Btn_Obj, the second m_FreeDraw_Btn_Obj. Paths start
// at the row, so the function fits the layout's first row and those from the factory.
void BindOnlineItem(game::UI_OnlineAward_Item& it, const UiBinder& b) {
    it.m_Award_Obj_0 = &b.Element("m_Award_Obj_0");
    b.Bind(it.m_Award_Img_Obj_0, "m_Award_Obj_0/m_Award_Img_Obj_0");
    b.Bind(it.m_AwardNum_Text_Obj_0, "m_Award_Obj_0/m_AwardNum_Text_Obj_0");
    it.m_Effect_Img_Obj_0 = &b.Element("m_Award_Obj_0/m_Effect_Img_Obj_0");
    it.m_Unlock_Img_Obj_0 = &b.Element("m_Award_Obj_0/m_Unlock_Img_Obj_0");
    it.m_AlreadyDraw_Info_Obj_0 = &b.Element("m_Award_Obj_0/m_AlreadyDraw_Info_Obj_0");
    it.m_Draw_Btn_Obj = &b.Element("m_Award_Obj_0/m_Draw_Btn_Obj");
    it.m_Award_Obj_1 = &b.Element("m_Award_Obj_1");
    b.Bind(it.m_Award_Img_Obj_1, "m_Award_Obj_1/m_Award_Img_Obj_1");
    b.Bind(it.m_AwardNum_Text_Obj_1, "m_Award_Obj_1/m_AwardNum_Text_Obj_1");
    it.m_Effect_Img_Obj_1 = &b.Element("m_Award_Obj_1/m_Effect_Img_Obj_1");
    it.m_Unlock_Img_Obj_1 = &b.Element("m_Award_Obj_1/m_Unlock_Img_Obj_1");
    it.m_AlreadyDraw_Info_Obj_1 = &b.Element("m_Award_Obj_1/m_AlreadyDraw_Info_Obj_1");
    it.m_FreeDraw_Btn_Obj = &b.Element("m_Award_Obj_1/m_FreeDraw_Btn_Obj");
    // The time plate and the element after it lie outside both halves and belong to the row as a
    // whole.
    b.Bind(it.m_Award_Info_Obj, "TimePlate/m_Award_Info_Obj");
    it.m_CanDraw_Info_Obj = &b.Element("m_CanDraw_Info_Obj");
}

// Serves the task list and the achievement list alike, since both use the same row type.
void BindAchieveItem(game::UI_Achieve_Item& it, const UiBinder& b) {
    b.Bind(it.m_Achieve_Name_Text, "m_Achieve_Name_Text");
    b.Bind(it.m_Achieve_Slider, "m_Achieve_Slider");
    b.Bind(it.m_Achieve_Progress_Text, "m_Achieve_Slider/m_Achieve_Progress_Text");
    it.m_Draw_Btn_Obj = &b.Element("m_Draw_Btn_Obj");
    b.Bind(it.m_Award_Img, "AwardPlate/m_Award_Img");
    b.Bind(it.m_AwardNum_Text, "AwardPlate/m_AwardNum_Text");
    it.m_PromptDraw_Obj = &b.Element("m_PromptDraw_Obj");
}

// Close to the achievement row, but with a tick and a level text in place of the name and progress
// texts.
void BindFestivalItem(game::UI_FestivalTask_Item& it, const UiBinder& b) {
    b.Bind(it.m_Achieve_Slider, "m_Achieve_Slider");
    it.m_Draw_Btn_Obj = &b.Element("m_Draw_Btn_Obj");
    b.Bind(it.m_Award_Img, "AwardPlate/m_Award_Img");
    b.Bind(it.m_AwardNum_Text, "AwardPlate/m_AwardNum_Text");
    it.m_PromptDraw_Obj = &b.Element("m_PromptDraw_Obj");
    it.m_Tick_Img_Obj = &b.Element("m_Tick_Img_Obj");
    b.Bind(it.m_Level_Text, "LevelPlate/m_Level_Text");
}

// Rows of a list: the layout's own first row, and more built from the row layout on demand.
template <class Item, class BindFn> game::RowFactory Rows(const char* rowLayout, BindFn bind) {
    // The layout path is captured as a bare pointer and must outlive the factory, which the string
    // literals passed by Build do. The bind function is copied.
    return [rowLayout, bind](GameObject& list) -> GameObject* {
        // The factory may run long after Build's own batch has ended, so it opens one itself: the
        // row's component should not wake before its fields are bound.
        engine::Scene::Batch batch(list.scene());
        GameObject& row = engine::UiLayout::Build(list, rowLayout);
        bind(row.AddComponent<Item>(), UiBinder(row, rowLayout));
        return &row;
    };
}

// Only child 0 is wired. The layout must therefore hold at least one row, and further rows placed
// there would stay unbound.
template <class Item, class BindFn> void BindFirstRow(GameObject& list, BindFn bind) {
    GameObject* row = list.GetChild(0);
    bind(row->AddComponent<Item>(), UiBinder(*row, list.name()));
}

// The bars are looked up once, while building, so they have to be registered with the manager
// beforehand. A bar that is not asked for leaves its field untouched.
void WithBars(game::UIParent& p, bool top, bool bottom) {
    if (top) p.UI_Top_Obj = engine::Weak<GameObject>(game::UIManager::GetUi(game::UIID::UI_Top));
    if (bottom) p.UI_Bottom_Obj = engine::Weak<GameObject>(game::UIManager::GetUi(game::UIID::UI_Bottom));
}

} // namespace

void DailyPanels::Build(engine::Scene& scene) {
    game::UIManager* manager = game::UIManager::_instance;
    // Without a manager on a canvas there is nowhere to put the panels, and the call returns with
    // nothing built.
    if (!manager || !manager->gameObject().GetComponent<engine::Canvas>()) return;
    GameObject& canvas = manager->gameObject();
    Style::RegisterPalette();

    // All the panel layouts are built before the first panel is registered, so a broken one throws
    // while the manager still knows none of them. The row layouts are different: they are first
    // built when a factory runs.
    GameObject& signIn = Hidden(canvas, "Layouts/UI_SignIn");
    GameObject& online = Hidden(canvas, "Layouts/UI_OnlineAward");
    GameObject& wheel = Hidden(canvas, "Layouts/UI_Tunetable");
    GameObject& achieve = Hidden(canvas, "Layouts/UI_Achieve");
    GameObject& festival = Hidden(canvas, "Layouts/UI_FestivalTask");
    GameObject& prompt = Hidden(canvas, "Layouts/UI_PromptFestival");
    GameObject& switchMode = Hidden(canvas, "Layouts/UI_SwitchMode");
    GameObject& notice = Hidden(canvas, "Layouts/UI_AchievePrompt");

    // Stays open to the end of the function, so the components added below get their fields before
    // they wake.
    engine::Scene::Batch batch(scene);
    {
        UiBinder b(signIn, "UI_SignIn");
        auto& p = signIn.AddComponent<game::UI_SignIn>();
        p.m_SignIn_List_Obj = &b.Element("Card/m_SignIn_List_Obj");
        p.m_SignIn_Btn_Obj = &b.Element("Card/m_SignIn_Btn_Obj");
        p.m_SignedIn_Text_Obj = &b.Element("Card/m_SignedIn_Text_Obj");
        p.m_Return_Btn_Obj = &b.Element("Card/m_Return_Btn_Obj");
        // The cells are those the layout holds, however many there are; this list has no row
        // factory.
        for (GameObject* cell : p.m_SignIn_List_Obj->children())
            BindSignInItem(cell->AddComponent<game::UI_SignIn_Item>(), UiBinder(*cell, "UI_SignIn/" + cell->name()));
        WithBars(p, true, false);
        Panels::Pop(b.Element("Card"));
        manager->Register(game::UIID::UI_SignIn, signIn);
    }
    {
        UiBinder b(online, "UI_OnlineAward");
        auto& p = online.AddComponent<game::UI_OnlineAward>();
        b.Bind(p.m_CurTime_Text, "Card/txt_onlineaward_time");
        p.m_Item_List_Tra = &b.Element("Card/List/m_Item_List_Tra");
        p.m_Return_Btn_Obj = &b.Element("Card/m_Return_Btn_Obj");
        BindFirstRow<game::UI_OnlineAward_Item>(*p.m_Item_List_Tra, BindOnlineItem);
        // The same Bind function as for the first row, so a change to the row's elements has to be
        // made in both layouts.
        p.makeItem = Rows<game::UI_OnlineAward_Item>("Layouts/UI_OnlineAward_Item", BindOnlineItem);
        Panels::Pop(b.Element("Card"));
        manager->Register(game::UIID::UI_OnlineAward, online);
    }
    {
        UiBinder b(wheel, "UI_Tunetable");
        auto& p = wheel.AddComponent<game::UI_Tunetable>();
        // The field and the layout element share this spelling; renaming one alone breaks the
        // lookup.
        p.m_Retrun_Btn_Obj = &b.Element("Card/m_Retrun_Btn_Obj");
        p.m_Tunetable_Obj = &b.Element("Card/m_Tunetable_Obj");
        p.m_Award_List_Obj = &b.Element("Card/m_Tunetable_Obj/m_Award_List_Obj");
        b.Bind(p.m_AwardNum_Text_Obj, "Card/m_AwardNum_Text_Obj");
        p.m_FreeLotto_Btn_Obj_1 = &b.Element("Card/m_FreeLotto_Btn_Obj_1");
        p.m_JewelLotto_Btn_Obj = &b.Element("Card/m_JewelLotto_Btn_Obj");
        p.m_FreeLotto_Btn_Obj_2 = &b.Element("Card/m_FreeLotto_Btn_Obj_2");
        b.Bind(p.m_AwardInfo_Text_Obj, "Card/m_AwardInfo_Text_Obj");
        p.m_TunetablePanel_Obj = &b.Element("Card/m_TunetablePanel_Obj");
        // The face goes on the list that holds the segments, so wedges and prizes share one
        // transform and stay aligned when it turns. The pointer is a sibling of that list and is
        // not moved by its rotation.
        p.m_Award_List_Obj->AddComponent<WheelFace>();
        b.Element("Card/m_Tunetable_Obj/Pointer").AddComponent<WheelPointer>();
        int k = 0;
        for (GameObject* seg : p.m_Award_List_Obj->children()) {
            auto& it = seg->AddComponent<game::UI_Tunetable_Item>();
            // Ids count up from 0 in child order, the same numbering WheelFace uses for its
            // wedges. The segments in the layout must therefore be ordered clockwise from the top,
            // and six of them match the six wedges.
            it.id = k++;
            UiBinder sb(*seg, "UI_Tunetable/" + seg->name());
            sb.Bind(it.m_Gold_Img_Obj, "m_Gold_Img_Obj");
            sb.Bind(it.m_Text_Obj, "m_Text_Obj");
        }
        WithBars(p, true, false);
        Panels::Pop(b.Element("Card"));
        manager->Register(game::UIID::UI_Tunetable, wheel);
    }
    {
        UiBinder b(achieve, "UI_Achieve");
        auto& p = achieve.AddComponent<game::UI_Achieve>();
        p.m_Task_Content_Tra = &b.Element("Card/List/Content/m_Task_Content_Tra");
        p.m_Achieve_Content_Tra = &b.Element("Card/List/Content/m_Achieve_Content_Tra");
        p.m_Panel_Obj = &b.Element("m_Panel_Obj");
        BindFirstRow<game::UI_Achieve_Item>(*p.m_Task_Content_Tra, BindAchieveItem);
        BindFirstRow<game::UI_Achieve_Item>(*p.m_Achieve_Content_Tra, BindAchieveItem);
        p.makeTaskItem = Rows<game::UI_Achieve_Item>("Layouts/UI_Achieve_Item", BindAchieveItem);
        // One factory can serve both lists because it receives the target list as an argument and
        // keeps no state about it.
        p.makeAchieveItem = p.makeTaskItem;
        WithBars(p, true, true);
        Panels::Pop(b.Element("Card"));
        manager->Register(game::UIID::UI_Achieve, achieve);
    }
    {
        UiBinder b(festival, "UI_FestivalTask");
        auto& p = festival.AddComponent<game::UI_FestivalTask>();
        p.m_Task_Content_Tra = &b.Element("Card/List/m_Task_Content_Tra");
        // This element sits directly under the root, outside the card, so the card's pop does not
        // include it.
        p.m_Panel_Obj = &b.Element("m_Panel_Obj");
        BindFirstRow<game::UI_FestivalTask_Item>(*p.m_Task_Content_Tra, BindFestivalItem);
        p.makeItem = Rows<game::UI_FestivalTask_Item>("Layouts/UI_FestivalTask_Item", BindFestivalItem);
        WithBars(p, true, true);
        Panels::Pop(b.Element("Card"));
        manager->Register(game::UIID::UI_FestivalTask, festival);
    }
    {
        UiBinder b(prompt, "UI_PromptFestival");
        auto& p = prompt.AddComponent<game::UI_PromptFestival>();
        p.m_GoFestival_Btn_Obj = &b.Element("Card/m_GoFestival_Btn_Obj");
        p.m_Close_Btn_Obj = &b.Element("Card/m_Close_Btn_Obj");
        // This prompt has no list and asks for neither bar, so its two buttons are all that needs
        // wiring.
        Panels::Pop(b.Element("Card"));
        manager->Register(game::UIID::UI_PromptFestival, prompt);
    }
    {
        // The mode images hang directly under the root: there is no card here, and so no pop.
        UiBinder b(switchMode, "UI_SwitchMode");
        auto& p = switchMode.AddComponent<game::UI_SwitchMode>();
        p.m_Mode_Img_Obj_1 = &b.Element("m_Mode_Img_Obj_1");
        p.m_Mode_Img_Obj_2 = &b.Element("m_Mode_Img_Obj_2");
        p.m_Panel_Obj = &b.Element("m_Panel_Obj");
        manager->Register(game::UIID::UI_SwitchMode, switchMode);
    }
    {
        UiBinder b(notice, "UI_AchievePrompt");
        auto& p = notice.AddComponent<game::UI_AchievePrompt>();
        // Everything the notice shows lies inside this button, which is why the paths below start
        // with it.
        p.m_Prompt_Btn_Obj = &b.Element("m_Prompt_Btn_Obj");
        b.Bind(p.m_Tag_Img, "m_Prompt_Btn_Obj/IconPlate/m_Tag_Img");
        b.Bind(p.m_Info_Text, "m_Prompt_Btn_Obj/m_Info_Text");
        b.Bind(p.m_Achieve_Slider, "m_Prompt_Btn_Obj/m_Achieve_Slider");
        b.Bind(p.m_Progress_Text, "m_Prompt_Btn_Obj/m_Achieve_Slider/m_Progress_Text");
        p.m_Tick_Img_Obj = &b.Element("m_Prompt_Btn_Obj/m_Tick_Img_Obj");
        manager->Register(game::UIID::UI_AchievePrompt, notice);
    }
}

} // namespace content
