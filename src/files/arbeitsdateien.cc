#include "files/arbeitsdateien.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "console/eingabe.h"
#include "console/fehler.h"
#include "console/signale.h"
#include "files/dateisystem.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

// One scientific field appended to the .SEQ. Its sign position is all that
// separates it from the field before, so a negative value gets a blank in
// front of its minus sign.
void Feld(std::string& aus, long double x) {
  const std::size_t anfang = aus.size();
  WissenschaftlichAnhaengen(aus, x);
  if (aus[anfang] == '-') aus.insert(anfang, 1, ' ');
}

// The longest .SEQ: a count of six characters and thirteen fields of 24
// (a blank before the minus), four line ends. Reserved at once.
constexpr std::size_t SeqHoechstens = 6 + 13 * 24 + 4 * 2;

// A .SEQ holds four short lines, some 300 bytes; one written by hand with
// more blanks still fits many times over. A longer file is damaged.
constexpr std::size_t SeqGrenze = 65536;

// Reach records held in the .DAT: 1 to the count, never past the table.
int GespeicherteKanaele(const Projekt& p) {
  return std::clamp(static_cast<int>(p.AnzahlKanaele), 0, MaxKanaele);
}

// The token reader of the .SEQ file. Tokens are separated by any codes up
// to 32 and may run across line ends; code 26 marks the end of the file, so
// the content is cut there and nothing after it is ever seen.
class SeqLeser {
 public:
  explicit SeqLeser(std::string_view inhalt) : text_(inhalt.substr(0, inhalt.find('\x1a'))) {}

  // The next token; empty at the end of the file.
  std::string_view Token() {
    while (pos_ < text_.size() && Trenner(text_[pos_])) ++pos_;
    std::size_t anfang = pos_;
    while (pos_ < text_.size() && !Trenner(text_[pos_])) ++pos_;
    return text_.substr(anfang, pos_ - anfang);
  }

