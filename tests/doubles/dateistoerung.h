// Faults of the disk to order, for the tests of loads and saves: the
// system calls of files/systemaufrufe.h as dateistoerung.cc defines them in
// place of the real ones. Only an executable that links that unit (the
// object library kanalnetz_dateistoerung) has these; the calls stay the
// real ones there while no fault is ordered.
#pragma once

#include <initializer_list>

namespace kanalnetz {

// The n-th file operation on the disk from now on (opening, reading,
// writing, flushing, closing, linking, renaming or removing, counted across
// calls; of the removals only the one that takes a new file back) fails
// with the errno value given; n = 0 switches the fault off. A fault fires
// once. A failing close still closes the descriptor, as the kernel does.
void DateiStoerungNach(int n, int fehler);

// As DateiStoerungNach for several operations at once, each counted from
// now ({4, 5}: the fourth and the fifth fail): a fault and a second one in
// what the first makes the files room do.
void DateiStoerungenNach(std::initializer_list<int> nummern, int fehler);

// As DateiStoerungNach, but the n-th operation first raises the signal and
// then runs as usual: a signal that arrives in the middle of a save.
void DateiSignalNach(int n, int signal_nr);

}  // namespace kanalnetz
