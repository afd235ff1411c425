/*
 * Sizes and recomputes sewer reaches for a storm whose rain lasts as long as the water needs to
 * arrive. Zulauf merges the table entries of the inflows, EigeneFliesszeit gives the reach's own
 * time, and Fliessabfluss turns both into a rain and a flow. Design, recompute and read-only
 * evaluation share these three and pass a Fliesstabelle downstream, so a reach must come after its
 * inflows. AntwortenAusProjekt and VerfahrenVergleichen set the stored design beside one made on a
 * copy without the method.
 */
#include "design/fliesszeit.h"

#include <algorithm>
#include <cmath>

#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "network/pruefung.h"
#include "project/regenreihe.h"
#include "project/zahlen.h"

namespace kanalnetz::entwurf {

namespace {

constexpr long double SekundenJeMinute = 60.0L;

// A reach without an entry yields a shared all-zero value, and the lookup inserts nothing. An
// inflow not yet computed would thus count as no time and no area, without an error.
const Fliesswerte& Werte(const Fliesstabelle& werte, int kanal) {
  static const Fliesswerte keine;
  auto it = werte.find(kanal);
  return it == werte.end() ? keine : it->second;
}

// Compares whole millimetres, so tiny differences in the stored metres do not count: 0.2999 and
// 0.3001 both give 300.
bool GleicheNennweite(Float48 a, Float48 b) {
  return std::rint(a * Tausend) == std::rint(b * Tausend);
}

}  // namespace

long double WirksameFlaeche(const Projekt& p, const Kanal& k) {
  return p.Psi[2] * k.Fl2.wert() + p.Psi[3] * k.Fl3.wert() + p.Psi[4] * k.Fl4.wert();
}

Fliesswerte Zulauf(const Projekt& p, const Kanal& k, const Fliesstabelle& werte) {
  Fliesswerte z;
  z.flaeche = WirksameFlaeche(p, k);
  // Slots count from 1. Times take the maximum while areas add up: inflows with 4 and 7 min, 1 and
  // 2 ha, and 0.5 ha of its own give 7 min and 3.5 ha.
  for (int j = 1; j <= k.AnzZufluesse; ++j) {
    const Fliesswerte& oben = Werte(werte, k.Zufluss[static_cast<std::size_t>(j)]);
    z.tf = std::max(z.tf, oben.tf);
    z.flaeche += oben.flaeche;
  }
  return z;
}

long double EigeneFliesszeit(const Kanal& k) {
  // A pipe without velocity (no slope, no diameter) is passed in no time.
  if (!(k.vvoll > 0.0L)) return 0.0L;
  // Metres over metres per second give seconds: 90 m at 1.5 m/s take 60 s, so 1 min.
  return k.Laenge.wert() / k.vvoll.wert() / SekundenJeMinute;
}

bool Fliessabfluss(const Fliesszeitverfahren& v, Kanal& k, const Fliesswerte& zulauf,
                   long double eigen, Fliesswerte& w) {
  // Built in a local value, so that w too stays as it was when the series gives no rain for the
  // duration. Qtr must already stand in k, since Qgesamt is formed from it.
  Fliesswerte neu = zulauf;
  neu.tf = zulauf.tf + eigen;
  neu.dauer = v.anlaufzeit.wert() + neu.tf;
  const std::optional<long double> r = plan::KostraSpende(v.regen, neu.dauer);
  if (!r) return false;
  neu.spende = *r;
  w = neu;
  // l/(s·ha) · ha is l/s; held in m³/s.
  k.maxQr = neu.spende * neu.flaeche / Tausend;
  k.Qgesamt = k.Qtr + k.maxQr;
  return true;
}

std::string DauerAusserhalb(int kanal, long double dauer, const plan::KostraReihe& reihe) {
  // Relies on the steps ascending by duration. An empty series has no front or back to read, so
  // its limit is given as 0.
  const bool darunter = !reihe.stufen.empty() && dauer < reihe.stufen.front().dauer;
  const int grenze =
      reihe.stufen.empty() ? 0 : (darunter ? reihe.stufen.front() : reihe.stufen.back()).dauer;
  return "Kanal " + Ganz(kanal) + ": die Regendauer D = " + Fest(dauer, 0, 1) + " min liegt " +
         (darunter ? "unter der kürzesten" : "über der längsten") + " Dauer der Regenreihe (" +
         Ganz(grenze) + " min); die Regenreihe reicht nicht für das Netz.";
}

std::string AnlaufzeitAusserhalb(const Fliesszeitverfahren& v) {
  const std::vector<plan::KostraStufe>& s = v.regen.stufen;
  // An Anlaufzeit equal to the shortest duration passes, since the flow time can only lengthen D
  // from there.
  if (s.empty() || v.anlaufzeit >= s.front().dauer) return {};
  return "Die Anlaufzeit " + Fest(v.anlaufzeit, 0, 1) +
         " min liegt unter der kürzesten Dauer der Regenreihe (" + Ganz(s.front().dauer) +
         " min).";
}

Verlauf KanalFliesszeitBemessen(Projekt& p, const Antworten& a, bool einKbWert, Float48 Ln10,
                                bool regeltreu, const plan::Regeln& regeln, Fliesstabelle& werte,
                                std::vector<plan::Befund>& befunde, std::string& fehler) {
  const Fliesszeitverfahren& v = *p.fliesszeit;
  // The trials run on a copy; record and table get the result only at the end. After a failure the
  // record holds what KanalVorbereiten left, and werte has no new entry.
  Kanal& k = KanalVorbereiten(p, a, einKbWert);
  const Kanal vorbereitet = k;
  const Fliesswerte zulauf = Zulauf(p, k, werte);

  // The first pass takes no flow time along the reach itself: the shortest
  // rain, the largest flow; each pass after it the velocity of the pipe the
  // one before chose.
  Kanal probe = vorbereitet;
  Fliesswerte w;
  Verlauf verlauf;
  long double eigen = 0;
  Float48 vorher = -1.0L;
  bool eingeschwungen = false;
  int durchgang = 0;
  while (durchgang < Fliessdurchgaenge) {
    ++durchgang;
    // Each pass starts from the prepared record, so the pipe chosen before acts on this one only
    // through its flow time.
    probe = vorbereitet;
    if (!Fliessabfluss(v, probe, zulauf, eigen, w)) {
      fehler = DauerAusserhalb(a.Kanalnummer, zulauf.tf + eigen + v.anlaufzeit, v.regen);
      return verlauf;
    }
    verlauf = NennweiteBemessen(p, probe, a, Ln10, regeltreu, regeln);
    eigen = EigeneFliesszeit(probe);
    // Two passes in a row with the same diameter end the search: 400, 300, 300 mm stops at the
    // third.
    if (durchgang > 1 && GleicheNennweite(probe.DN, vorher)) {
      eingeschwungen = true;
      break;
    }
    vorher = probe.DN;
  }
  if (!eingeschwungen) {
    // The last diameter kept, its flows from its own velocity: the record
    // stays what a recompute of it gives.
    const Float48 dn = probe.DN;
    const Kanal gelegt = probe;
    probe = vorbereitet;
    probe.DN = dn;
    probe.Js = gelegt.Js;
    // PaarRechnen runs before the flow time is read, as that needs the velocity of this diameter
    // and slope, and again below once the storm runoff has changed.
    PaarRechnen(probe, Ln10);
    if (!Fliessabfluss(v, probe, zulauf, EigeneFliesszeit(probe), w)) {
      fehler = DauerAusserhalb(a.Kanalnummer, zulauf.tf + EigeneFliesszeit(probe) + v.anlaufzeit,
                               v.regen);
      return verlauf;
    }
    verlauf.trockenGefunden = PaarRechnen(probe, Ln10);
    verlauf.gesamtGefunden = Endwerte(probe);
    plan::Befund b;
    b.kanal = a.Kanalnummer;
    b.art = plan::Befundart::Unstet;
    b.werte = {probe.DN * Tausend, vorher * Tausend, static_cast<long double>(durchgang)};
    befunde.push_back(std::move(b));
  }
  k = probe;
  werte[a.Kanalnummer] = w;
  return verlauf;
}

bool KanalFliesszeitNachrechnen(const Projekt& p, Kanal& k, int i, Float48 Ln10, bool bemessen,
                                Fliesstabelle& werte, Verlauf& verlauf, bool& vergroessert,
                                std::string& fehler) {
  const Fliesszeitverfahren& v = *p.fliesszeit;
  // Must come first: the flow time below is read from the velocity in k. The record is changed in
  // place even when false is returned, so Durchrechnen restores the whole project from its copy.
  verlauf = KanalNachrechnen(p, k, Ln10);
  const Fliesswerte zulauf = Zulauf(p, k, werte);
  Fliesswerte w;
  vergroessert = false;
  // Each larger diameter runs faster, gets a shorter rain and more water:
  // the search goes on from it until the pipe carries (the ladder is
  // finite, a diameter is never reduced).
  for (;;) {
    if (!Fliessabfluss(v, k, zulauf, EigeneFliesszeit(k), w)) {
      fehler = DauerAusserhalb(i, zulauf.tf + EigeneFliesszeit(k) + v.anlaufzeit, v.regen);
      return false;
    }
    verlauf.gesamtGefunden = Endwerte(k);
    if (!bemessen) break;
    const Float48 ab = GroessteZuflussnennweite(p, k);
    // A reach also grows when it carries its flow but is narrower than its widest inflow: 300 mm
    // below 400 mm is enlarged.
    if (!(Ueberlastet(k) || std::rint(k.DN * Tausend) < std::rint(ab * Tausend))) break;
    if (!NennweiteVergroessern(k, Ln10, ab)) break;
    vergroessert = true;
  }
  werte[i] = w;
  return true;
}

Fliesszeiten FliesszeitenRechnen(const Projekt& p) {
  Fliesszeiten f;
  f.fehler = plan::Zuflussbefunde(p);
  if (!f.fehler.empty() || !p.fliesszeit) return f;
  for (int i : plan::Flussfolge(plan::Graph(plan::Erfassung(p)))) {
    const Kanal& k = p.Kanaele(i);
    const Fliesswerte zulauf = Zulauf(p, k, f.werte);
    // Fliessabfluss writes maxQr and Qgesamt, so it gets a copy and the stored record stays
    // unchanged.
    Kanal probe = k;
    Fliesswerte w;
    if (!Fliessabfluss(*p.fliesszeit, probe, zulauf, EigeneFliesszeit(k), w)) {
      f.fehler.push_back(
          DauerAusserhalb(i, zulauf.tf + EigeneFliesszeit(k) + p.fliesszeit->anlaufzeit,
                          p.fliesszeit->regen));
      // The reaches already computed are dropped, so a caller gets the whole network or none of
      // it.
      f.werte.clear();
      f.reihenfolge.clear();
      return f;
    }
    f.werte[i] = w;
    f.reihenfolge.push_back(i);
  }
  return f;
}

std::vector<Antworten> AntwortenAusProjekt(const Projekt& p) {
  std::vector<Antworten> antworten;
  if (!plan::Zuflussbefunde(p).empty()) return antworten;
  for (int i : plan::Flussfolge(plan::Graph(plan::Erfassung(p)))) {
    const Kanal& k = p.Kanaele(i);
    Antworten a;
    a.Kanalnummer = static_cast<std::int16_t>(i);
    a.AnzZufluesse = k.AnzZufluesse;
    a.Zufluss = k.Zufluss;
    a.Laenge = k.Laenge;
    a.kb = InAnzeige(k.kb);
    a.Fl2 = k.Fl2;
    a.Fl3 = k.Fl3;
    a.Fl4 = k.Fl4;
    a.EW = k.EW;
    a.Qsg = InAnzeige(k.Qsg);
    a.Gel_o = k.Gel_o;
    if (k.AnzZufluesse == 0) a.Rohr_o = k.Rohr_o;
    a.Gel_u = k.Gel_u;
    a.Js = InAnzeige(k.Js);
    antworten.push_back(a);
  }
  return antworten;
}

Verfahrensvergleich VerfahrenVergleichen(const Projekt& p) {
  Verfahrensvergleich v;
  const std::vector<Antworten> antworten = AntwortenAusProjekt(p);
  // The pointers refer to elements of antworten, which must not grow or go away while folge is in
  // use.
  std::vector<const Antworten*> folge;
  for (const Antworten& a : antworten) folge.push_back(&a);
  Projekt zweiter = p;
  // Without the method in the copy, NetzEntwerfen designs by time coefficients; p keeps its own
  // for the second column.
  zweiter.fliesszeit.reset();
  const Entwurf e = NetzEntwerfen(zweiter, folge, false);
  if (!e.fehler.empty()) {
    v.fehler = e.fehler;
    return v;
  }
  for (const Antworten& a : antworten) {
    const Kanal& z = zweiter.Kanaele(a.Kanalnummer);
    const Kanal& f = p.Kanaele(a.Kanalnummer);
    v.zeilen.push_back({a.Kanalnummer,
                        {z.DN.wert(), z.Qgesamt.wert(), z.Qvoll.wert()},
                        {f.DN.wert(), f.Qgesamt.wert(), f.Qvoll.wert()}});
  }
  return v;
}

std::string Fliesszeitteil(const Fliesswerte& w) {
  return ", tf " + Fest(w.tf, 6, 2) + " min, D " + Fest(w.dauer, 6, 2) + " min, r " +
         Fest(w.spende, 6, 1) + " l/(s·ha)";
}

}  // namespace kanalnetz::entwurf
