#include "files/felder.h"

#include <cmath>
#include <iterator>

#include "files/arbeitsdateien.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

// The impervious area of a reach's own area: each class's area times its
// runoff coefficient (ha), the area the storm runoff comes from.
long double Undurchlaessig(const Projekt& p, const Kanal& k) {
  return (p.Psi[2].wert() * k.Fl2.wert() + p.Psi[3].wert() * k.Fl3.wert()) +
         p.Psi[4].wert() * k.Fl4.wert();
}

// The water depth over the diameter; 0 for a pipe without one.
long double Fuellungsgrad(const Float48& h, const Float48& dn) {
  if (dn.wert() == 0.0L) return 0.0L;
  return h.wert() / dn.wert();
}

// clang-format off
constexpr Kanalfeld Spalten[] = {
    {Feld::Kanal, "Kanal", "", -1, -1, [](const Projekt&, int i, const Kanal&) -> long double { return i; }},
    {Feld::AnzZufluesse, "AnzZufluesse", "", -1, -1, [](const Projekt&, int, const Kanal& k) -> long double { return k.AnzZufluesse; }},
    {Feld::Zufluss1, "Zufluss1", "Kan.", -1, -1, [](const Projekt&, int, const Kanal& k) -> long double { return k.Zufluss[1]; }},
    {Feld::Zufluss2, "Zufluss2", "Kan.", -1, -1, [](const Projekt&, int, const Kanal& k) -> long double { return k.Zufluss[2]; }},
    {Feld::Zufluss3, "Zufluss3", "Kan.", -1, -1, [](const Projekt&, int, const Kanal& k) -> long double { return k.Zufluss[3]; }},
    {Feld::Laenge, "Laenge [m]", "m", 2, 1, [](const Projekt&, int, const Kanal& k) -> long double { return k.Laenge; }, &Kanal::Laenge},
    {Feld::l_ges, "l_ges [m]", "m", 2, 1, [](const Projekt&, int, const Kanal& k) -> long double { return k.l_ges; }, &Kanal::l_ges},
    {Feld::Fl2, "Fl2 [ha]", "ha", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.Fl2; }, &Kanal::Fl2},
    {Feld::Fl3, "Fl3 [ha]", "ha", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.Fl3; }, &Kanal::Fl3},
    {Feld::Fl4, "Fl4 [ha]", "ha", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.Fl4; }, &Kanal::Fl4},
    {Feld::Psi, "Psi [-]", "–", 2, 2, [](const Projekt& p, int, const Kanal& k) { return Gemischt(k, p.Psi); }},
    {Feld::EW, "EW [-]", "E", 0, 0, [](const Projekt&, int, const Kanal& k) -> long double { return k.EW; }, &Kanal::EW},
    {Feld::EWges, "EWges [-]", "E", 0, 0, [](const Projekt&, int, const Kanal& k) -> long double { return k.EWges; }, &Kanal::EWges},
    {Feld::Qsh, "Qsh [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.Qsh * Tausend; }, &Kanal::Qsh, true},
    {Feld::Qsh_ges, "Qsh_ges [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.Qsh_ges * Tausend; }, &Kanal::Qsh_ges, true},
    {Feld::Qsg, "Qsg [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.Qsg * Tausend; }, &Kanal::Qsg, true},
    {Feld::Qsg_ges, "Qsg_ges [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.Qsg_ges * Tausend; }, &Kanal::Qsg_ges, true},
    {Feld::Qr, "Qr [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.Qr * Tausend; }, &Kanal::Qr, true},
    {Feld::Qr_ges, "Qr_ges [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.Qr_ges * Tausend; }, &Kanal::Qr_ges, true},
    {Feld::Phi, "Phi [-]", "–", 3, 3, [](const Projekt& p, int, const Kanal& k) { return Gemischt(k, p.Phi); }},
    {Feld::maxQr, "maxQr [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.maxQr * Tausend; }, &Kanal::maxQr, true},
    {Feld::Qtr, "Qtr [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.Qtr * Tausend; }, &Kanal::Qtr, true},
    {Feld::Qgesamt, "Qgesamt [l/s]", "l/s", 2, 2, [](const Projekt&, int, const Kanal& k) { return k.Qgesamt * Tausend; }, &Kanal::Qgesamt, true},
    {Feld::kb, "kb [mm]", "mm", 2, 1, [](const Projekt&, int, const Kanal& k) { return k.kb * Tausend; }, &Kanal::kb, true},
    {Feld::Js, "Js [‰]", "‰", 2, 1, [](const Projekt&, int, const Kanal& k) { return k.Js * Tausend; }, &Kanal::Js, true},
    {Feld::DN, "DN [mm]", "mm", 0, 0, [](const Projekt&, int, const Kanal& k) { return k.DN * Tausend; }, &Kanal::DN, true},
    {Feld::Qvoll, "Qvoll [l/s]", "l/s", 2, 0, [](const Projekt&, int, const Kanal& k) { return k.Qvoll * Tausend; }, &Kanal::Qvoll, true},
    {Feld::vvoll, "vvoll [m/s]", "m/s", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.vvoll; }, &Kanal::vvoll},
    {Feld::QtrQv, "Qtr/Qv [-]", "–", 3, 3, [](const Projekt&, int, const Kanal& k) { return Auslastung(k.Qtr, k.Qvoll); }},
    {Feld::htr, "htr [mm]", "mm", 0, 0, [](const Projekt&, int, const Kanal& k) { return k.htr * Tausend; }, &Kanal::htr, true},
    {Feld::vtr, "vtr [m/s]", "m/s", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.vtr; }, &Kanal::vtr},
    {Feld::QgQv, "Qg/Qv [-]", "–", 3, 3, [](const Projekt&, int, const Kanal& k) { return Auslastung(k.Qgesamt, k.Qvoll); }},
    {Feld::hges, "hges [mm]", "mm", 0, 0, [](const Projekt&, int, const Kanal& k) { return k.hges * Tausend; }, &Kanal::hges, true},
    {Feld::vges, "vges [m/s]", "m/s", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.vges; }, &Kanal::vges},
    {Feld::Gel_o, "Gel_o [m ü. NN]", "m ü. NN", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.Gel_o; }, &Kanal::Gel_o},
    {Feld::Gel_u, "Gel_u [m ü. NN]", "m ü. NN", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.Gel_u; }, &Kanal::Gel_u},
    {Feld::Rohr_o, "Rohr_o [m ü. NN]", "m ü. NN", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.Rohr_o; }, &Kanal::Rohr_o},
    {Feld::Rohr_u, "Rohr_u [m ü. NN]", "m ü. NN", 2, 2, [](const Projekt&, int, const Kanal& k) -> long double { return k.Rohr_u; }, &Kanal::Rohr_u},
    {Feld::Sohl_o, "Sohl_o [m ü. NN]", "m ü. NN", 2, 2, [](const Projekt&, int, const Kanal& k) { return Sohlhoehe(k.Rohr_o, k.DN); }},
    {Feld::Sohl_u, "Sohl_u [m ü. NN]", "m ü. NN", 2, 2, [](const Projekt&, int, const Kanal& k) { return Sohlhoehe(k.Rohr_u, k.DN); }},
    {Feld::Grbt_o, "Grbt_o [m]", "m", 2, 2, [](const Projekt&, int, const Kanal& k) { return Grabentiefe(k.Gel_o, k.Rohr_o, k.DN); }},
    {Feld::Grbt_u, "Grbt_u [m]", "m", 2, 2, [](const Projekt&, int, const Kanal& k) { return Grabentiefe(k.Gel_u, k.Rohr_u, k.DN); }},
    {Feld::Ueberdeckung_o, "Ueberdeckung_o [m]", "m", 2, 2, [](const Projekt&, int, const Kanal& k) { return Ueberdeckung(k.Gel_o, k.Rohr_o); }},
    {Feld::Ueberdeckung_u, "Ueberdeckung_u [m]", "m", 2, 2, [](const Projekt&, int, const Kanal& k) { return Ueberdeckung(k.Gel_u, k.Rohr_u); }},
    {Feld::Au, "A_u [ha]", "ha", 3, 3, [](const Projekt& p, int, const Kanal& k) { return Undurchlaessig(p, k); }, nullptr, false, false},
    {Feld::htrD, "htr/d [-]", "–", 2, 2, [](const Projekt&, int, const Kanal& k) { return Fuellungsgrad(k.htr, k.DN); }, nullptr, false, false},
    {Feld::hgesD, "hges/d [-]", "–", 2, 2, [](const Projekt&, int, const Kanal& k) { return Fuellungsgrad(k.hges, k.DN); }, nullptr, false, false},
};
// clang-format on

// Angaben finds a field at its place.
constexpr bool AnIhremPlatz() {
  for (std::size_t i = 0; i < std::size(Spalten); ++i)
    if (Spalten[i].art != static_cast<Feld>(i)) return false;
  return true;
}
static_assert(AnIhremPlatz());

}  // namespace

