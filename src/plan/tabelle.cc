#include "plan/tabelle.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "files/arbeitsdateien.h"
#include "plan/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr long double Tausend = 1000.0L;  // m³/s to l/s, m to mm, m/m to per mille: exact

struct Spalte {
  const char* kopf;
  int stellen;  // decimals; -1 for an integer
  long double (*wert)(int i, const Kanal& k);
  Float48 Kanal::*feld = nullptr;  // the stored field shown, none for a derived value
  bool tausend = false;            // shown in l/s, mm or per mille: the field times 1000
};

// clang-format off
const Spalte Spalten[] = {
    {"Kanal", -1, [](int i, const Kanal&) -> long double { return i; }},
    {"AnzZufluesse", -1, [](int, const Kanal& k) -> long double { return k.AnzZufluesse; }},
    {"Zufluss1", -1, [](int, const Kanal& k) -> long double { return k.Zufluss[1]; }},
    {"Zufluss2", -1, [](int, const Kanal& k) -> long double { return k.Zufluss[2]; }},
    {"Zufluss3", -1, [](int, const Kanal& k) -> long double { return k.Zufluss[3]; }},
    {"Laenge [m]", 2, [](int, const Kanal& k) -> long double { return k.Laenge; }, &Kanal::Laenge},
    {"l_ges [m]", 2, [](int, const Kanal& k) -> long double { return k.l_ges; }, &Kanal::l_ges},
    {"Fl2 [ha]", 2, [](int, const Kanal& k) -> long double { return k.Fl2; }, &Kanal::Fl2},
    {"Fl3 [ha]", 2, [](int, const Kanal& k) -> long double { return k.Fl3; }, &Kanal::Fl3},
    {"Fl4 [ha]", 2, [](int, const Kanal& k) -> long double { return k.Fl4; }, &Kanal::Fl4},
    {"Psi [-]", 2, [](int, const Kanal& k) { return Gemischt(k, Psi); }},
    {"EW [-]", 0, [](int, const Kanal& k) -> long double { return k.EW; }, &Kanal::EW},
    {"EWges [-]", 0, [](int, const Kanal& k) -> long double { return k.EWges; }, &Kanal::EWges},
    {"Qsh [l/s]", 2, [](int, const Kanal& k) { return k.Qsh * Tausend; }, &Kanal::Qsh, true},
    {"Qsh_ges [l/s]", 2, [](int, const Kanal& k) { return k.Qsh_ges * Tausend; }, &Kanal::Qsh_ges, true},
    {"Qsg [l/s]", 2, [](int, const Kanal& k) { return k.Qsg * Tausend; }, &Kanal::Qsg, true},
    {"Qsg_ges [l/s]", 2, [](int, const Kanal& k) { return k.Qsg_ges * Tausend; }, &Kanal::Qsg_ges, true},
    {"Qr [l/s]", 2, [](int, const Kanal& k) { return k.Qr * Tausend; }, &Kanal::Qr, true},
    {"Qr_ges [l/s]", 2, [](int, const Kanal& k) { return k.Qr_ges * Tausend; }, &Kanal::Qr_ges, true},
    {"Phi [-]", 3, [](int, const Kanal& k) { return Gemischt(k, Phi); }},
    {"maxQr [l/s]", 2, [](int, const Kanal& k) { return k.maxQr * Tausend; }, &Kanal::maxQr, true},
    {"Qtr [l/s]", 2, [](int, const Kanal& k) { return k.Qtr * Tausend; }, &Kanal::Qtr, true},
    {"Qgesamt [l/s]", 2, [](int, const Kanal& k) { return k.Qgesamt * Tausend; }, &Kanal::Qgesamt, true},
    {"kb [mm]", 2, [](int, const Kanal& k) { return k.kb * Tausend; }, &Kanal::kb, true},
    {"Js [‰]", 2, [](int, const Kanal& k) { return k.Js * Tausend; }, &Kanal::Js, true},
    {"DN [mm]", 0, [](int, const Kanal& k) { return k.DN * Tausend; }, &Kanal::DN, true},
    {"Qvoll [l/s]", 2, [](int, const Kanal& k) { return k.Qvoll * Tausend; }, &Kanal::Qvoll, true},
    {"vvoll [m/s]", 2, [](int, const Kanal& k) -> long double { return k.vvoll; }, &Kanal::vvoll},
    {"Qtr/Qv [-]", 3, [](int, const Kanal& k) { return Auslastung(k.Qtr, k.Qvoll); }},
    {"htr [mm]", 0, [](int, const Kanal& k) { return k.htr * Tausend; }, &Kanal::htr, true},
    {"vtr [m/s]", 2, [](int, const Kanal& k) -> long double { return k.vtr; }, &Kanal::vtr},
    {"Qg/Qv [-]", 3, [](int, const Kanal& k) { return Auslastung(k.Qgesamt, k.Qvoll); }},
    {"hges [mm]", 0, [](int, const Kanal& k) { return k.hges * Tausend; }, &Kanal::hges, true},
    {"vges [m/s]", 2, [](int, const Kanal& k) -> long double { return k.vges; }, &Kanal::vges},
    {"Gel_o [m ü. NN]", 2, [](int, const Kanal& k) -> long double { return k.Gel_o; }, &Kanal::Gel_o},
    {"Gel_u [m ü. NN]", 2, [](int, const Kanal& k) -> long double { return k.Gel_u; }, &Kanal::Gel_u},
    {"Rohr_o [m ü. NN]", 2, [](int, const Kanal& k) -> long double { return k.Rohr_o; }, &Kanal::Rohr_o},
    {"Rohr_u [m ü. NN]", 2, [](int, const Kanal& k) -> long double { return k.Rohr_u; }, &Kanal::Rohr_u},
    {"Sohl_o [m ü. NN]", 2, [](int, const Kanal& k) { return Sohlhoehe(k.Rohr_o, k.DN); }},
    {"Sohl_u [m ü. NN]", 2, [](int, const Kanal& k) { return Sohlhoehe(k.Rohr_u, k.DN); }},
    {"Grbt_o [m]", 2, [](int, const Kanal& k) { return Grabentiefe(k.Gel_o, k.Rohr_o, k.DN); }},
    {"Grbt_u [m]", 2, [](int, const Kanal& k) { return Grabentiefe(k.Gel_u, k.Rohr_u, k.DN); }},
    {"Ueberdeckung_o [m]", 2, [](int, const Kanal& k) { return k.Gel_o.wert() - k.Rohr_o.wert(); }},
    {"Ueberdeckung_u [m]", 2, [](int, const Kanal& k) { return k.Gel_u.wert() - k.Rohr_u.wert(); }},
};
// clang-format on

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
std::string AlleStellen(const Spalte& spalte, int i, const Kanal& k) {
  if (!spalte.feld) return Kuerzeste(Float48(spalte.wert(i, k)));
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

std::string Zahl(const Spalte& spalte, int i, const Kanal& k, bool dezimalpunkt, bool alleStellen) {
  long double x = spalte.wert(i, k);
  if (spalte.stellen < 0) return Ganz(static_cast<long long>(x));
  std::string text = alleStellen ? AlleStellen(spalte, i, k) : Fest(x, 0, spalte.stellen);
  if (!dezimalpunkt)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}

}  // namespace

