// The one place that shows and hides panels, and the id of the current panel.
#pragma once
#include "game/ui/UIParent.h"

#include <array>

namespace game {

/// Every panel exists in the scene from the start, hidden; the manager holds one object per id.
class UIManager : public engine::Behaviour {
public:
    static UIManager* _instance;

    /// Registered panel objects by id.
    std::array<engine::Weak<engine::GameObject>, static_cast<size_t>(UIID::UI_None) + 1> Uis{};
    UIID curUIID = UIID::UI_Main; ///< the current (non-overlay) panel: the one drawn on top
    bool isFieldCovered = false;  ///< a covering panel is shown and the battle stands still for it

    void Awake() override;
    void Start() override;
    /// The network watch (when StaticData::detectionNetwork is 1).
    void Update() override;
    void OnDestroy() override;

    /// Shows the panel of that id (hiding and reopening it when already visible), draws it above the
    /// others (the level result only above the field, under any covering panel), makes it current
    /// unless it is an overlay, and returns it. nullptr for an id outside
    /// the array or without a panel; then nothing changes.
    static UIParent* OpenUI(UIID id, UIID fromid);
    /// Hides the panel. The shown non-overlay panel drawn on top becomes current; when none is shown,
    /// its "from" id (UI_Main for UI_None). An object without a panel behaviour only gets a debug line.
    static void CloseUI(engine::GameObject* obj);
    /// CloseUI on the panel registered under id; nothing when none.
    static void CloseUIByID(UIID id);
    /// Closes every registered panel in id order.
    static void CloseAllUI();
    /// The registered object, shown or not; nullptr when none.
    static engine::GameObject* GetUi(UIID id);
    /// The top bar's object (nullptr when none).
    static engine::GameObject* GetGoldPage();
    /// Stores the id as current unless it is an overlay id.
    static void SetCurUIID(UIID _id);
    static UIID CurUIID() { return _instance ? _instance->curUIID : UIID::UI_Main; }
    /// Win and loss hooks; they do nothing.
    static void ShowWin() {}
    static void ShowFail() {}

    /// Registers a panel object under its id (content builds the scene with this).
    void Register(UIID id, engine::GameObject& panel);
    /// The shown non-overlay panel drawn on top, or UI_None when none is shown.
    static UIID GetTopUIID();
    /// Stops the battle (Game::OnStopGame) when the first covering panel shows and recovers it when
    /// the last one goes, however it went. Runs after every open and close and once per frame.
    static void RefreshFieldCover();

private:
    engine::Sequence IEntry();
    /// Moves the object right under the lowest shown covering panel of its canvas, if there is one.
    static void KeepBelowCovers(engine::GameObject& obj);
};

} // namespace game
