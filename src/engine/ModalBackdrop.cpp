/*
 * Holds one process-wide switch for keeping pictures, on by default.
 */
#include "engine/ModalBackdrop.h"

namespace engine {

namespace {
bool keptPictures = true;
}

void ModalBackdrop::SetKeptPictures(bool on) { keptPictures = on; }
bool ModalBackdrop::KeptPictures() { return keptPictures; }

}  // namespace engine
