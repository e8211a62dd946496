// Interface trees described as JSON (assets/Layouts/*.json) and the binding of fields by element name.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"

#include <string>

namespace engine {

/// Builds an element tree. Format (every field optional except "name"):
///   { "name": "UI_Shop", "type": "Panel", "rect": { "anchor": "stretch", "pivot": [0.5,0.5],
///     "size": [w,h], "pos": [x,y], "anchorMin": [x,y], "anchorMax": [x,y], "inset": [l,b,r,t],
///     "rotation": degrees about z, "scale": s | [sx, sy] },
///     "active": true, "color": "#RRGGBB[AA]" | [r,g,b,a in 0..1] | "registered name",
///     "sprite": "Sprites/Coin", "text": "literal", "textKey": "Key", "fontSize": 44,
///     "align": "MiddleCenter", "textColor": ..., "interactable": true, "raycast": true,
///     "image": {...}, "label": {...}, "button": {...}, "slider": {...}, "scroll": {...},
///     "layout": {...}, "fit": {...}, "element": {...}, "group": {...}, "mask": true,
///     "children": [ ... ] }
/// Types: "Empty" (default), "Image", "Panel", "Text", "Button", "Slider", "ScrollView". A type gives the
/// house look; the blocks override it. Anchor presets: "center", "top", "bottom", "left", "right",
/// "topLeft", "topRight", "bottomLeft", "bottomRight", "stretch", "stretchTop", "stretchMiddle",
/// "stretchBottom" (full width), "stretchLeft", "stretchCenter", "stretchRight" (full height).
/// "size" is the sizeDelta: the plain size on a point-anchored axis, the extra over the anchors' span on
/// a stretched one; "pos" is the anchored position; "inset" stretches with [left, bottom, right, top].
/// Colours are straight RGBA; "#RRGGBBAA" carries alpha. A "Button" with "text"/"textKey" gets a child
/// label "Text"; a "Slider" gets a child "Fill"; a "ScrollView" scrolls its child "Content" (or
/// scroll.content) and clips to itself.
/// Any unknown field or wrong value type is an engine::Error naming the layout, the element path and
/// the field; nothing of a failed build is left in the scene.
class UiLayout {
public:
    /// Builds under `parent` from JSON text (starting with '{') or a resource path ("Layouts/Shop").
    /// Returns the root element.
    static GameObject& Build(GameObject& parent, const std::string& jsonTextOrPath);
    /// The same with the text and the name errors should give it.
    static GameObject& BuildFromText(GameObject& parent, const std::string& json, const std::string& sourceName);
    /// A colour name that layouts may use ("primary", "gold"); content/ registers its palette.
    static void RegisterColor(const std::string& name, Color c);
};

/// Finds elements under a root by name for a behaviour's fields: `b.Bind(m_Close_Btn, "m_Close_Btn")`.
/// A missing name, a name used twice, or an element without the asked component throws engine::Error
/// naming the layout (the root's name) and the element.
class UiBinder {
public:
    UiBinder(GameObject& root, std::string layoutName = {});

    /// The element itself (inactive ones included). Names may be "a/b" paths below the root.
    GameObject& Element(const std::string& name) const;
    /// A component of the element.
    template <class T> T& Get(const std::string& name) const {
        GameObject& e = Element(name);
        if constexpr (std::is_same_v<T, GameObject>) {
            return e;
        } else {
            T* c = e.GetComponent<T>();
            if (!c) MissingComponent(name, typeid(T).name());
            return *c;
        }
    }
    template <class T> void Bind(T*& field, const std::string& name) const { field = &Get<T>(name); }
    /// Leaves the field alone (nullptr stays) when the element is absent; for optional parts.
    template <class T> bool TryBind(T*& field, const std::string& name) const {
        if (!Has(name)) return false;
        field = &Get<T>(name);
        return true;
    }
    bool Has(const std::string& name) const;

private:
    [[noreturn]] void MissingComponent(const std::string& name, const char* type) const;
    GameObject& root_;
    std::string layout_;
};

} // namespace engine