std::span<const Kanalfeld> Kanalfelder() {
  return Spalten;
}

const Kanalfeld& Angaben(Feld feld) {
  return Spalten[static_cast<std::size_t>(feld)];
}

void FeldAnhaengen(std::string& aus, const Kanalfeld& feld, const Projekt& p, int i, const Kanal& k,
                   int breite, char dezimalzeichen) {
  if (feld.stellen < 0) {
    GanzAnhaengen(aus, static_cast<long long>(feld.wert(p, i, k)), breite);
  } else {
    ZahlAnhaengen(aus, feld.wert(p, i, k), breite, feld.stellen, dezimalzeichen);
  }
}

void GeaendertesFeldAnhaengen(std::string& aus, const GeaendertesFeld& f, const Zahlform& form) {
  aus += f.name;
  aus += ' ';
  ZahlAnhaengen(aus, f.alt, form.dezimalzeichen);
  aus += " → ";
  ZahlAnhaengen(aus, f.neu, form.dezimalzeichen);
  if (!f.einheit.empty()) {
    aus += ' ';
    EinheitAnhaengen(aus, f.einheit, form);
  }
}

std::vector<GeaendertesFeld> GeaenderteFelder(const Projekt& p, int i, const Kanal& vorher,
                                              const Kanal& jetzt, bool mitHoehen) {
  std::vector<GeaendertesFeld> felder;
  for (const Kanalfeld& spalte : Spalten) {
    const bool hoehe = spalte.art >= Feld::Sohl_o && spalte.art <= Feld::Ueberdeckung_u;
    if (!spalte.feld && !(mitHoehen && hoehe)) continue;
    if (spalte.feld) {
      // The shown text is a function of the field alone: the same value with
      // the same sign (a zero keeps its sign) is the same text.
      const long double a = (vorher.*spalte.feld).wert(), b = (jetzt.*spalte.feld).wert();
      if (a == b && std::signbit(a) == std::signbit(b)) continue;
    }
    std::string alt = Fest(spalte.wert(p, i, vorher), 0, spalte.stellen);
    std::string neu = Fest(spalte.wert(p, i, jetzt), 0, spalte.stellen);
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
