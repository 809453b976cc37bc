/*
 * Picks the store that callers share: the installed one, or a local store built on first use while
 * none is set.
 */
#include "platform/DocumentStore.h"

#include "platform/DocumentStoreLocal.h"

namespace platform {

namespace {
DocumentStore* installed = nullptr;
}

DocumentStore& DocumentStore::Instance() {
    static DocumentStoreLocal local;
    return installed ? *installed : local;
}

void DocumentStore::SetInstance(DocumentStore* store) { installed = store; }

}  // namespace platform
