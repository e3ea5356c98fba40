// The settings and default_settings records and the binding lists' encoding: chords,
// filling from the front.
#include "config/settings.h"

Settings settings;
Settings default_settings;

Binding chord_code(PadInput a, PadInput b)
{
    PadInput smaller = a < b ? a : b;
    PadInput larger = a < b ? b : a;
    // Bit 7 of the larger input, shifted by 7, lands on bit 14 (CHORD_MIN), so every chord passes
    // is_chord; e.g. inputs 3 and 1 give 1 | (0x83 << 7) = 0x4181, which reads back as 3 and 1.
    return smaller | ((larger | 0x80) << 7);
}

bool is_chord(Binding b) { return b >= CHORD_MIN; }
PadInput chord_larger(Binding chord) { return (chord >> 7) & 0x7F; }
PadInput chord_smaller(Binding chord) { return chord & 0x7F; }

bool add_binding(BindingList& list, Binding input, Binding empty)
{
    for (Binding& slot : list.slots) {
        // Duplicates are only looked for before the first empty slot, since lists fill from the
        // front.
        if (slot == input) return false;
        if (slot == empty) {
            slot = input;
            return true;
        }
    }
    return false;
}

int binding_count(const BindingList& list, Binding empty)
{
    int n = 0;
    while (n < MAX_BINDINGS && list.slots[n] != empty) n++;
    return n;
}
