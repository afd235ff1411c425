#include "console/fehler.h"

namespace kanalnetz {

namespace {
Konsole* konsole_ = nullptr;
std::string ort_ = "Kanalnetz";
int ausstehend_ = 0;
}  // namespace

std::string_view FehlerText(int nummer) {
  for (const auto& f : Fehlerarten) {
    if (f.nummer == nummer) return f.text;
  }
  return "Ein-/Ausgabefehler";
}

void KonsoleSetzen(Konsole* konsole) {
  konsole_ = konsole;
}
Konsole& Bildschirm() {
  return *konsole_;
}

Ort::Ort(std::string_view name) : vorher_(ort_) {
  ort_ = std::string(name);
}
Ort::~Ort() {
  ort_ = vorher_;
}
const std::string& AktuellerOrt() {
  return ort_;
}

void MeldeFehler(int nummer) {
  if (ausstehend_ == 0) ausstehend_ = nummer;
}
int AusstehenderFehler() {
  return ausstehend_;
}
void FehlerLoeschen() {
  ausstehend_ = 0;
}

std::string Fehlernummer(int nummer) {
  std::string text = std::to_string(nummer);
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

void Abbruch(int nummer) {
  std::string meldung = "Runtime error ";
  meldung += Fehlernummer(nummer);
  meldung += " at ";
  meldung += ort_;
  meldung += '.';
  meldung += Zeilenende;
  // What the run has collected goes out first, the message right behind it.
  Konsole& k = Bildschirm();
  if (k.ausgabeDefekt() || !k.schreibe(meldung) || !k.ausgeben()) k.meldeNotfalls(meldung);
  throw Programmende{nummer};
}

void PruefeAusgabe() {
  if (ausstehend_ != 0) Abbruch(ausstehend_);
}

void Schreibe(std::string_view text) {
  PruefeAusgabe();
  if (!Bildschirm().schreibe(text)) Abbruch(101);
}

void SchreibeZeile(std::string_view text) {
  PruefeAusgabe();
  Konsole& k = Bildschirm();
  if (!k.schreibe(text) || !k.schreibe(Zeilenende)) Abbruch(101);
}

void AusgabeAbschliessen() {
  PruefeAusgabe();
  if (!Bildschirm().ausgeben()) Abbruch(101);
}

void Klingel() {
  Schreibe("\a");
}

void SchreibeUngeprueft(std::string_view text) {
  if (!Bildschirm().schreibe(text)) MeldeFehler(101);
}

void BildschirmLoeschen() {
  SchreibeUngeprueft(BildLoeschen);
}

}  // namespace kanalnetz
