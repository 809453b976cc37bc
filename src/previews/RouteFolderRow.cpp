/*
 * Forwards a click and the row's folder id to the explorer.
 */
#include "previews/RouteFolderRow.h"

#include "previews/FileExplorerApp.h"

void RouteFolderRow::Click() {
    if (auto* a = app.Get()) a->ClickFolder(id);
}
