// The ends of a run by a signal, the same in both programs.
//
// SIGINT, SIGTERM and SIGHUP end the run without saving. Before that every
// registered clean-up runs (the temporary files of a save in progress are
// removed, the terminal gets back the settings it had at the start), then
// the signal takes its default action, so that whoever started the program
// sees which signal ended it (a shell's exit status 128 + its number: 130,
// 143, 129).
//
// SIGPIPE and SIGXFSZ are ignored: a write to a reader that went away, or
// past the file-size limit, fails and is reported as a write error like any
// other, so a save that meets the limit loses nothing.
#pragma once

#include <signal.h>

namespace kanalnetz {

// Installs the handlers; calling it again changes nothing.
void SignaleEinrichten();

// A clean-up the handler runs before the program ends. It must be
// async-signal-safe (unlink, tcsetattr and the like). At most eight; the
// same function registered twice runs once.
void BeimSignalAufraeumen(void (*aufraeumen)());

// The signals that end the run, blocked for the extent of the object:
// a step of a save that must not be cut in two (the renames of a pair)
// runs whole, and a signal that arrives meanwhile ends the run afterwards.
// Within SignaleAufgeschoben: the signals that end the run and have come
// meanwhile are taken, so they no longer end it when they are let through.
// Returns the first one's number, or 0 for none. A step that can no longer
// be undone when they came (the renames of a save, once begun) takes them
// so that its outcome is said first; the run then ends with
// EndsignalNachholen, or, where nothing is left to stop, as it would.
int EndsignalNehmen();

// Ends the run by a signal taken with EndsignalNehmen, as if it came now:
// the clean-ups run (the output is written out, the terminal restored) and
// the signal takes its default action. Nothing for 0.
void EndsignalNachholen(int signal_nr);

class SignaleAufgeschoben {
 public:
  SignaleAufgeschoben();
  ~SignaleAufgeschoben();
  SignaleAufgeschoben(const SignaleAufgeschoben&) = delete;
  SignaleAufgeschoben& operator=(const SignaleAufgeschoben&) = delete;

 private:
  sigset_t vorher_;
};

}  // namespace kanalnetz
