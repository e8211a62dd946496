/*
 * Adds six more panels to the canvas that Panels::Build made, in similar steps: hidden layouts,
 * components and fields inside a batch, then registration by id. It reaches the canvas and the two
 * bars through the panel manager, so that manager has to exist first. Two panels receive a row
 * factory, a function that makes one list row in the container handed to it, while the shop's
 * fixed places get their amounts and prices from the tables in SetUpShopItems.
 */
#include "content/RewardPanels.h"

#include "content/BoardPanels.h"
#include "content/PanelIcons.h"
#include "content/Panels.h"
#include "content/Style.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "game/rewards/UI_AddTime.h"
#include "game/rewards/UI_FreeUpgradeTurret.h"
#include "game/rewards/UI_PromptFreeBuy.h"
#include "game/rewards/UI_Shop.h"
#include "game/rewards/UI_Shop_Item_BuyGold_0.h"
#include "game/rewards/UI_Shop_Item_BuyGold_1.h"
#include "game/rewards/UI_Shop_Item_BuyJewel_0.h"
#include "game/rewards/UI_Shop_Item_BuyJewel_1.h"
#include "game/rewards/UI_TurretShop.h"
#include "game/rewards/UI_TurretShop_Item.h"
#include "game/rewards/UI_Upgrade.h"
#include "game/rewards/UI_Upgrade_Item.h"
#include "game/ui/UIManager.h"

