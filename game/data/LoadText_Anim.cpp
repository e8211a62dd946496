#include "game/data/LoadText_Anim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/SafeMath.h"

namespace game {
namespace {
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
} // namespace

void LoadText_Anim::Start() {
    const auto* element = gameObject().GetComponent<engine::Text>();
    Begin(element ? element->text() : words);
}

void LoadText_Anim::Update() { Step(engine::Time::deltaTime()); }

void LoadText_Anim::Begin(const std::string& fullText) {
    words = fullText;
    t_ = 0;
    Show(Prefix(words, startShowCharNum));
}

void LoadText_Anim::Show(std::string s) {
    text_ = std::move(s);
    if (auto* element = gameObject().GetComponent<engine::Text>()) element->SetText(text_);
}

const std::string& LoadText_Anim::Step(float dt) {
    const int shown = startShowCharNum + SafeMath::TruncToInt(t_ * perCharSpeed);
    std::string next = Prefix(words, shown);
    t_ += dt * speed;
    // The complete text is never left on screen: the round starts over in the same frame. A text no
    // longer than the start count cannot grow, so it stays whole.
    if (next.size() == words.size()) {
        t_ = 0;
        next = Prefix(words, startShowCharNum);
    }
    Show(std::move(next));
    return text_;
}

std::string LoadText_Anim::Prefix(const std::string& s, int n) {
    if (n <= 0) return "";
    size_t i = 0;
    for (int count = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        if (count++ == n) break;
    }
    return s.substr(0, i);
}

int LoadText_Anim::Length(const std::string& s) {
    int n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

} // namespace game
