#include "game/ui/UGUIClickHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/util/Log.h"

UGUIClickHandler* UGUIClickHandler::Get(eng::GameObject* go) {
    auto* h = go->GetComponent<UGUIClickHandler>();
    return h ? h : go->AddComponent<UGUIClickHandler>();
}
UGUIClickHandler* UGUIClickHandler::Get(eng::GameObject* go, const std::string&) { return Get(go); }
UGUIClickHandler* UGUIClickHandler::Get(eng::Transform* t) { return Get(t->gameObject()); }
UGUIClickHandler* UGUIClickHandler::Get(eng::Transform* t, const std::string&) { return Get(t->gameObject()); }

void UGUIClickHandler::RemoveAllHandler(bool isDestroy) {
    onPointerClick.Clear();
    if (isDestroy) eng::DestroyImmediate(this);
}

UGUIClickHandler* UGUIClickHandler::SetCDTime(float seconds) {
    m_iCDTime = static_cast<unsigned>(std::max(0, eng::math::RoundToInt(seconds * 1000.0f)));
    return this;
}

void UGUIClickHandler::OnPointerClick(eng::PointerEventData& e) {
    if (eng::Input::touchCount() > 1 || !m_isCanClick) return;
    if (!onPointerClick.Empty()) onPointerClick.Raise(gameObject(), &e);
    else BB_LOG_ERROR("系统暂未开放");
    if (m_iCDTime != 0) {
        m_isCanClick = false;
        StartCoroutine(CoolDown(static_cast<float>(m_iCDTime) / 1000.0f));
    }
}

eng::Routine UGUIClickHandler::CoolDown(float seconds) {
    // real time: a list under a paused game still cools down
    co_await eng::WaitForSecondsRealtime{seconds};
    m_isCanClick = true;
}