namespace content {

using engine::GameObject;

namespace {

engine::Sprite S(const char* path) { return engine::Resources::LoadSprite(path); }

GameObject& Layout(GameObject& canvas, const char* path) {
    GameObject& root = engine::UiLayout::Build(canvas, path);
    root.SetActive(false);
    return root;
}

// One picture per upgrade row, in id order: attack, price, reward, critical rate, critical strength.
const char* const kUpgradeIcons[] = {Icons::DoubleHarm, Icons::Gold, Icons::DoubleGold, Icons::Ring, Icons::Boss};

GameObject* MakeUpgradeRow(GameObject& container) {
    // Counted before the new row joins the container, so the first row gets 0 and the fifth 4.
    // This holds only while the container has nothing but rows in it; another child would shift
    // the pictures.
    const size_t index = container.children().size();
    GameObject& row = engine::UiLayout::Build(container, "Layouts/UI_Upgrade_Item");
    // A sixth row or later keeps the picture from its layout instead of reading past the array.
    if (index < std::size(kUpgradeIcons))
        if (GameObject* icon = row.FindChild("IconPlate/Icon"))
            if (auto* img = icon->GetComponent<engine::UiImage>()) {
                img->SetSprite(kUpgradeIcons[index]);
                // The ring is a white glow: tinted, it reads as a target mark.
                if (index == 3) img->SetColor(Style::Danger);
            }
    row.AddComponent<game::UI_Upgrade_Item>();
    return &row;
}

GameObject* MakeTurretShopRow(GameObject& container) {
    GameObject& row = engine::UiLayout::Build(container, "Layouts/UI_TurretShop_Item");
    row.AddComponent<game::UI_TurretShop_Item>();
    return &row;
}

void SetUpShopItems(GameObject& shop) {
    const std::vector<engine::Sprite> bags = {S(Icons::Chest), S(Icons::Candy)};
    // Gold: two free bags a day for an advert, two bigger ones for jewels; in seconds of offline gold.
    struct GoldItem { const char* name; uint64_t seconds; int jewels; };
    // The times are 1, 3, 15 and 60 minutes. Per jewel the largest bag gives more: 3600 / 60 = 60
    // seconds against 900 / 20 = 45.
    const GoldItem golds[] = {{"m_Gold_List/Gold_0", 60, 0}, {"m_Gold_List/Gold_1", 180, 0},
                              {"m_Gold_List/Gold_2", 900, 20}, {"m_Gold_List/Gold_3", 3600, 60}};
    for (int i = 0; i < 4; ++i) {
        GameObject* o = shop.FindChild(std::string("Card/") + golds[i].name);
        // A place the layout lacks is passed over without an error, and the remaining items are
        // still set up.
        if (!o) continue;
        // The price picks the component: 0 jewels gives the item that has no jewel price field set
        // here, anything else the one that is paid for.
        if (golds[i].jewels == 0) {
            auto& it = o->AddComponent<game::UI_Shop_Item_BuyGold_0>();
            it.id = i;
            it.addOfflineTime = golds[i].seconds;
            it.m_GoldAward_Sprites = bags;
        } else {
            auto& it = o->AddComponent<game::UI_Shop_Item_BuyGold_1>();
            it.id = i;
            it.addOfflineTime = golds[i].seconds;
            it.jewelBuyPrice = golds[i].jewels;
            it.m_GoldAward_Sprites = bags;
        }
    }
    // Jewels: three free handfuls a day for an advert, one pack for jewels with a bonus on top.
    const int freeJewels[] = {5, 10, 20};
    for (int i = 0; i < 3; ++i)
        if (GameObject* o = shop.FindChild("Card/m_Jewel_List/Jewel_" + std::to_string(i))) {
            auto& it = o->AddComponent<game::UI_Shop_Item_BuyJewel_0>();
            // The ids start again at 0 for jewels, so one id can stand for both a gold item and a
            // jewel item; the component type tells them apart.
            it.id = i;
            it.jewelNum = freeJewels[i];
        }
    if (GameObject* o = shop.FindChild("Card/m_Jewel_List/Jewel_3")) {
        auto& it = o->AddComponent<game::UI_Shop_Item_BuyJewel_1>();
        it.id = 3;
        it.addJewelNum = 120;
        it.jewelBuyPrice = 100;
    }
}

} // namespace

void RewardPanels::Build(engine::Scene& scene, GameObject* modelCamera) {
    game::UIManager* manager = game::UIManager::_instance;
    // Without a manager, or with one whose object has no canvas, nothing is built and no error is
    // raised.
    if (!manager || !manager->gameObject().GetComponent<engine::Canvas>()) return;
    GameObject& canvas = manager->gameObject();
    GameObject* top = game::UIManager::GetUi(game::UIID::UI_Top);
    GameObject* bottom = game::UIManager::GetUi(game::UIID::UI_Bottom);

    GameObject& upgrade = Layout(canvas, "Layouts/UI_Upgrade");
    GameObject& turretShop = Layout(canvas, "Layouts/UI_TurretShop");
    GameObject& shop = Layout(canvas, "Layouts/UI_Shop");
    GameObject& addTime = Layout(canvas, "Layouts/UI_AddTime");
    GameObject& freeBuy = Layout(canvas, "Layouts/UI_PromptFreeBuy");
    GameObject& freeUpgrade = Layout(canvas, "Layouts/UI_FreeUpgradeTurret");
    {
        engine::Scene::Batch batch(scene);
        // A bar that was not found is left unset. The UI_AddTime and UI_FreeUpgradeTurret panels
        // pass false and so get only the top bar.
        auto bars = [&](game::UIParent& p, bool withBottom) {
            if (top) p.UI_Top_Obj = engine::Weak<GameObject>(top);
            if (bottom && withBottom) p.UI_Bottom_Obj = engine::Weak<GameObject>(bottom);
        };
        auto& u = upgrade.AddComponent<game::UI_Upgrade>();
        // Set inside the batch, so the factory is in place before the panel wakes.
        u.rowFactory = MakeUpgradeRow;
        bars(u, true);
        auto& ts = turretShop.AddComponent<game::UI_TurretShop>();
        ts.rowFactory = MakeTurretShopRow;
        bars(ts, true);
        auto& sh = shop.AddComponent<game::UI_Shop>();
        bars(sh, true);
        SetUpShopItems(shop);
        bars(addTime.AddComponent<game::UI_AddTime>(), false);
        bars(freeBuy.AddComponent<game::UI_PromptFreeBuy>(), true);
        bars(freeUpgrade.AddComponent<game::UI_FreeUpgradeTurret>(), false);
        // A layout without a Card is still registered below; it just opens without the zoom.
        for (GameObject* o : {&upgrade, &turretShop, &shop, &addTime, &freeUpgrade})
            if (GameObject* card = o->FindChild("Card")) Panels::Pop(*card);
        if (GameObject* card = freeBuy.FindChild("Card")) Panels::Pop(*card);
    }
    // Without a model camera the panel is still built and registered, and its model view stays as
    // the layout made it.
    if (modelCamera)
        if (GameObject* view = freeUpgrade.FindChild("Card/m_Model_View")) BoardPanels::AddModelView(*view, *modelCamera);
    manager->Register(game::UIID::UI_Upgrade, upgrade);
    manager->Register(game::UIID::UI_TurretShop, turretShop);
    manager->Register(game::UIID::UI_Shop, shop);
    manager->Register(game::UIID::UI_AddTime, addTime);
    manager->Register(game::UIID::UI_PromptFreeBuy, freeBuy);
    manager->Register(game::UIID::UI_FreeUpgradeTurret, freeUpgrade);
}

} // namespace content
