// Faults of the disk to order, for the tests of loads and saves: the
// system calls of files/systemaufrufe.h as dateistoerung.cc defines them in
// place of the real ones. Only an executable that links that unit (the
// object library kanalnetz_dateistoerung) has these; the calls stay the
// real ones there while no fault is ordered.
#pragma once

namespace kanalnetz {

// The n-th file operation on the disk from now on (opening, reading,
// writing, flushing, closing, linking or renaming, counted across calls)
// fails with the errno value given; n = 0 switches the fault off. A fault
// fires once. A failing close still closes the descriptor, as the kernel
// does.
void DateiStoerungNach(int n, int fehler);

// As DateiStoerungNach, but the n-th operation first raises the signal and
// then runs as usual: a signal that arrives in the middle of a save.
void DateiSignalNach(int n, int signal_nr);

}  // namespace kanalnetz
