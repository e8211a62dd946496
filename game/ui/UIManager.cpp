#include "game/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"

namespace game {

UIManager* UIManager::_instance = nullptr;

void UIManager::Awake() { _instance = this; }

void UIManager::Start() {
    _instance = this;
    StartSequence(IEntry());
}

void UIManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

engine::Sequence UIManager::IEntry() {
    co_await engine::WaitUntil([] { return UI_Config::IsLoadedDone(); });
    OpenUI(UIID::UI_Loading, UIID::UI_None);
}

void UIManager::Update() {
    if (StaticData::detectionNetwork != 1) return;
    engine::GameObject* net = GetUi(UIID::UI_Network);
    if (net && !net->activeSelf() && !engine::Platform::IsInternetReachable()) OpenUI(UIID::UI_Network, UIID::UI_None);
}

void UIManager::Register(UIID id, engine::GameObject& panel) {
    int i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(Uis.size())) {
        engine::Log::Error("panel id ", i, " is outside the panel array");
        return;
    }
    Uis[static_cast<size_t>(i)] = &panel;
}

UIParent* UIManager::OpenUI(UIID id, UIID fromid) {
    engine::GameObject* obj = GetUi(id);
    UIParent* panel = obj ? obj->GetComponent<UIParent>() : nullptr;
    if (!panel) return nullptr;
    SetCurUIID(id);
    panel->siruiid = id;
    panel->fromuiid = fromid;
    obj->transform().SetAsLastSibling();
    if (obj->activeSelf()) panel->ClosePanel();
    obj->SetActive(true);
    panel->OpenPanel();
    return panel;
}

void UIManager::CloseUI(engine::GameObject* obj) {
    if (!obj) return;
    UIParent* panel = obj->GetComponent<UIParent>();
    if (!panel) {
        engine::Log::Debug("关闭的界面的名称:", obj->name());
        return;
    }
    panel->ClosePanel();
    SetCurUIID(panel->fromuiid == UIID::UI_None ? UIID::UI_Main : panel->fromuiid);
}

void UIManager::CloseUIByID(UIID id) {
    if (engine::GameObject* obj = GetUi(id)) CloseUI(obj);
}

void UIManager::CloseAllUI() {
    if (!_instance) return;
    for (auto& w : _instance->Uis)
        if (engine::GameObject* obj = w.Get()) CloseUI(obj);
}

engine::GameObject* UIManager::GetUi(UIID id) {
    int i = static_cast<int>(id);
    if (!_instance || i < 0 || i >= static_cast<int>(_instance->Uis.size())) return nullptr;
    return _instance->Uis[static_cast<size_t>(i)].Get();
}

engine::GameObject* UIManager::GetGoldPage() { return GetUi(UIID::UI_Top); }

void UIManager::SetCurUIID(UIID _id) {
    if (!_instance || IsOverlayId(_id)) return;
    _instance->curUIID = _id;
}

} // namespace game
