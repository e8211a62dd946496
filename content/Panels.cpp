/*
 * Turns layout files into working panels on one canvas. Build makes the hidden layouts first,
 * then, inside a scene batch, adds the game components, points their fields at named elements and
 * registers the panel roots with the manager by id. The bars are shared: the main panel holds
 * both, the guide holds the bottom bar's buy button, and CoinTarget reads the gold counter through
 * the bottom bar's instance. That sharing sets the order: layouts before components, and the
 * bottom bar bound before the guide.
 */
#include "content/Panels.h"

#include "content/GiftPanels.h"
#include "content/PanelIcons.h"
#include "content/Style.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/CameraView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/Game.h"
#include "game/rewards/GameAward.h"
#include "game/rewards/GameGlod_Anim.h"
#include "game/rewards/UI_Gain.h"
#include "game/rewards/UI_OffLine.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Loading.h"
#include "game/screens/NewPlayerGuide.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_NetWork.h"
#include "game/screens/UI_Prompt.h"
#include "game/screens/UI_Result.h"
#include "game/screens/UI_Top.h"
#include "game/services/GameSound.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::UiBinder;

// The root comes back inactive, so a panel stays out of sight until something activates it.
GameObject& Layout(GameObject& canvas, const char* path) {
    GameObject& root = engine::UiLayout::Build(canvas, path);
    root.SetActive(false);
    return root;
}

engine::Sprite S(const char* path) { return engine::Resources::LoadSprite(path); }

// Element gives the object and Bind a component of the field's own type. Element returns a
// reference, so a missing name cannot come back as null and the addresses taken here need no
// check.
void BindMain(game::UI_Main& m, const UiBinder& b) {
    m.m_PromptDeleteAll_Obj = &b.Element("m_PromptDeleteAll_Obj");
    m.m_AutoMode_Btn_Obj = &b.Element("m_AutoMode_Btn_Obj");
    m.m_SpeedUp_Btn_Obj = &b.Element("m_SpeedUp_Btn_Obj");
    m.m_DoubleGold_Btn_Obj = &b.Element("m_DoubleGold_Btn_Obj");
    m.m_DoubleHarm_Btn_Obj = &b.Element("m_DoubleHarm_Btn_Obj");
    m.m_OnlineAward_Btn_Obj = &b.Element("m_OnlineAward_Btn_Obj");
    m.m_AwardBox_Btn_Obj = &b.Element("m_AwardBox_Btn_Obj");
    m.m_Tunetable_Btn_Obj = &b.Element("m_Tunetable_Btn_Obj");
    m.m_Festival_Btn_Obj = &b.Element("m_Festival_Btn_Obj");
    m.m_CurLevel_Tra = &b.Element("m_CurLevel_Tra");
    m.m_StartBoss_Btn_Obj = &b.Element("m_StartBoss_Btn_Obj");
    m.m_Boss_Panel_Obj = &b.Element("m_Boss_Panel_Obj");
    m.m_BossBlood_Obj = &b.Element("m_BossBlood_Obj");
    // Has to come before the recolouring below, which goes through the slider without a null
    // check; only the fill rect and its image are tested there.
    b.Bind(m.m_BossBlood_Slider, "m_BossBlood_Slider");
    m.m_LevelPrompt_Obj = &b.Element("m_LevelPrompt_Obj");
    // The boss bar fills red, not in the green of progress bars.
    if (m.m_BossBlood_Slider->fillRect)
        if (auto* img = m.m_BossBlood_Slider->fillRect->gameObject().GetComponent<engine::UiImage>())
            img->SetColor(Style::Danger);
}

void BindTop(game::UI_Top& t, const UiBinder& b) {
    t.m_Jewel_Obj = &b.Element("m_Jewel_Obj");
    b.Bind(t.m_Jewel_Num_Text, "m_Jewel_Num_Text");
    t.m_Sound_Btn_Obj = &b.Element("m_Sound_Btn_Obj");
    t.m_SignIn_Btn_Obj = &b.Element("m_SignIn_Btn_Obj");
    t.m_AddJewel_Btn_Obj = &b.Element("m_AddJewel_Btn_Obj");
    t.m_AddJewel_Effect_Img_Obj = &b.Element("m_AddJewel_Effect_Img_Obj");
    t.m_AddJewel_ADs_Img_Obj = &b.Element("m_AddJewel_ADs_Img_Obj");
    b.Bind(t.m_AddJewel_CoolTime_Text, "m_AddJewel_CoolTime_Text");
    t.m_Sound_Btn_Sprites = {S(Icons::SoundOn), S(Icons::SoundOff)};
}

