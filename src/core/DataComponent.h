#pragma once
// The store's object in the scene: the first one to wake starts the store and lives across screens;
// a later copy (a screen that carries one) destroys itself and leaves the store as it is. It counts
// played time every frame and saves when the window loses focus and when the game quits.
#include "engine/GameObject.h"

class DataComponent : public engine::Singleton<DataComponent> {
public:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
};
