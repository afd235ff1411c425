#include "tables/tabelle.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "files/arbeitsdateien.h"
#include "files/felder.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "tables/csv.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz::plan {

namespace {

// The shortest text that the real prompts read back as the Float48 m: the
// fewest significant digits whose nearest decimal reads as m, written in
// fixed point (with an exponent only far from 1).
std::string Kuerzeste(long double m) {
  if (m == 0.0L) return "0";
  // Not a number and the infinities have no digits that read back.
  if (!std::isfinite(m)) return Fest(m, 0, 20);
  // The exact expansion once; each try rounds it to one more digit, as the
  // C library's "%.*Le" would, and is formed in a buffer of its own: the
  // text is at most a sign, "0.", seven zeros, 21 digits and an exponent.
  const Dezimalstellen stellenVon(m);
  const bool negativ = m < 0.0L;
  char text[64];
  for (int stellen = 1; stellen <= 21; ++stellen) {
    char ziffern[24];
    const int exponent = stellenVon.Gerundet(stellen, ziffern);
    auto anzahl = static_cast<std::size_t>(stellen);
    while (anzahl > 1 && ziffern[anzahl - 1] == '0') --anzahl;
    std::size_t l = 0;
    auto Zeichen = [&](char c) { text[l++] = c; };
    auto Ziffern = [&](std::size_t von, std::size_t bis) {
      for (std::size_t k = von; k < bis; ++k) text[l++] = ziffern[k];
    };
    if (negativ) Zeichen('-');
    if (exponent >= -7 && exponent <= 15) {
      if (exponent >= 0) {
        const auto ganz = static_cast<std::size_t>(exponent) + 1;
        if (anzahl <= ganz) {
          Ziffern(0, anzahl);
          for (std::size_t k = anzahl; k < ganz; ++k) Zeichen('0');
        } else {
          Ziffern(0, ganz);
          Zeichen('.');
          Ziffern(ganz, anzahl);
        }
      } else {
        Zeichen('0');
        Zeichen('.');
        for (int k = 0; k < -exponent - 1; ++k) Zeichen('0');
        Ziffern(0, anzahl);
      }
    } else {
      Ziffern(0, 1);
      if (anzahl > 1) {
        Zeichen('.');
        Ziffern(1, anzahl);
      }
      Zeichen('E');
      l = static_cast<std::size_t>(std::to_chars(text + l, text + sizeof text, exponent).ptr -
                                   text);
    }
    const std::string_view gelesen(text, l);
    auto wert = LiesReal(gelesen);
    if (wert && Passt48(*wert) && Float48(*wert).wert() == m) return std::string(gelesen);
  }
  return Fest(m, 0, 20);  // not reached for a Float48: 21 digits always read back
}

// A value with every digit it takes: the text that the table reader, with
// the conversion of the prompt, turns back into the stored field. A field
// shown times 1000 is typed in the screen unit and divided by 1000 after the
// prompt, so the typed value is any Float48 whose thousandth is the field;
// of those near the field times 1000, the one with the shortest text. A
// derived value is written as it would be stored.
std::string AlleStellen(const Kanalfeld& spalte, const Projekt& p, int i, const Kanal& k) {
  if (!spalte.feld) return Kuerzeste(Float48(spalte.wert(p, i, k)));
  const Float48 gespeichert = k.*spalte.feld;
  if (!spalte.tausend) return Kuerzeste(gespeichert);
  const Float48 mitte = gespeichert * Tausend;
  std::string bester;
  int e2 = 0;
  std::frexp(mitte.wert(), &e2);
  const long double halbeStelle = std::ldexp(1.0L, e2 - 41);
  for (int j : {0, -1, 1, -2, 2, -3, 3, -4, 4}) {
    const Float48 getippt = mitte + j * halbeStelle;
    if (Float48(getippt / Tausend).wert() != gespeichert.wert()) continue;
    std::string text = Kuerzeste(getippt);
    if (bester.empty() || text.size() < bester.size()) bester = text;
  }
  return bester.empty() ? Kuerzeste(mitte) : bester;
}

}  // namespace

std::string CsvInhalt(const Projekt& p, bool dezimalpunkt, bool alleStellen,
                      const Register* namen) {
  const char trenner = dezimalpunkt ? ',' : ';';
  const char dezimalzeichen = dezimalpunkt ? '.' : ',';
  // The numbers are written straight into the one text; some 10 bytes to a
  // field.
  std::string text;
  text.reserve((1 + static_cast<std::size_t>(Kanalzahl(p))) * Kanalfelder().size() * 10);
  bool erstes = true;
  for (const Kanalfeld& spalte : Kanalfelder()) {
    if (!erstes) text += trenner;
    erstes = false;
    const std::size_t an = text.size();
    text += spalte.kopf;
    CsvFeldQuoten(text, an, trenner);
  }
  const bool mitNamen = namen && !namen->kanaele.empty();
  if (mitNamen)
    for (std::string_view kopf :
         {SpalteHaltung, SpalteSchachtOben, SpalteSchachtUnten, SpalteMaterial}) {
      text += trenner;
      text += kopf;
    }
  text += "\r\n";
  for (int i = 1; i <= Kanalzahl(p); ++i) {
    const Kanal& k = p.Kanaele(i);
    erstes = true;
    for (const Kanalfeld& spalte : Kanalfelder()) {
      if (!erstes) text += trenner;
      erstes = false;
      if (spalte.stellen < 0) {
        GanzAnhaengen(text, static_cast<long long>(spalte.wert(p, i, k)));
      } else if (alleStellen) {
        ZahlAnhaengen(text, AlleStellen(spalte, p, i, k), dezimalzeichen);
      } else {
        ZahlAnhaengen(text, spalte.wert(p, i, k), 0, spalte.stellen, dezimalzeichen);
      }
      // A number is digits, a sign, its point or comma and an exponent
      // letter: never the separator of its own table (the comma only where
      // the semicolon separates), a quote or a line end; it is not quoted.
    }
    if (mitNamen) {
      const Haltungsangaben* h = namen->Kanal(i);
      for (const std::string* wert : {h ? &h->haltung : nullptr, h ? &h->schachtOben : nullptr,
                                      h ? &h->schachtUnten : nullptr, h ? &h->material : nullptr}) {
        text += trenner;
        const std::size_t an = text.size();
        if (wert) text += *wert;
        CsvFeldQuoten(text, an, trenner);
      }
    }
    text += "\r\n";
  }
  return text;
}

std::string SchachtCsv(const Register& namen, bool dezimalpunkt) {
  const char trenner = dezimalpunkt ? ',' : ';';
  std::string text;
  for (std::string_view kopf : {SpalteSchacht, SpalteRechtswert, SpalteHochwert, SpalteDeckel}) {
    if (!text.empty()) text += trenner;
    text += kopf;
    text += kopf == SpalteSchacht ? "" : " [m]";
  }
  text += "\r\n";
  for (const Schacht& s : namen.schaechte) {
    const std::size_t an = text.size();
    text += s.name;
    CsvFeldQuoten(text, an, trenner);
    for (const std::optional<Float48>& wert : {s.rechtswert, s.hochwert, s.deckel}) {
      text += trenner;
      if (!wert) continue;
      ZahlAnhaengen(text, Kuerzeste(*wert), dezimalpunkt ? '.' : ',');
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace kanalnetz::plan