void BindBottom(game::UI_Bottom& u, const UiBinder& b) {
    u.m_Gold_Obj = &b.Element("m_Gold_Obj");
    b.Bind(u.m_Gold_Img, "m_Gold_Img");
    b.Bind(u.m_GoldNum_Text, "m_GoldNum_Text");
    u.m_AddGold_Obj = &b.Element("m_AddGold_Obj");
    b.Bind(u.m_AddGold_Img, "m_AddGold_Img");
    b.Bind(u.m_AddGoldNum_Text, "m_AddGoldNum_Text");
    u.m_Upgrade_Btn_Obj = &b.Element("m_Upgrade_Btn_Obj");
    u.m_TurretShop_Btn_Obj = &b.Element("m_TurretShop_Btn_Obj");
    u.m_Achieve_Btn_Obj = &b.Element("m_Achieve_Btn_Obj");
    u.m_Shop_Btn_Obj = &b.Element("m_Shop_Btn_Obj");
    u.m_FestivalTask_Btn_Obj = &b.Element("m_FestivalTask_Btn_Obj");
    u.m_CloseFestival_Btn_Obj = &b.Element("m_CloseFestival_Btn_Obj");
    u.m_Upgrade_Info_Obj = &b.Element("m_Upgrade_Info_Obj");
    u.m_TurretShop_Info_Obj = &b.Element("m_TurretShop_Info_Obj");
    u.m_Achieve_Info_Obj = &b.Element("m_Achieve_Info_Obj");
    u.m_Shop_Info_Obj = &b.Element("m_Shop_Info_Obj");
    u.m_FestivalTask_Info_Obj = &b.Element("m_FestivalTask_Info_Obj");
    u.m_CloseFestival_Info_Obj = &b.Element("m_CloseFestival_Info_Obj");
    u.m_BuyTurret_Btn_Obj = &b.Element("m_BuyTurret_Btn_Obj");
    b.Bind(u.m_BuyPrice_Text, "m_BuyPrice_Text");
    b.Bind(u.m_BuyPrice_Img, "m_BuyPrice_Img");
    b.Bind(u.m_BuyTurret_Img, "m_BuyTurret_Img");
    b.Bind(u.m_BuyTurretLevel_Text, "m_BuyTurretLevel_Text");
    u.m_CloseUI_Btn_Obj = &b.Element("m_CloseUI_Btn_Obj");
}

/// Where a coin ends its flight: a point on the camera's ray through the gold counter, close enough to
/// the lens that it reads as flying into the counter.
glm::vec3 CoinTarget() {
    // Camera and bar are looked up on each call. Without a camera, a bar or a bound counter the
    // coin goes to the fixed point {0, 6, -12}.
    engine::CameraView* view = engine::CameraView::main();
    game::UI_Bottom* bar = game::UI_Bottom::instance;
    if (!view || !bar || !bar->m_Gold_Obj) return {0.0f, 6.0f, -12.0f};
    auto* rt = bar->m_Gold_Obj->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return {0.0f, 6.0f, -12.0f};
    glm::vec2 screenSize = engine::EventSystem::Current().screenSize();
    // Two conversions in a row: the centre of the counter in canvas units becomes a screen
    // position, and the camera turns that into a world ray.
    glm::vec2 screen = canvas->CanvasToScreen(rt->canvasBounds().center());
    engine::Ray ray = view->camera().ScreenPointToRay(screen, screenSize);
    // Any point on this ray covers the same spot on screen, so the 3 only sets the depth. A larger
    // value still ends at the counter, but farther from the camera.
    return ray.GetPoint(3.0f);
}