std::vector<GeaendertesFeld> GeaenderteFelder(int i, const Kanal& vorher, const Kanal& jetzt) {
  std::vector<GeaendertesFeld> felder;
  for (const Spalte& spalte : Spalten) {
    if (!spalte.feld) continue;
    // The shown text is a function of the field alone: the same value with
    // the same sign (a zero keeps its sign) is the same text.
    const long double a = (vorher.*spalte.feld).wert(), b = (jetzt.*spalte.feld).wert();
    if (a == b && std::signbit(a) == std::signbit(b)) continue;
    std::string alt = Zahl(spalte, i, vorher, true, false);
    std::string neu = Zahl(spalte, i, jetzt, true, false);
    if (alt == neu) continue;
    std::string_view kopf = spalte.kopf;
    GeaendertesFeld f;
    const auto klammer = kopf.find(" [");
    f.name = kopf.substr(0, klammer);
    if (klammer != std::string_view::npos) {
      f.einheit = kopf.substr(klammer + 2, kopf.size() - klammer - 3);
      if (f.einheit == "-") f.einheit = {};
    }
    f.alt = std::move(alt);
    f.neu = std::move(neu);
    felder.push_back(std::move(f));
  }
  return felder;
}

std::string CsvFeld(std::string_view text, char trenner) {
  const char besondere[] = {trenner, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(besondere, std::size(besondere))) ==
      std::string_view::npos)
    return std::string(text);
  std::string feld = "\"";
  for (char c : text) {
    if (c == '"') feld += '"';
    feld += c;
  }
  feld += '"';
  return feld;
}

namespace {

// The field just appended to `text` from `an` on, quoted in place as CsvFeld
// quotes it: a head seldom needs it.
void FeldQuoten(std::string& text, std::size_t an, char trenner) {
  bool quoten = false;
  for (std::size_t i = an; i < text.size() && !quoten; ++i) {
    const char c = text[i];
    quoten = c == trenner || c == '"' || c == '\r' || c == '\n';
  }
  if (!quoten) return;
  const std::string gequotet = CsvFeld(std::string_view(text).substr(an), trenner);
  text.replace(an, std::string::npos, gequotet);
}

}  // namespace

std::string CsvInhalt(bool dezimalpunkt, bool alleStellen) {
  const char trenner = dezimalpunkt ? ',' : ';';
  // The numbers are written straight into the one text; some 10 bytes to a
  // field.
  std::string text;
  text.reserve((1 + static_cast<std::size_t>(Kanalzahl())) * std::size(Spalten) * 10);
  bool erstes = true;
  for (const Spalte& spalte : Spalten) {
    if (!erstes) text += trenner;
    erstes = false;
    const std::size_t an = text.size();
    text += spalte.kopf;
    FeldQuoten(text, an, trenner);
  }
  text += "\r\n";
  for (int i = 1; i <= Kanalzahl(); ++i) {
    const Kanal& k = Kanaele(i);
    erstes = true;
    for (const Spalte& spalte : Spalten) {
      if (!erstes) text += trenner;
      erstes = false;
      const std::size_t an = text.size();
      if (spalte.stellen < 0) {
        GanzAnhaengen(text, static_cast<long long>(spalte.wert(i, k)));
      } else {
        if (alleStellen) {
          text += AlleStellen(spalte, i, k);
        } else {
          FestAnhaengen(text, spalte.wert(i, k), 0, spalte.stellen);
        }
        if (!dezimalpunkt)
          for (std::size_t punkt = text.find('.', an); punkt != std::string::npos;
               punkt = text.find('.', punkt + 1))
            text[punkt] = ',';
      }
      // A number is digits, a sign, its point or comma and an exponent
      // letter: never the separator of its own table (the comma only where
      // the semicolon separates), a quote or a line end; it is not quoted.
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace kanalnetz::plan
