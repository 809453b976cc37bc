#include "core/DataComponent.h"

#include "core/Data.h"
#include "engine/Time.h"

void DataComponent::Awake() {
    if (!ClaimInstance()) return;
    Data::Initialize();
}

// Played time is real time: the game's own pause and speed do not slow it.
void DataComponent::Update() { Data::UpdatePlayedTime(engine::Time::UnscaledDeltaTime()); }

void DataComponent::OnApplicationFocus(bool focused) { Data::OnApplicationFocus(focused); }

void DataComponent::OnApplicationQuit() { Data::OnApplicationQuit(); }
