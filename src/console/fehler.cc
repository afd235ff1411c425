#include "console/fehler.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace kanalnetz {

namespace {
Konsole* konsole_ = nullptr;
std::string ort_ = "Kanalnetz";
int ausstehend_ = 0;
// The innermost place an exception unwound, kept without allocating.
char abgang_[64] = "";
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

Ort::Ort(std::string_view name) : vorher_(ort_), ausnahmen_(std::uncaught_exceptions()) {
  ort_ = std::string(name);
  abgang_[0] = '\0';
}
Ort::~Ort() {
  if (std::uncaught_exceptions() > ausnahmen_ && abgang_[0] == '\0') {
    std::size_t n = std::min(ort_.size(), sizeof abgang_ - 1);
    std::memcpy(abgang_, ort_.data(), n);
    abgang_[n] = '\0';
  }
  ort_.swap(vorher_);  // no allocation while unwinding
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

std::string Fehlerangabe(int nummer) {
  return "Fehler " + Fehlernummer(nummer) + ", " + std::string(FehlerText(nummer));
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
  Schreibe({text});
}

void Schreibe(std::initializer_list<std::string_view> teile) {
  PruefeAusgabe();
  Konsole& k = Bildschirm();
  for (std::string_view teil : teile) {
    if (!k.schreibe(teil)) Abbruch(101);
  }
}

void SchreibeZeile(std::string_view text) {
  SchreibeZeile({text});
}

void SchreibeZeile(std::initializer_list<std::string_view> teile) {
  Schreibe(teile);
  if (!Bildschirm().schreibe(Zeilenende)) Abbruch(101);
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

int Speichermangel() {
  Ort ort(abgang_[0] != '\0' ? std::string_view(abgang_) : std::string_view(ort_));
  try {
    Abbruch(100);
  } catch (const Programmende& ende) {
    return ende.code;
  }
}

}  // namespace kanalnetz
