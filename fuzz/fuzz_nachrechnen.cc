// kanalplan nachrechnen on any network the .DAT can hold and any area-wide
// values, read through the loader of kanalplan from work files in memory as
// the command reads them. It finishes; a network it refuses (inflows that
// cannot be followed, an area-wide value the area dialogue refuses) stays
// as it was read; one it computes shows no value that is not a finite
// number in its change list, holds only finite values in every record, and
// its work files, saved as --ersetzen saves them, read back to the same
// bytes.
//
// The input: the count (0 to 200), a byte whose lowest bit asks for
// --bemessen, the thirteen area-wide values (six bytes each), then the .DAT.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "design/nachrechnung.h"
#include "doubles/speicherdateisystem.h"
#include "eingabe.h"
#include "endlich.h"
#include "files/arbeitsdateien.h"
#include "files/dateisystem.h"
#include "network/netz.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"

namespace {

kanalnetz::SpeicherDateisystem& Speicher() {
  static kanalnetz::SpeicherDateisystem speicher;
  static kanalnetz::DateisystemImEinsatz einsatz(speicher);
  return speicher;
}

// The project's work files put in memory as a save puts them; the contents
// are handed over, not copied.
void Speichern(std::string seq, std::string dat) {
  std::vector<kanalnetz::NeueDatei> dateien;
  dateien.reserve(2);
  dateien.push_back({"netz.SEQ", std::move(seq)});
  dateien.push_back({"netz.DAT", std::move(dat)});
  if (kanalnetz::DateienErsetzen(std::move(dateien)) != 0) std::abort();
}

void AllesEndlich() {
  using kanalnetz::Kanal;
  static constexpr kanalnetz::Float48 Kanal::*felder[] = {
      &Kanal::Fl2,     &Kanal::Fl3,    &Kanal::Fl4,    &Kanal::Laenge,  &Kanal::l_ges,
      &Kanal::EW,      &Kanal::EWges,  &Kanal::Qsh,    &Kanal::Qsh_ges, &Kanal::Qsg,
      &Kanal::Qsg_ges, &Kanal::Qr,     &Kanal::Qr_ges, &Kanal::maxQr,   &Kanal::Qvoll,
      &Kanal::vvoll,   &Kanal::DN,     &Kanal::Qtr,    &Kanal::htr,     &Kanal::vtr,
      &Kanal::Qgesamt, &Kanal::hges,   &Kanal::vges,   &Kanal::Gel_o,   &Kanal::Gel_u,
      &Kanal::Rohr_o,  &Kanal::Rohr_u, &Kanal::Js,     &Kanal::kb};
  for (int i = 1; i <= kanalnetz::plan::Kanalzahl(kanalnetz::Dialogprojekt()); ++i) {
    for (auto feld : felder) {
      if (!std::isfinite((kanalnetz::Kanaele(i).*feld).wert())) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using namespace kanalnetz;
  SpeicherDateisystem& speicher = Speicher();
  speicher.Leeren();
  ProjektZuruecksetzen();
  pruefung::Eingabe eingabe(daten, groesse);
  std::uint8_t anzahl = eingabe.Byte();
  bool bemessen = (eingabe.Byte() & 1) != 0;
  eingabe.Gebiet();
  eingabe.Netz(anzahl);
  Speichern(SeqInhalt(Dialogprojekt()), DatInhalt(Dialogprojekt()));
  if (plan::ProjektLesen("netz", Dialogprojekt()) != 0)
    std::abort();  // every stored value reads back
  const std::string dat = DatInhalt(Dialogprojekt());

  entwurf::Nachrechnung rechnung = entwurf::Nachrechnen(Dialogprojekt(), bemessen);
  if (!rechnung.fehler.empty()) {
    for (const std::string& zeile : rechnung.fehler) {
      if (zeile.empty() || zeile.find('\n') != std::string::npos) std::abort();
    }
    if (DatInhalt(Dialogprojekt()) != dat) std::abort();  // nothing was computed
    speicher.Leeren();
    return 0;
  }
  if (rechnung.geaendert > rechnung.kanaele ||
      static_cast<int>(rechnung.ueberlastete.size()) > rechnung.kanaele ||
      rechnung.bemessen > rechnung.kanaele || (!bemessen && rechnung.bemessen != 0)) {
    std::abort();
  }
  pruefung::Endlich(rechnung.text);
  AllesEndlich();

  // Saved and read back, the files come out as they went in: the contents
  // in memory (which reading leaves as they are) are the reference.
  Speichern(SeqInhalt(Dialogprojekt()), DatInhalt(Dialogprojekt()));
  const std::string* seq = speicher.Inhalt("netz.SEQ");
  const std::string* neu = speicher.Inhalt("netz.DAT");
  if (!seq || !neu || plan::ProjektLesen("netz", Dialogprojekt()) != 0) std::abort();
  if (SeqInhalt(Dialogprojekt()) != *seq || DatInhalt(Dialogprojekt()) != *neu) std::abort();
  speicher.Leeren();
  return 0;
}
