// The panels `bulwark play --open NAME` can open, each the way its button would, with sample content.
#pragma once
#include "game/ui/UIID.h"

#include <string>
#include <vector>

namespace content {

/// One openable panel: its id (the name is the id's, "UI_Gain") and what its button does, called once
/// the scene is through loading and the main screen is up.
struct PanelOpener {
    game::UIID id;
    void (*open)();
};

class PanelOpeners {
public:
    /// Every openable panel. A new panel adds one line to the table in the source.
    static const std::vector<PanelOpener>& All();
    /// The opener of the id named so, nullptr when none.
    static const PanelOpener* Find(const std::string& name);
    /// Closes what the main screen opened on its own at launch (the daily sign-in, the offline
    /// earnings), then opens `o`: the picture shows the asked panel alone over the main screen.
    static void OpenAlone(const PanelOpener& o);
    /// The known names, comma-separated, for error messages and help.
    static std::string Names();
    /// Seconds the main screen is up before the panel opens: its opening sequence has run by then, so
    /// the opened panel ends up on top.
    static constexpr double kMainSettleSeconds = 0.7;
};

} // namespace content
