/*
 * Publishes the controller through Instance, and withdraws it if still current.
 */
#include "operations/MiniGamesController.h"

#include "operations/HackerAttackMiniGame.h"

void MiniGamesController::Awake() { Instance = this; }

void MiniGamesController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