// A reward's icon pops each time it is shown, and the glow behind it breathes.
void RewardIconMotion(GameObject& icon, GameObject* glow) {
    auto& a = icon.AddComponent<game::UIAnimation>();
    a.animtype = game::UIAnimation::AnimationType::ZoomIn;
    a.scalespeed = 0.12f;
    a.scaleaddspeed = 0.8f;
    a.autoPlay = true;
    if (!glow) return;
    auto& r = glow->AddComponent<game::UIAnimation>();
    r.animtype = game::UIAnimation::AnimationType::Bounce;
    r.bouncesize = 1.06f;
    r.bouncespeed = 0.003f;
    // The count is one bounce; isloop keeps it going. The glow stays calmer than a button under
    // Pulse: size 1.06 against 1.08, speed 0.003 against 0.006.
    r.bouncecount = 1;
    r.autoPlay = true;
    r.isloop = true;
}

void BindGain(game::UI_Gain& g, const UiBinder& b) {
    g.m_BG_Obj = &b.Element("m_BG_Obj");
    g.m_Gain_Title_Obj = &b.Element("m_Gain_Title_Obj");
    g.m_Gold_Img_Obj = &b.Element("m_Gold_Img_Obj");
    g.m_GoldNum_Text_Obj = &b.Element("m_GoldNum_Text_Obj");
    g.m_Confirm_Btn_Obj = &b.Element("m_Confirm_Btn_Obj");
    Panels::Pop(b.Element("m_BG_Obj/Card"));
    RewardIconMotion(*g.m_Gold_Img_Obj, &b.Element("m_BG_Obj/Card/Glow"));
}

// The button that pays more pulses gently while its panel is open.
void Pulse(GameObject& button) {
    auto& a = button.AddComponent<game::UIAnimation>();
    a.animtype = game::UIAnimation::AnimationType::Bounce;
    a.bouncesize = 1.08f;
    a.bouncespeed = 0.006f;
    a.bouncecount = 1;
    a.autoPlay = true;
    a.isloop = true;
}

// The panel has two reward places, suffixed _1 and _2, each with an image, an object and a number
// text. A slip in a suffix would bind two fields to one element without an error.
void BindOffLine(game::UI_OffLine& o, const UiBinder& b) {
    b.Bind(o.m_GoldAward_Img_1, "m_GoldAward_Img_1");
    o.m_Award_Obj_1 = &b.Element("m_Award_Obj_1");
    b.Bind(o.m_AwardNum_Text_1, "m_AwardNum_Text_1");
    b.Bind(o.m_GoldAward_Img_2, "m_GoldAward_Img_2");
    o.m_Award_Obj_2 = &b.Element("m_Award_Obj_2");
    b.Bind(o.m_AwardNum_Text_2, "m_AwardNum_Text_2");
    o.m_Draw_Btn_Obj = &b.Element("m_Draw_Btn_Obj");
    o.m_DoubleDraw_Btn_Obj = &b.Element("m_DoubleDraw_Btn_Obj");
    o.m_Info_Obj = &b.Element("m_Info_Obj");
    o.m_Return_Btn_Obj = &b.Element("m_Return_Btn_Obj");
    Panels::Pop(b.Element("Card"));
    Pulse(*o.m_DoubleDraw_Btn_Obj);
}

// The first-minute hints: a hand and a caption on a canvas of their own over the bars (the panel
// manager reorders the panels of the main canvas as they open); the guide hides itself whenever a
// panel covers the main screen. Nothing in it takes a press.
GameObject& BuildGuide(GameObject& canvas) {
    engine::Scene& scene = canvas.scene();
    GameObject& root = scene.CreateObject("NewPlayerGuide", &canvas);
    // 5 lies below the icon layer at 10 and the save notice at 20, so flying rewards and the
    // notice are drawn over the hints.
    root.AddComponent<engine::Canvas>().sortingOrder = 5;

    GameObject& info = scene.CreateObject("Info", &root);
    auto& infoRect = info.AddComponent<engine::RectTransform>();
    infoRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Between the boost buttons and the wheel, just above the wall: near the hand, clear of controls.
    infoRect.SetSizeDelta({660, 96});
    infoRect.SetAnchoredPosition({0, -30});
    auto& plate = info.AddComponent<engine::UiImage>();
    plate.type = engine::UiImage::Type::Sliced;
    // Half of the 96 height, so the short ends are full half circles; change the two together.
    plate.cornerRadius = 48;
    plate.SetColor(Style::Bar);
    plate.raycastTarget = false;
    GameObject& label = scene.CreateObject("Text", &info);
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    // With the anchors stretched over the plate, the size is a difference from the parent: 660 -
    // 48 = 612 wide and 96 - 12 = 84 high.
    labelRect.SetSizeDelta({-48, -12});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 40;
    text.bold = true;
    text.wrap = false; // one line, shrunk to fit: a caption never wraps a word onto a line of its own
    text.bestFit = true;
    text.bestFitMin = 22; // room for a caption a translation makes 40 % longer
    text.SetColor(Style::White);

    GameObject& hand = scene.CreateObject("Hand", &root);
    auto& handRect = hand.AddComponent<engine::RectTransform>();
    handRect.SetAnchors({0, 0}, {0, 0});
    // The pivot is the point of the picture that lands on a given position: 0.32 of 170 is about
    // 54 units across, 0.96 of 170 about 163 along the height. The hand is therefore not centred
    // on its target.
    handRect.SetPivot({0.32f, 0.96f});
    handRect.SetSizeDelta({170, 170});
    auto& handImg = hand.AddComponent<engine::UiImage>();
    handImg.SetSprite(Icons::Hand);
    handImg.raycastTarget = false;

    return root;
}

