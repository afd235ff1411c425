#include "files/felder.h"

#include <cmath>

#include "files/arbeitsdateien.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

// clang-format off
const Kanalfeld Spalten[] = {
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

}  // namespace

std::span<const Kanalfeld> Kanalfelder() {
  return Spalten;
}

std::vector<GeaendertesFeld> GeaenderteFelder(int i, const Kanal& vorher, const Kanal& jetzt) {
  std::vector<GeaendertesFeld> felder;
  for (const Kanalfeld& spalte : Spalten) {
    if (!spalte.feld) continue;
    // The shown text is a function of the field alone: the same value with
    // the same sign (a zero keeps its sign) is the same text.
    const long double a = (vorher.*spalte.feld).wert(), b = (jetzt.*spalte.feld).wert();
    if (a == b && std::signbit(a) == std::signbit(b)) continue;
    std::string alt = Fest(spalte.wert(i, vorher), 0, spalte.stellen);
    std::string neu = Fest(spalte.wert(i, jetzt), 0, spalte.stellen);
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

}  // namespace kanalnetz
