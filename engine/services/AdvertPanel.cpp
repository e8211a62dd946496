/*
 * Builds a full-screen overlay out of UI objects and drives it through the AdvertPresenter
 * interface. Awake creates the canvas, backdrop, card and close button, then hides them and
 * registers the panel as the current presenter. Open stores the close callback and shows the
 * content, SetCountdown rewrites the texts as time runs down, and Close hides the content again.
 * Awake sets the element pointers the other methods use without checking, so it must have run
 * before Open, SetCountdown or Close.
 */
#include "engine/services/AdvertPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiStyle.h"

#include <cmath>

namespace engine {

namespace {

RectTransform& Element(Scene& scene, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size,
                       glm::vec2 pos) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

Text& Label(Scene& scene, const std::string& name, GameObject& parent, glm::vec2 pos, float size,
            const std::string& t) {
    // The box height follows the font size: a size of 64 gives 153.6.
    auto& rt = Element(scene, name, parent, {0.5f, 0.5f}, {960, size * 2.4f}, pos);
    auto& text = rt.gameObject().AddComponent<Text>();
    text.fontSize = size;
    text.bold = true;
    text.SetColor(glm::vec4(1.0f));
    text.SetText(t);
    return text;
}

} // namespace

AdvertPanel& AdvertPanel::Create(Scene& scene) {
    GameObject& root = scene.CreateObject("AdvertPanel");
    return root.AddComponent<AdvertPanel>();
}

void AdvertPanel::Awake() {
    Scene& s = scene();
    // A canvas already on the object is reused, and its sorting order is overwritten below.
    auto& canvas = gameObject().GetComponent<Canvas>() ? *gameObject().GetComponent<Canvas>()
                                                       : gameObject().AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;

    // The visible elements hang below this child, so hiding it leaves the panel's own object
    // active.
    GameObject& content = s.CreateObject("AdvertPanel_Content", &gameObject());
    content.AddComponent<RectTransform>().Stretch();
    content_ = &content;

    GameObject& backdrop = s.CreateObject("AdvertPanel_Backdrop", &content);
    backdrop.AddComponent<RectTransform>().Stretch();
    auto& shade = backdrop.AddComponent<UiImage>();
    shade.SetColor(glm::vec4(0.07f, 0.06f, 0.1f, 0.96f));
    shade.raycastTarget = true; // presses stop here, nothing under the advert reacts

    auto& card = Element(s, "AdvertPanel_Card", content, {0.5f, 0.5f}, {860, 760}, {0, 80});
    auto& face = card.gameObject().AddComponent<UiImage>();
    UiStyle::ApplyPanel(face);
    face.SetColor(glm::vec4(0.2f, 0.46f, 0.78f, 1.0f));
    Label(s, "AdvertPanel_Title", card.gameObject(), {0, 250}, 64, "Advertisement");
    unit_ = &Label(s, "AdvertPanel_Unit", card.gameObject(), {0, 140}, 34, "");
    countdown_ = &Label(s, "AdvertPanel_Countdown", card.gameObject(), {0, -60}, 80, "");

    auto& btn = Element(s, "AdvertPanel_Close", content, {0.5f, 0.5f}, {420, 150}, {0, -500});
    auto& btnFace = btn.gameObject().AddComponent<UiImage>();
    UiStyle::ApplyButton(btnFace);
    close_ = &btn.gameObject().AddComponent<Button>();
    // The callback is looked up at each press, so this one listener serves every advert the panel
    // shows. A press does not hide the panel by itself; that takes a call to Close.
    close_->onClick.AddListener([this] {
        if (onClose_) {
            // Runs a copy because the callback may call Close, which clears onClose_ and would
            // destroy the function while it is still executing.
            auto f = onClose_;
            f();
        }
    });
    closeLabel_ = &Label(s, "AdvertPanel_CloseLabel", btn.gameObject(), {0, 0}, 54, "Skip");
    UiStyle::ApplyButtonLabel(*closeLabel_);

    content.SetActive(false);
    // Registered last, once the elements exist, so that whoever finds the panel through Current
    // can open it.
    AdvertPresenter::SetCurrent(this);
}

void AdvertPanel::OnDestroy() {
    // Another presenter may have registered since; it must stay current when this panel goes.
    if (AdvertPresenter::Current() == this) AdvertPresenter::SetCurrent(nullptr);
}

void AdvertPanel::Open(const std::string& unitId, float countdownSeconds, std::function<void()> onClose) {
    onClose_ = std::move(onClose);
    unit_->SetText(unitId.empty() ? "rewarded advert" : "unit " + unitId);
    content_->SetActive(true);
    // Sets both the countdown and the button text, which may still show the end state of the
    // previous advert.
    SetCountdown(countdownSeconds);
}

void AdvertPanel::SetCountdown(float secondsLeft) {
    if (secondsLeft > 0) {
        // Rounded up, so 4.2 shows 5 and 0.3 still shows 1; zero is never shown while time is
        // left.
        countdown_->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft))));
        closeLabel_->SetText("Skip");
    } else {
        countdown_->SetText("Reward earned");
        closeLabel_->SetText("Close");
    }
}

void AdvertPanel::Close() {
    // Releases whatever the callback captured and turns later presses into no-ops.
    onClose_ = nullptr;
    content_->SetActive(false);
}

// Also false before Awake, when there is no content yet.
bool AdvertPanel::isOpen() const { return content_ && content_->activeSelf(); }

} // namespace engine