// The child names must match those given in BuildGuide. BindBottom has to run first, or the guide
// would copy a buy button pointer that is not set yet.
void BindGuide(GameObject& root, game::UI_Bottom& bottom) {
    auto& guide = root.AddComponent<game::NewPlayerGuide>();
    guide.m_Hand_Obj = root.FindChild("Hand");
    guide.m_Info_Obj = root.FindChild("Info");
    guide.m_Buy_Btn_Obj = bottom.m_BuyTurret_Btn_Obj;
}

} // namespace

// Adds one more animation component on each call, so pass a frame only once. autoPlay starts the
// zoom without a call from the panel.
void Panels::Pop(GameObject& frame) {
    auto& a = frame.AddComponent<game::UIAnimation>();
    a.animtype = game::UIAnimation::AnimationType::ZoomIn;
    a.scalespeed = 0.09f;
    a.scaleaddspeed = 1.2f;
    a.autoPlay = true;
}

PanelObjects Panels::Build(engine::Scene& scene) {
    Style::RegisterPalette();
    PanelIcons::Register();
    // Set on the class, not on one button, so a single hook gives the tap sound to buttons of
    // panels built later as well; the button passed in is ignored.
    engine::Button::SetClickSoundHook([](engine::Button&) { game::GameSound::Play(game::SoundId::Tap); });

    PanelObjects out;
    GameObject& canvasObj = scene.CreateObject("UI");
    canvasObj.AddComponent<engine::Canvas>();
    out.canvas = &canvasObj;

    GameObject& main = Layout(canvasObj, "Layouts/UI_Main");
    GameObject& top = Layout(canvasObj, "Layouts/UI_Top");
    GameObject& bottom = Layout(canvasObj, "Layouts/UI_Bottom");
    GameObject& guide = BuildGuide(canvasObj);
    GameObject& result = Layout(canvasObj, "Layouts/UI_Result");
    GameObject& prompt = Layout(canvasObj, "Layouts/UI_Prompt");
    GameObject& loading = Layout(canvasObj, "Layouts/UI_Loading");
    GameObject& network = Layout(canvasObj, "Layouts/UI_NetWork");
    GameObject& gain = Layout(canvasObj, "Layouts/UI_Gain");
    GameObject& offline = Layout(canvasObj, "Layouts/UI_OffLine");

    // A root object of its own, not a child of the canvas, so the manager's reordering of panels
    // does not affect it.
    GameObject& flyObj = scene.CreateObject("AwardIcons");
    flyObj.AddComponent<engine::Canvas>().sortingOrder = 10;
    out.fly = &flyObj;

    {
        // Fields are filled before the panels wake up, so that they bind their buttons on creation.
        engine::Scene::Batch batch(scene);
        // The manager sits on the same object as the canvas, and RewardPanels relies on that: it
        // takes the manager's object as the canvas to build on.
        auto& manager = canvasObj.AddComponent<game::UIManager>();

        auto& m = main.AddComponent<game::UI_Main>();
        BindMain(m, UiBinder(main, "UI_Main"));
        m.UI_Top_Obj = &top;
        m.UI_Bottom_Obj = &bottom;

        auto& t = top.AddComponent<game::UI_Top>();
        BindTop(t, UiBinder(top, "UI_Top"));
        auto& bo = bottom.AddComponent<game::UI_Bottom>();
        BindBottom(bo, UiBinder(bottom, "UI_Bottom"));
        BindGuide(guide, bo);

        auto& r = result.AddComponent<game::UI_Result>();
        UiBinder rb(result, "UI_Result");
        r.m_Prompt_Info_Text_Obj_0 = &rb.Element("m_Prompt_Info_Text_Obj_0");
        r.m_Prompt_Info_Text_Obj_1 = &rb.Element("m_Prompt_Info_Text_Obj_1");
        Pop(rb.Element("Ribbon"));

        auto& p = prompt.AddComponent<game::UI_Prompt>();
        UiBinder pb(prompt, "UI_Prompt");
        pb.Bind(p.m_Prompt_Info_Text, "m_Prompt_Info_Text");
        Pop(pb.Element("Card"));

        auto& l = loading.AddComponent<game::UI_Loading>();
        UiBinder lb(loading, "UI_Loading");
        l.m_Panel_Obj = &lb.Element("m_Panel_Obj");
        lb.Bind(l.m_Loading_Slider, "m_Loading_Slider");
        lb.Bind(l.m_LoadingInfo_Text, "m_LoadingInfo_Text");
        l.infoSum = 6;

        auto& n = network.AddComponent<game::UI_NetWork>();
        UiBinder nb(network, "UI_NetWork");
        n.m_Refresh_Btn_Obj = &nb.Element("m_Refresh_Btn_Obj");
        n.m_LoadingImg_Obj = &nb.Element("m_LoadingImg_Obj");
        Pop(nb.Element("Card"));

        BindGain(gain.AddComponent<game::UI_Gain>(), UiBinder(gain, "UI_Gain"));
        BindOffLine(offline.AddComponent<game::UI_OffLine>(), UiBinder(offline, "UI_OffLine"));

        // RewardPanels later asks GetUi for the top and bottom bar by these ids, so both must be
        // registered before it runs.
        manager.Register(game::UIID::UI_Main, main);
        manager.Register(game::UIID::UI_Top, top);
        manager.Register(game::UIID::UI_Bottom, bottom);
        manager.Register(game::UIID::UI_Result, result);
        manager.Register(game::UIID::UI_Prompt, prompt);
        manager.Register(game::UIID::UI_Loading, loading);
        manager.Register(game::UIID::UI_Network, network);
        manager.Register(game::UIID::UI_Gain, gain);
        manager.Register(game::UIID::UI_OffLine, offline);

        // Without a controller this block is skipped with no error and no GameAward is added,
        // which is why the field must be built before the panels.
        if (game::Game* g = game::Game::instance) {
            auto& award = g->gameObject().AddComponent<game::GameAward>();
            // Position counts: 0 and 2 are both gold, 1 is the jewel, 8 is double harm. An icon
            // inserted at the front would shift the rest and make the candy swap below hit the
            // wrong entries.
            std::vector<engine::Sprite> icons = {S(Icons::Gold),     S(Icons::Jewel),    S(Icons::Gold),
                                                 S(Icons::Gift),     S(Icons::SpeedUp),  S(Icons::AutoMode),
                                                 S(Icons::DoubleGold), S(Icons::Gifts), S(Icons::DoubleHarm)};
            award.m_Award_Sprites = icons;
            award.m_Award_Sprites_2 = icons;
            // Only this list changes: vectors are copied on assignment, so icons and the lists
            // filled from it keep gold at 0 and 2 while this one has candy there.
            award.m_Award_Sprites_2[0] = award.m_Award_Sprites_2[2] = S(Icons::Candy);
            award.m_AwardAnim_Sprites = icons;
            award.m_Candy_Sprites = {S(Icons::Candy)};
            award.m_MaxGold_Sprites = {S(Icons::GoldPile), S(Icons::CandyPile)};
            award.m_Fly_Tra = &flyObj;
        }
    }
    // Outside the batch, so the manager and the panels above have woken by the time the gift
    // panels are added.
    GiftPanels::Build(scene, canvasObj);
    // Stores the function, not a point, so the target is worked out when asked for and follows the
    // counter if the bar moves or the screen size changes.
    game::GameGlod_Anim::endPosSource = CoinTarget;
    return out;
}

} // namespace content
