/*
 * Hands the colour constants of Style to the layout system under text names, so that layouts and
 * code share the same values.
 */
#include "content/Style.h"

#include "engine/ui/UiLayout.h"

namespace content {

void Style::RegisterPalette() {
    using engine::UiLayout;
    // A colour added to Style can be named in layouts only after it gets a row here as well.
    const struct {
        const char* name;
        engine::Color color;
    } colours[] = {
        {"sky", Sky},         {"grass", Grass},     {"sand", Sand},           {"card", Card},
        {"cardEdge", CardEdge}, {"ink", Ink},       {"inkSoft", InkSoft},     {"primary", Primary},
        {"primaryDark", PrimaryDark}, {"money", Money}, {"moneyDark", MoneyDark}, {"advert", Advert},
        {"advertDark", AdvertDark}, {"danger", Danger}, {"dangerDark", DangerDark}, {"gold", Gold},
        {"jewel", Jewel},     {"bar", Bar},         {"track", Track},         {"fill", Fill},
        {"scrim", Scrim},     {"disabled", Disabled}, {"white", White},
    };
    for (const auto& c : colours) UiLayout::RegisterColor(c.name, c.color);
}

} // namespace content
