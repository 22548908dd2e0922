#include "game/ui/UGUIClickHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/util/Log.h"

UGUIClickHandler* UGUIClickHandler::Get(eng::GameObject* go) {
    for (auto* h : go->GetComponents<UGUIClickHandler>())
        if (!h->IsDestroyQueued()) return h;  // one removed this frame is on its way out
    return go->AddComponent<UGUIClickHandler>();
}
UGUIClickHandler* UGUIClickHandler::Get(eng::GameObject* go, const std::string&) { return Get(go); }
UGUIClickHandler* UGUIClickHandler::Get(eng::Transform* t) { return Get(t->gameObject()); }
UGUIClickHandler* UGUIClickHandler::Get(eng::Transform* t, const std::string&) { return Get(t->gameObject()); }

void UGUIClickHandler::RemoveAllHandler(bool isDestroy) {
    onPointerClick.Clear();
    if (!isDestroy) return;
    // a callback of this very click may ask for it: the click is still reading the handler
    SetEnabled(false);
    eng::Destroy(this);
}

UGUIClickHandler* UGUIClickHandler::SetCDTime(float seconds) {
    m_iCDTime = static_cast<unsigned>(std::max(0, eng::math::RoundToInt(seconds * 1000.0f)));
    return this;
}

void UGUIClickHandler::OnPointerClick(eng::PointerEventData& e) {
    // real time: a list under a paused game still cools down
    const double now = eng::Time::unscaledTime();
    if (!m_isCanClick && now + 1e-9 >= coolUntil_) m_isCanClick = true;
    if (eng::Input::touchCount() > 1 || !m_isCanClick || !isActiveAndEnabled()) return;
    if (m_iCDTime != 0) {
        m_isCanClick = false;
        coolUntil_ = now + static_cast<double>(m_iCDTime) / 1000.0;
    }
    if (!onPointerClick.Empty()) onPointerClick.Raise(gameObject(), &e);
    else BB_LOG_ERROR("系统暂未开放");
}
