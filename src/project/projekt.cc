#include "project/projekt.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "project/dialogprojekt.h"

namespace kanalnetz {

Kanal& Projekt::Kanaele(int i) {
  if (i < 1) std::abort();  // a caller let an unchecked number through
  const auto platz = static_cast<std::size_t>(i);
  if (platz > kanaele_.size()) kanaele_.resize(platz);
  return kanaele_[platz - 1];
}

const Kanal& Projekt::Kanaele(int i) const {
  static const Kanal leer{};
  if (i < 1) std::abort();  // a caller let an unchecked number through
  const auto platz = static_cast<std::size_t>(i);
  return platz <= kanaele_.size() ? kanaele_[platz - 1] : leer;
}

namespace {
Projekt dialogprojekt;
}  // namespace

Projekt& Dialogprojekt() {
  return dialogprojekt;
}

std::int16_t Kanalnummer = 0;
std::int16_t& AnzahlKanaele = dialogprojekt.AnzahlKanaele;
bool DateiVorhanden = false;
bool Ende = false;
bool NeuerKanal = false;
bool EinKbWert = false;
std::string Arbeitsdatei;

Float48& r15 = dialogprojekt.r15;
Float48& ws = dialogprojekt.ws;
Float48& qhh = dialogprojekt.qhh;
Float48& qsh = dialogprojekt.qsh;
Float48& kbGebiet = dialogprojekt.kbGebiet;
std::array<Float48, 5>& Psi = dialogprojekt.Psi;
std::array<Float48, 5>& Siedlungsdichte = dialogprojekt.Siedlungsdichte;
std::array<Float48, 5>& n = dialogprojekt.n;
std::array<Float48, 5>& Phi = dialogprojekt.Phi;

bool GueltigeKanalnummer(int i) {
  return i >= 1 && i <= MaxKanaele;
}

Kanal& Kanaele(int i) {
  if (!GueltigeKanalnummer(i)) std::abort();  // a caller let an unchecked number through
  return dialogprojekt.Kanaele(i);
}

void ProjektZuruecksetzen() {
  dialogprojekt = Projekt{};
  Kanalnummer = 0;
  DateiVorhanden = false;
  Ende = false;
  NeuerKanal = false;
  EinKbWert = false;
  Arbeitsdatei.clear();
}

namespace {

// Walks the fields of a record in stored order; the same list serves writing
// and reading so the two cannot drift apart.
template <typename K, typename IntFn, typename RealFn>
void JedesFeld(K& k, IntFn ganz, RealFn reell) {
  ganz(k.Zufluss[1]);
  ganz(k.Zufluss[2]);
  ganz(k.Zufluss[3]);
  reell(k.Fl2);
  reell(k.Fl3);
  reell(k.Fl4);
  ganz(k.AnzZufluesse);
  for (auto* f : {&k.Laenge,  &k.l_ges,  &k.EW,     &k.EWges,   &k.Qsh,   &k.Qsh_ges, &k.Qsg,
                  &k.Qsg_ges, &k.Qr,     &k.Qr_ges, &k.maxQr,   &k.Qvoll, &k.vvoll,   &k.DN,
                  &k.Qtr,     &k.htr,    &k.vtr,    &k.Qgesamt, &k.hges,  &k.vges,    &k.Gel_o,
                  &k.Gel_u,   &k.Rohr_o, &k.Rohr_u, &k.Js,      &k.kb}) {
    reell(*f);
  }
}

}  // namespace

void KanalInBytes(const Kanal& k, std::uint8_t* bytes) {
  std::size_t pos = 0;
  JedesFeld(
      k,
      [&](std::int16_t v) {
        auto u = static_cast<std::uint16_t>(v);
        bytes[pos++] = static_cast<std::uint8_t>(u & 0xFFu);
        bytes[pos++] = static_cast<std::uint8_t>(u >> 8);
      },
      [&](const Float48& f) {
        f.inBytes(bytes + pos);
        pos += 6;
      });
}

Kanal KanalAusBytes(const std::uint8_t* bytes) {
  Kanal k;
  std::size_t pos = 0;
  JedesFeld(
      k,
      [&](std::int16_t& v) {
        auto u = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
        v = static_cast<std::int16_t>(u);
        pos += 2;
      },
      [&](Float48& f) {
        f = Float48::ausBytes(bytes + pos);
        pos += 6;
      });
  return k;
}

// A stored field is all zero bytes exactly when its value is zero: a real
// of any other value has an exponent byte of 1 or more.
bool KanalOhneWerte(const Kanal& k) {
  // An entered reach has a length and a diameter: most answers come here.
  if (k.Laenge.wert() != 0.0L || k.DN.wert() != 0.0L) return false;
  bool leer = true;
  JedesFeld(
      k, [&](std::int16_t v) { leer = leer && v == 0; },
      [&](const Float48& f) { leer = leer && f.wert() == 0.0L; });
  return leer;
}

}  // namespace kanalnetz
