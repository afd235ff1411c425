#include "area/allgemein.h"

#include <cmath>

#include "console/eingabe.h"
#include "console/fehler.h"
#include "files/arbeitsdateien.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz {

namespace {

constexpr long double SekundenJeStunde = 3600.0L;
constexpr long double LiterJeKubikmeter = 1000.0L;  // also mm per m for kb
constexpr long double AnzeigeQsh = 1000000.0L;  // m³/s per inhabitant to l/s per 1000 inhabitants

}  // namespace

bool StundenzahlZulaessig(long double stunden) {
  return stunden > 0.0L;
}

bool RauheitZulaessig(long double millimeter) {
  return millimeter >= 0.0L;
}

bool HaeufigkeitZulaessig(long double haeufigkeit) {
  return haeufigkeit > 0.0L;
}

std::vector<std::string> AbgelehnteGebietswerte(const Projekt& p, bool mitKb) {
  // The prompts that refuse a value refuse it again when it is confirmed, so
  // a project holding such a value cannot pass the area dialogue with ENTER.
  std::vector<std::string> fehler;
  if (!StundenzahlZulaessig(p.qhh))
    fehler.push_back("Gebietswert qhh " + Fest(p.qhh, 0, 2) + " ist nicht größer als 0.");
  if (mitKb) {
    const Float48 kbMm = p.kbGebiet * LiterJeKubikmeter;  // as the millimetre prompt shows it
    if (!RauheitZulaessig(kbMm))
      fehler.push_back("Gebietswert kb " + Fest(kbMm, 0, 2) + " mm ist kleiner als 0.");
  }
  for (std::size_t k = 2; k <= 4; ++k)
    if (!HaeufigkeitZulaessig(p.n[k]))
      fehler.push_back("Gebietswert n der Klasse " + Ganz(static_cast<long long>(k)) + " " +
                       Fest(p.n[k], 0, 2) + " ist nicht größer als 0.");
  return fehler;
}

void GebietsVorgaben(Projekt& p) {
  p.Psi[2] = 0.6L;
  p.Psi[3] = 0.4L;
  p.Psi[4] = 0.35L;
  p.Siedlungsdichte[2] = 300.0L;
  p.Siedlungsdichte[3] = 150.0L;
  p.Siedlungsdichte[4] = 100.0L;
  p.n[2] = 0.5L;
  p.n[3] = 1.0L;
  p.n[4] = 1.0L;
  p.r15 = 110.0L;
  p.ws = 240.0L;
  p.qhh = 12.0L;
  p.kbGebiet = 0.0015L;
}

namespace {

// Chooses the work file: an existing project, or a new one when the user
// agrees; N asks the name again with the name just entered as default.
void ArbeitsdateiWaehlen() {
  for (;;) {
    EingabeText("Name der Arbeitsdatei", Arbeitsdatei);
    OhneExtension(Arbeitsdatei);
    DateiVorhanden = ProjektVorhanden();
    if (DateiVorhanden) return;
    if (FrageJN("Datei ist nicht vorhanden.  Neu anlegen")) return;
  }
}

}  // namespace

long double Zeitbeiwert(long double haeufigkeit) {
  return (std::exp(-0.25L * std::log(haeufigkeit)) - 0.369L) * (38.0L / 24.0L);
}

long double Schmutzwasserabfluss(long double ws, long double qhh) {
  return ws / qhh / SekundenJeStunde / LiterJeKubikmeter;  // in this order of division
}

void GebietswerteAbleiten(Projekt& p) {
  for (std::size_t k = 2; k <= 4; ++k) p.Phi[k] = p.n[k].wert() > 0.0L ? Zeitbeiwert(p.n[k]) : 0.0L;
  p.qsh = p.qhh.wert() > 0.0L ? Schmutzwasserabfluss(p.ws, p.qhh) : 0.0L;
}

void AllgemeineAngaben() {
  Ort ort("AllgemeineAngaben");
  GebietsVorgaben(Dialogprojekt());
  SchreibeZeile();
  Arbeitsdatei = "Nelrop";
  ArbeitsdateiWaehlen();
  if (DateiVorhanden) DatenLaden();  // a failed load stops at the next line

  SchreibeZeile();
  SchreibeZeile("Allgemeine Angaben für das gesamte Gebiet:");
  SchreibeZeile();
  EingabeReal("Ergiebigkeit des 15-Minuten-Regens [l/s]", r15);
  EingabeReal("Häusl. Schmutzwasseranfall     [l/(E*d)]", ws);
  EingabeRealBis("Heranzuziehende Stundenzahl qhh         ", qhh, StundenzahlZulaessig,
                 NichtPositiv);

  SchreibeZeile();
  qsh = Schmutzwasserabfluss(ws, qhh);
  SchreibeZeile(
      {"Es ergibt sich ein qsh-Wert von ", Fest(qsh * AnzeigeQsh, 4, 2), " l/(s*1000 E)"});
  SchreibeZeile();

  EinKbWert = FrageJN("Wird für das ganze Gebiet nur ein kb-Wert angewendet");
  if (EinKbWert) {
    SchreibeZeile("Wie groß ist dieser kb-Wert?");
  } else {
    SchreibeZeile("Welcher kb-Wert wird vermutlich am häufigsten verwendet werden?");
  }
  // Asked in millimetres; each conversion is a store and rounds.
  kbGebiet = kbGebiet * LiterJeKubikmeter;
  EingabeRealBis("Geben Sie den kb-Wert in mm an:", kbGebiet, RauheitZulaessig, KbNegativ);
  kbGebiet = kbGebiet / LiterJeKubikmeter;

  BildschirmLoeschen();
  for (std::size_t k = 2; k <= 4; ++k) {
    SchreibeZeile({"Allgemeine Werte zur Bebauungsklasse ", Ganz(static_cast<long long>(k)), ":"});
    EingabeReal("Abflußbeiwert Psi       ", Psi[k]);
    EingabeReal("Siedlungsdichte EW/ha   ", Siedlungsdichte[k]);
    EingabeRealBis("Regenhäufigkeit n (r15) ", n[k], HaeufigkeitZulaessig, NichtPositiv);
    Phi[k] = Zeitbeiwert(n[k]);
    SchreibeZeile({"Daraus ergibt sich ein Zeitbeiwert Phi von ", Fest(Phi[k], 5, 3)});
    SchreibeZeile();
  }
}

Float48 EinwohnerVorschlag(const Kanal& k, const Projekt& p) {
  // nearbyint rounds a half to the even neighbour.
  return std::nearbyint(k.Fl2 * p.Siedlungsdichte[2] + k.Fl3 * p.Siedlungsdichte[3] +
                        k.Fl4 * p.Siedlungsdichte[4]);
}

}  // namespace kanalnetz
