#pragma once
// The logo files that deleting or copying a slot moves. The store entries of a slot change in memory
// and reach the disk with one flush; the file moves they call for are written into the preference entry
// "slot_files" beside them, so they commit in the same transaction. After that flush (or, after a kill,
// at the next start) the moves are carried out step by step, each step's end flushed, and the entry
// removed. Every step can be repeated after a kill without harm: a delete of slot 1 first moves the
// later logos to "/logo-k.png.moving" names, then moves those down, never renaming over a logo that
// is still to be moved.
#include <string>

class SlotFilesJournal {
public:
    static constexpr const char* Entry = "slot_files";

    // Slot `id` of `count` goes: its logo is removed and the logos of id+1 .. count-1 move down by one.
    static void AddDelete(int id, int count);
    // Slot `to` becomes a copy of slot `from`: its logo a copy of from's, or none when from has none.
    static void AddCopy(int from, int to);

    // Whether moves are waiting in the store (in memory; committed once the store has been flushed).
    static bool Pending();
    // Carries out the waiting moves; call only when the entry is on disk (after a successful flush, or
    // at start). Stops, leaving the rest for the next call, when a step's end cannot be flushed.
    // True when nothing is left waiting.
    static bool Replay();
};
