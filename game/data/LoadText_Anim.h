// A typewriter loop: shows a growing prefix of the element's text and starts over before it is complete.
#pragma once
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

/// Characters are UTF-8 code points. A text of at most startShowCharNum characters is shown whole.
class LoadText_Anim : public engine::Behaviour {
public:
    float speed = 0.2f;       ///< multiplies frame seconds into t
    int startShowCharNum = 7; ///< characters shown at the start of each round
    float perCharSpeed = 1;   ///< characters added per unit of t
    std::string words;        ///< the full text, taken from the element when it starts

    /// Remembers the element's text as words and starts the first round.
    void Start() override;
    /// Advances by the frame's scaled seconds.
    void Update() override;

    /// Sets the full text and starts a new round (what Start does with the element's text). Begin and
    /// Step need the behaviour to be on an object.
    void Begin(const std::string& fullText);
    /// Advances one frame of dt seconds and returns the text shown in it.
    const std::string& Step(float dt);
    /// The text shown now.
    const std::string& text() const { return text_; }
    /// The first n code points of s (all of s when it is shorter).
    static std::string Prefix(const std::string& s, int n);
    /// Number of code points of s.
    static int Length(const std::string& s);

private:
    /// Shows s on the object's text element, if it has one.
    void Show(std::string s);
    float t_ = 0;
    std::string text_;
};

} // namespace game
