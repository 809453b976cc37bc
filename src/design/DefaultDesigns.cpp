#include "design/DefaultDesigns.h"

void DefaultDesigns::Awake() { _instance = this; }

void DefaultDesigns::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}
