// Panel ids: the number is also the index into the panel manager's array.
#pragma once

namespace game {

enum class UIID : int {
    UI_Main = 0,
    UI_Top = 1,
    UI_Bottom = 2,
    UI_BigGift = 3,
    UI_AddTime = 4,
    UI_Upgrade = 5,
    UI_TurretShop = 6,
    UI_Achieve = 7,
    UI_Shop = 8,
    UI_SignIn = 9,
    UI_AchievePrompt = 10,
    UI_OffLine = 11,
    UI_Gain = 12,
    UI_Prompt = 13,
    UI_Loading = 14,
    UI_Network = 15,
    UI_UnLockAward = 16,
    UI_PromptFreeBuy = 17,
    UI_FreeUpgradeTurret = 18,
    UI_Tunetable = 19,
    UI_Rate = 20,
    UI_SuccessGift = 21,
    UI_AwardBox = 23,
    UI_OnlineAward = 24,
    UI_Result = 25,
    UI_PromptDelete = 26,
    UI_SwitchMode = 27,
    UI_FestivalTask = 28,
    UI_PromptFestival = 29,
    UI_None = 30,
};

/// The id's name as written in code ("UI_Gain"); "" for a number that is no id.
constexpr const char* UIIDName(UIID id) {
    switch (id) {
    case UIID::UI_Main: return "UI_Main";
    case UIID::UI_Top: return "UI_Top";
    case UIID::UI_Bottom: return "UI_Bottom";
    case UIID::UI_BigGift: return "UI_BigGift";
    case UIID::UI_AddTime: return "UI_AddTime";
    case UIID::UI_Upgrade: return "UI_Upgrade";
    case UIID::UI_TurretShop: return "UI_TurretShop";
    case UIID::UI_Achieve: return "UI_Achieve";
    case UIID::UI_Shop: return "UI_Shop";
    case UIID::UI_SignIn: return "UI_SignIn";
    case UIID::UI_AchievePrompt: return "UI_AchievePrompt";
    case UIID::UI_OffLine: return "UI_OffLine";
    case UIID::UI_Gain: return "UI_Gain";
    case UIID::UI_Prompt: return "UI_Prompt";
    case UIID::UI_Loading: return "UI_Loading";
    case UIID::UI_Network: return "UI_Network";
    case UIID::UI_UnLockAward: return "UI_UnLockAward";
    case UIID::UI_PromptFreeBuy: return "UI_PromptFreeBuy";
    case UIID::UI_FreeUpgradeTurret: return "UI_FreeUpgradeTurret";
    case UIID::UI_Tunetable: return "UI_Tunetable";
    case UIID::UI_Rate: return "UI_Rate";
    case UIID::UI_SuccessGift: return "UI_SuccessGift";
    case UIID::UI_AwardBox: return "UI_AwardBox";
    case UIID::UI_OnlineAward: return "UI_OnlineAward";
    case UIID::UI_Result: return "UI_Result";
    case UIID::UI_PromptDelete: return "UI_PromptDelete";
    case UIID::UI_SwitchMode: return "UI_SwitchMode";
    case UIID::UI_FestivalTask: return "UI_FestivalTask";
    case UIID::UI_PromptFestival: return "UI_PromptFestival";
    case UIID::UI_None: return "UI_None";
    }
    return "";
}

/// Top and bottom bar, achievement notice, message prompt and result never become the current panel.
constexpr bool IsOverlayId(UIID id) {
    return id == UIID::UI_Top || id == UIID::UI_Bottom || id == UIID::UI_AchievePrompt || id == UIID::UI_Prompt ||
           id == UIID::UI_Result;
}

/// Panels that cover the field: the battle stands still while one is shown. The main screen, the bars,
/// the level result and the small prompts (message, achievement notice, delete question) leave it running.
constexpr bool IsCoveringId(UIID id) {
    return !IsOverlayId(id) && id != UIID::UI_Main && id != UIID::UI_PromptDelete && id != UIID::UI_None;
}

} // namespace game
