#include "shell/ButtonClickOnSelect.h"

#include "core/AudioController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace shell {

void ButtonClickOnSelect::OnSelect() {
    AudioController::PlaySound("select");
    if (auto* b = Owner()->GetComponent<engine::Button>()) b->Press();
}

}  // namespace shell
