// The base of every panel: its id, the id it was opened from, and the bars that come with it.
#pragma once
#include "engine/core/GameObject.h"
#include "game/ui/UIID.h"

#include <map>
#include <string>

namespace game {

/// Panels are shown and hidden only through UIManager. Overrides of OpenPanel do their own set-up
/// first and then call UIParent::OpenPanel, which opens the accompanying bars.
class UIParent : public engine::Behaviour {
public:
    engine::Weak<engine::GameObject> UI_Top_Obj;    ///< top bar shown with this panel, if any
    engine::Weak<engine::GameObject> UI_Bottom_Obj; ///< bottom bar shown with this panel, if any
    UIID siruiid = UIID::UI_None;                   ///< own id, written by OpenUI
    UIID fromuiid = UIID::UI_None;                  ///< the "from" id of the last opening

    virtual void UpdateUi() {}
    virtual void ResetUiData() {}
    /// Runs after the panel became visible: opens the bars and draws them right above this panel.
    virtual void OpenPanel();
    /// Hides the panel's object.
    virtual void ClosePanel();
    virtual void OnHubDataLoaded(int /*code*/, const std::map<std::string, std::string>& /*datax*/, int /*act*/) {}

    void SetUiId(UIID id) { siruiid = id; }
    UIID GetUiId() const { return siruiid; }
    void SetFromUiId(UIID id) { fromuiid = id; }
    UIID GetFromUiId() const { return fromuiid; }
    /// The first direct child of the panel with that name, or nullptr.
    engine::GameObject* FindObj(const std::string& name) const;
};

} // namespace game
