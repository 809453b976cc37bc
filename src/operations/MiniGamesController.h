#pragma once
// The game screen's holder of its mini-games; the random events reach the hacker attack through it.
#include "engine/Component.h"
#include "engine/Object.h"

class HackerAttackMiniGame;

class MiniGamesController : public engine::Component {
public:
    static inline MiniGamesController* Instance = nullptr;

    engine::Ref<HackerAttackMiniGame> hackerAttack;

    void Awake() override;
    void OnDestroy() override;
};