  // Moves to just after the next carriage return (and a line feed right
  // after it) or after a lone line feed, so a file with Linux line ends
  // reads as it looks.
  void RestDerZeile() {
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '\r') {
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return;
      }
      if (c == '\n') return;
    }
  }

  // The count: integer syntax of the prompts, within 16 bits, and never
  // above the table's 200 records.
  int Ganzzahl(std::int16_t& ziel) {
    std::string_view token = Token();
    if (token.empty()) {
      ziel = 0;  // sought at the end of the file
      return 0;
    }
    auto wert = LiesGanzzahl(token);
    if (!wert || *wert < -32768 || *wert > MaxKanaele) return 106;
    ziel = static_cast<std::int16_t>(*wert);
    return 0;
  }

  // A real: syntax of the prompts, within the Float48 range.
  int Real(Float48& ziel) {
    std::string_view token = Token();
    if (token.empty()) {
      ziel = 0.0L;
      return 0;
    }
    auto wert = LiesReal(token);
    if (!wert || !Passt48(*wert)) return 106;
    ziel = *wert;
    return 0;
  }

 private:
  static bool Trenner(char c) { return static_cast<unsigned char>(c) <= 32; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string SeqInhalt(const Projekt& p) {
  std::string text;
  text.reserve(SeqHoechstens);
  GanzAnhaengen(text, p.AnzahlKanaele);
  for (const Float48* wert : {&p.r15, &p.ws, &p.qhh, &p.kbGebiet}) Feld(text, *wert);
  text += Zeilenende;
  for (std::size_t k = 2; k <= 4; ++k) {
    Feld(text, p.Psi[k]);
    Feld(text, p.Siedlungsdichte[k]);
    Feld(text, p.n[k]);
    text += Zeilenende;
  }
  return text;
}

std::string DatInhalt(const Projekt& p) {
  std::string daten(static_cast<std::size_t>(GespeicherteKanaele(p)) * KanalBytes, '\0');
  for (int i = 1; i <= GespeicherteKanaele(p); ++i) {
    KanalInBytes(p.Kanaele(i), reinterpret_cast<std::uint8_t*>(daten.data()) +
                                   static_cast<std::size_t>(i - 1) * KanalBytes);
  }
  return daten;
}

int LiesSeqInhalt(std::string_view inhalt, Projekt& p) {
  SeqLeser leser(inhalt);
  if (int nr = leser.Ganzzahl(p.AnzahlKanaele)) return nr;
  for (Float48* wert : {&p.r15, &p.ws, &p.qhh, &p.kbGebiet}) {
    if (int nr = leser.Real(*wert)) return nr;
  }
  leser.RestDerZeile();
  for (std::size_t k = 2; k <= 4; ++k) {
    for (Float48* wert : {&p.Psi[k], &p.Siedlungsdichte[k], &p.n[k]}) {
      if (int nr = leser.Real(*wert)) return nr;
    }
    leser.RestDerZeile();
  }
  return 0;
}

int LiesDatInhalt(std::string_view inhalt, Projekt& p) {
  if (p.AnzahlKanaele > MaxKanaele) return 106;
  for (int i = 1; i <= p.AnzahlKanaele; ++i) {
    std::size_t anfang = static_cast<std::size_t>(i - 1) * KanalBytes;
    if (inhalt.size() < anfang + KanalBytes) return 100;
    p.Kanaele(i) = KanalAusBytes(reinterpret_cast<const std::uint8_t*>(inhalt.data()) + anfang);
  }
  return 0;
}

std::vector<NeueDatei> Arbeitsdateien(const std::string& basis, const Projekt& p) {
  std::vector<NeueDatei> dateien;
  dateien.reserve(3);  // room for the report beside them
  dateien.push_back({basis + ".SEQ", SeqInhalt(p)});
  dateien.push_back({basis + ".DAT", DatInhalt(p)});
  return dateien;
}

void DatenSpeichern() {
  Ort ort("DatenSpeichern");
  // The project does not change while the names are tried: its two
  // contents are formed at the first try and offered again to every
  // further one (a failed save leaves them as they were).
  std::vector<NeueDatei> dateien;
  for (;;) {
    EingabeText("Dateiname zur Speicherung ", Arbeitsdatei);
    OhneExtension(Arbeitsdatei);
    if (dateien.empty()) dateien = Arbeitsdateien({}, Dialogprojekt());
    // The names are written over the ones of the try before, in place.
    dateien[0].name.assign(Arbeitsdatei).append(".SEQ");
    dateien[1].name.assign(Arbeitsdatei).append(".DAT");
    // Another run reading or saving the project holds its lock; after the
    // wait the save fails as one refused.
    Projektsperre sperre(Arbeitsdatei, Sperrart::Schreiben);
    int nr = sperre.belegt() ? 5 : DateienErsetzen(std::move(dateien));
    // A signal that came while the pair was renamed ends the run only once
    // the screen says what the renames did.
    const int signal_nr = sperre.belegt() ? 0 : SignalBeimErsetzen();
    if (nr == 0) {
      // A successful save shows nothing, unless the run ends right after it.
      if (signal_nr)
        SchreibeZeile({"Gespeichert: ", Arbeitsdatei, ".SEQ und ", Arbeitsdatei, ".DAT."});
      EndsignalNachholen(signal_nr);
      return;
    }
    // The project is still whole in memory: say why, and ask again with
    // the name just tried as the default. Where the old pair could not be
    // put back whole, say which file is which and how to get it back.
    Zurueckweisen("Fehler " + Fehlernummer(nr) + " beim Speichern: " + std::string(FehlerText(nr)) +
                  ". Bitte anderen Namen angeben.");
    for (const std::string& zeile : Rueckstandszeilen()) SchreibeZeile(zeile);
    EndsignalNachholen(signal_nr);
  }
}

int ProjektLaden(const std::string& basis, Projekt& p) {
  // Both files of one save: no other run replaces them meanwhile.
  Projektsperre sperre(basis, Sperrart::Lesen);
  if (sperre.belegt()) return 5;
  std::string seq;
  int nr = DateiLesen(basis + ".SEQ", seq, SeqGrenze + 1);
  if (nr == 0) nr = seq.size() > SeqGrenze ? 106 : LiesSeqInhalt(seq, p);
  if (nr == 0) {
    std::string dat;
    std::size_t noetig = static_cast<std::size_t>(GespeicherteKanaele(p)) * KanalBytes;
    nr = DateiLesen(basis + ".DAT", dat, noetig);
    if (nr == 0) nr = LiesDatInhalt(dat, p);
  }
  return nr;
}

void DatenLaden() {
  if (int nr = ProjektLaden(Arbeitsdatei, Dialogprojekt())) MeldeFehler(nr);
}

bool ProjektVorhanden(const std::string& basis) {
  return OeffnetZumLesenUndSchreiben(basis + ".DAT");
}

bool ProjektVorhanden() {
  return ProjektVorhanden(Arbeitsdatei);
}

}  // namespace kanalnetz
