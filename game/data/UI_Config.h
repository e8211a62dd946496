// The application shell: start-up, the table registry and its look-ups, the daily reset, texts and
// number formats, and the economy formulas.
#pragma once

namespace game {

class UI_Config {
public:
    // ---- tables: registry, derived lists, look-ups ----

    // ---- shell: start-up, daily reset, online time, times ----

    // ---- texts and number formats ----

    // ---- economy formulas ----
};

} // namespace game
