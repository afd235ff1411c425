#include "plan/tabelle.h"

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
};

// clang-format off
const Spalte Spalten[] = {
    {"Kanal", -1, [](int i, const Kanal&) -> long double { return i; }},
    {"AnzZufluesse", -1, [](int, const Kanal& k) -> long double { return k.AnzZufluesse; }},
    {"Zufluss1", -1, [](int, const Kanal& k) -> long double { return k.Zufluss[1]; }},
    {"Zufluss2", -1, [](int, const Kanal& k) -> long double { return k.Zufluss[2]; }},
    {"Zufluss3", -1, [](int, const Kanal& k) -> long double { return k.Zufluss[3]; }},
    {"Laenge [m]", 2, [](int, const Kanal& k) -> long double { return k.Laenge; }},
    {"l_ges [m]", 2, [](int, const Kanal& k) -> long double { return k.l_ges; }},
    {"Fl2 [ha]", 2, [](int, const Kanal& k) -> long double { return k.Fl2; }},
    {"Fl3 [ha]", 2, [](int, const Kanal& k) -> long double { return k.Fl3; }},
    {"Fl4 [ha]", 2, [](int, const Kanal& k) -> long double { return k.Fl4; }},
    {"Psi [-]", 2, [](int, const Kanal& k) { return Gemischt(k, Psi); }},
    {"EW [-]", 0, [](int, const Kanal& k) -> long double { return k.EW; }},
    {"EWges [-]", 0, [](int, const Kanal& k) -> long double { return k.EWges; }},
    {"Qsh [l/s]", 2, [](int, const Kanal& k) { return k.Qsh * Tausend; }},
    {"Qsh_ges [l/s]", 2, [](int, const Kanal& k) { return k.Qsh_ges * Tausend; }},
    {"Qsg [l/s]", 2, [](int, const Kanal& k) { return k.Qsg * Tausend; }},
    {"Qsg_ges [l/s]", 2, [](int, const Kanal& k) { return k.Qsg_ges * Tausend; }},
    {"Qr [l/s]", 2, [](int, const Kanal& k) { return k.Qr * Tausend; }},
    {"Qr_ges [l/s]", 2, [](int, const Kanal& k) { return k.Qr_ges * Tausend; }},
    {"Phi [-]", 3, [](int, const Kanal& k) { return Gemischt(k, Phi); }},
    {"maxQr [l/s]", 2, [](int, const Kanal& k) { return k.maxQr * Tausend; }},
    {"Qtr [l/s]", 2, [](int, const Kanal& k) { return k.Qtr * Tausend; }},
    {"Qgesamt [l/s]", 2, [](int, const Kanal& k) { return k.Qgesamt * Tausend; }},
    {"kb [mm]", 2, [](int, const Kanal& k) { return k.kb * Tausend; }},
    {"Js [‰]", 2, [](int, const Kanal& k) { return k.Js * Tausend; }},
    {"DN [mm]", 0, [](int, const Kanal& k) { return k.DN * Tausend; }},
    {"Qvoll [l/s]", 2, [](int, const Kanal& k) { return k.Qvoll * Tausend; }},
    {"vvoll [m/s]", 2, [](int, const Kanal& k) -> long double { return k.vvoll; }},
    {"Qtr/Qv [-]", 3, [](int, const Kanal& k) { return Auslastung(k.Qtr, k.Qvoll); }},
    {"htr [mm]", 0, [](int, const Kanal& k) { return k.htr * Tausend; }},
    {"vtr [m/s]", 2, [](int, const Kanal& k) -> long double { return k.vtr; }},
    {"Qg/Qv [-]", 3, [](int, const Kanal& k) { return Auslastung(k.Qgesamt, k.Qvoll); }},
    {"hges [mm]", 0, [](int, const Kanal& k) { return k.hges * Tausend; }},
    {"vges [m/s]", 2, [](int, const Kanal& k) -> long double { return k.vges; }},
    {"Gel_o [m ü. NN]", 2, [](int, const Kanal& k) -> long double { return k.Gel_o; }},
    {"Gel_u [m ü. NN]", 2, [](int, const Kanal& k) -> long double { return k.Gel_u; }},
    {"Rohr_o [m ü. NN]", 2, [](int, const Kanal& k) -> long double { return k.Rohr_o; }},
    {"Rohr_u [m ü. NN]", 2, [](int, const Kanal& k) -> long double { return k.Rohr_u; }},
    {"Sohl_o [m ü. NN]", 2, [](int, const Kanal& k) { return Sohlhoehe(k.Rohr_o, k.DN); }},
    {"Sohl_u [m ü. NN]", 2, [](int, const Kanal& k) { return Sohlhoehe(k.Rohr_u, k.DN); }},
    {"Grbt_o [m]", 2, [](int, const Kanal& k) { return Grabentiefe(k.Gel_o, k.Rohr_o, k.DN); }},
    {"Grbt_u [m]", 2, [](int, const Kanal& k) { return Grabentiefe(k.Gel_u, k.Rohr_u, k.DN); }},
    {"Ueberdeckung_o [m]", 2, [](int, const Kanal& k) { return k.Gel_o.wert() - k.Rohr_o.wert(); }},
    {"Ueberdeckung_u [m]", 2, [](int, const Kanal& k) { return k.Gel_u.wert() - k.Rohr_u.wert(); }},
};
// clang-format on

std::string Zahl(const Spalte& spalte, int i, const Kanal& k, bool dezimalpunkt) {
  long double x = spalte.wert(i, k);
  if (spalte.stellen < 0) return Ganz(static_cast<long long>(x));
  std::string text = Fest(x, 0, spalte.stellen);
  if (!dezimalpunkt)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}

}  // namespace

std::string CsvFeld(std::string_view text, char trenner) {
  if (text.find_first_of(std::string{trenner, '"', '\r', '\n'}) == std::string_view::npos)
    return std::string(text);
  std::string feld = "\"";
  for (char c : text) {
    if (c == '"') feld += '"';
    feld += c;
  }
  feld += '"';
  return feld;
}

std::string CsvInhalt(bool dezimalpunkt) {
  const char trenner = dezimalpunkt ? ',' : ';';
  std::string text;
  auto zeile = [&](auto feld) {
    bool erstes = true;
    for (const Spalte& spalte : Spalten) {
      if (!erstes) text += trenner;
      erstes = false;
      text += CsvFeld(feld(spalte), trenner);
    }
    text += "\r\n";
  };
  zeile([](const Spalte& spalte) { return std::string(spalte.kopf); });
  for (int i = 1; i <= Kanalzahl(); ++i)
    zeile([&](const Spalte& spalte) { return Zahl(spalte, i, Kanaele(i), dezimalpunkt); });
  return text;
}

}  // namespace kanalnetz::plan
