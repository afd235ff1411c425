// kanalplan lageplan: the network in its place, from the manholes'
// coordinates of the project's register, as an SVG drawing, or as a sheet
// of a set of plans at a standard scale with its title block (PDF).
#include "drawing/lageplan.h"

#include "commands/befehl.h"
#include "commands/zusatzmodul.h"
#include "gis/gis.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei,
     .wert = "DATEI",
     .hilfe = "in die Datei statt auf die Standardausgabe; DATEI.pdf: das\n"
              "Blatt mit Plankopf, gedruckt wie kanalplan bericht --pdf"},
    {.option = Option::Massstab,
     .wert = "N",
     .hilfe = "das Blatt im Maßstab 1:N (250, 500, 1000, 2000, 2500, 5000);\n"
              "ohne: der feinste, bei dem das Netz auf A3 passt"},
    {.option = Option::Blatt,
     .wert = "A0..A4",
     .hilfe = "das Blatt (quer); ohne: das kleinste, das das Netz im\n"
              "Maßstab hält"},
    {.option = Option::Datum,
     .wert = "TEXT",
     .hilfe = "Datum im Plankopf (Voreinstellung: heute)"},
    {.option = Option::Dezimalpunkt, .hilfe = "Zahlen mit Dezimalpunkt statt Dezimalkomma"},
};

// The scale of --massstab: one of the standard scales; 0 where not given.
// 0, or the exit code of the refusal.
int MassstabAusDemAufruf(Lauf& lauf, const Aufruf& a, long double& massstab) {
  massstab = 0.0L;
  const std::optional<std::string> wert = a.Wert(Option::Massstab);
  if (!wert) return 0;
  std::string_view zahl = *wert;
  if (zahl.rfind("1:", 0) == 0) zahl.remove_prefix(2);
  const std::optional<std::int32_t> n = LiesGanzzahl(zahl);
  for (long double m : Planmassstaebe)
    if (n && static_cast<long double>(*n) == m) massstab = m;
  if (massstab == 0.0L)
    return lauf.Falsch("--massstab braucht einen der Maßstäbe 250, 500, 1000, 2000, 2500 "
                       "und 5000 (1:N), nicht \"" + *wert + "\".");
  return 0;
}

std::string Meter(long double x) {
  return Fest(x, 0, 0) + " m";
}

// The site plan on its sheet, printed: the scale and the sheet by the rule
// of the sheets (PlanblattWaehlen) for the manholes' extent.
int LageplanBlattDrucken(Lauf& lauf, const Aufruf& a, const std::string& name,
                         const Zahlform& zahlen, const std::string& titel) {
  long double massstab = 0.0L;
  if (int code = MassstabAusDemAufruf(lauf, a, massstab)) return code;
  std::optional<std::size_t> blatt;
  if (std::optional<std::string> b = a.Wert(Option::Blatt)) {
    blatt = BlattNamens(*b);
    if (!blatt) return lauf.Falsch("--blatt braucht A0, A1, A2, A3 oder A4, nicht \"" + *b + "\".");
  }
  Plankopf kopf{&lauf.Projektregister().titel, titel, "Lageplan", {}, {}};
  if (int code = DatumAusDemAufruf(lauf, a, kopf.datum)) return code;
  const std::string datei = *a.Wert(Option::Datei);
  if (int code = lauf.Ziel(datei, "-o", name)) return code;
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  long double ost = 0.0L, nord = 0.0L;
  std::string grund;
  if (!LageplanAusdehnung(lauf.projekt(), lauf.Projektregister(), ost, nord, grund))
    return lauf.Fehler(grund);
  std::vector<Blattfeld> felder;
  for (const Blattformat& f : Blattformate)
    felder.push_back(LageplanFeld(LageplanBlatt(f, kopf, 0.0L, zahlen)));
  const std::optional<Planblatt> wahl =
      PlanblattWaehlen(ost, nord, felder, BlattA3, Planmassstaebe, massstab, blatt);
  if (!wahl) {
    std::string netz = "Das Netz (" + Meter(ost) + " × " + Meter(nord) + ")";
    if (massstab > 0.0L && blatt)
      return lauf.Fehler(netz + " passt im Maßstab 1:" + Fest(massstab, 0, 0) + " nicht auf " +
                         Blattformate[*blatt].name + ".");
    if (blatt)
      return lauf.Fehler(netz + " passt auch im Maßstab 1:5000 nicht auf " +
                         Blattformate[*blatt].name + ".");
    return lauf.Fehler(netz + " passt im Maßstab 1:" +
                       Fest(massstab > 0.0L ? massstab : Planmassstaebe[5], 0, 0) +
                       " auf kein Blatt bis A0.");
  }
  kopf.massstab = "1:" + Fest(wahl->massstab, 0, 0);
  const Blattformat& format = Blattformate[wahl->blatt];
  std::string svg;
  if (!LageplanSvg(lauf.projekt(), lauf.Projektregister(),
                   LageplanBlatt(format, kopf, wahl->massstab, zahlen), svg, grund))
    return lauf.Fehler(grund);
  std::string pdf;
  if (int code = BrowserDrucken(lauf, BlattHtml(format, svg), "das PDF", pdf)) return code;
  return lauf.Schreiben(datei, name, pdf);
}

// The project's name for the title line, without its directory.
std::string Plantitel(const std::string& name) {
  std::string titel = Basisname(name);
  if (auto schraeg = titel.rfind('/'); schraeg != std::string::npos) titel.erase(0, schraeg + 1);
  return titel;
}

// -o X.dxf: the plan as a CAD drawing at the manholes' coordinates, its
// text and symbols sized for the plot scale of --massstab (1:500 without).
int DxfSchreiben(Lauf& lauf, const Aufruf& a, const std::string& datei) {
  DxfOptionen optionen;
  if (int code = lauf.Zahlform(a, optionen.zahlen)) return code;
  if (a.Hat(Option::Blatt) || a.Hat(Option::Datum))
    return lauf.Falsch("--blatt und --datum gelten nur für das Blatt als PDF (-o DATEI.pdf).");
  long double massstab = 0.0L;
  if (int code = MassstabAusDemAufruf(lauf, a, massstab)) return code;
  if (massstab > 0.0L) optionen.massstab = massstab;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  optionen.titel = Plantitel(name);
  std::string grund;
  const Gismodul* gis = Modul<Gismodul>("kanalplan_gis", grund);
  if (!gis) return lauf.Fehler(grund);
  Gisausgabe e = gis->dxf(lauf.projekt(), lauf.Projektregister(), datei, optionen);
  for (const std::string& f : e.fehler) lauf.Fehler(f);
  if (!e.fehler.empty()) return 2;
  return lauf.Schreiben(name, e.dateien);
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  LageplanOptionen optionen;
  if (int code = lauf.Zahlform(a, optionen.zahlen)) return code;
  const std::string& name = a.namen.front();
  optionen.titel = Basisname(name);
  if (auto schraeg = optionen.titel.rfind('/'); schraeg != std::string::npos)
    optionen.titel.erase(0, schraeg + 1);
  const std::optional<std::string> datei = a.Wert(Option::Datei);
  switch (FormatDerDatei(datei)) {
    case Zeichnungsformat::Pdf:
      return LageplanBlattDrucken(lauf, a, name, optionen.zahlen, optionen.titel);
    case Zeichnungsformat::Dxf:
      return DxfSchreiben(lauf, a, *datei);
    case Zeichnungsformat::Svg:
      break;
  }
  if (a.Hat(Option::Massstab) || a.Hat(Option::Blatt) || a.Hat(Option::Datum))
    return lauf.Falsch(
        "--massstab, --blatt und --datum gelten nur für das Blatt als PDF (-o DATEI.pdf).");
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  std::string svg, grund;
  if (!LageplanSvg(lauf.projekt(), lauf.Projektregister(), optionen, svg, grund))
    return lauf.Fehler(grund);
  return lauf.Schreiben(datei, name, svg);
}

}  // namespace

const Befehl BefehlLageplan = {
    "lageplan",
    "lageplan NAME [-o DATEI] [--dezimalpunkt]",
    "Lageplan als SVG- oder DXF-Zeichnung, oder als\n"
    "Blatt mit Plankopf (PDF)",
    "Aufruf: kanalplan lageplan NAME [-o DATEI] [--dezimalpunkt]\n"
    "        kanalplan lageplan NAME -o DATEI.pdf [--massstab N] [--blatt A0..A4]\n"
    "                               [--datum TEXT] [--dezimalpunkt]\n"
    "\n"
    "Zeichnet den Lageplan (SVG, A4 quer) aus den Schächten und ihren Koordinaten\n"
    "(kanalplan entwerfen mit Schacht_oben, Schacht_unten und --schaechte): jede\n"
    "Haltung als Linie von Schacht zu Schacht, gefärbt nach Qg/Qv (bis 0,9, bis 1,0,\n"
    "überlastet), mit Fließpfeil und Beschriftung (Haltung, DN, Gefälle, Länge), die\n"
    "Schächte mit ihren Namen, Nordpfeil, Maßstabsleiste, Koordinatenrahmen und\n"
    "Lagebezug (EPSG-Code).\n"
    "\n"
    "Mit -o DATEI.pdf das Blatt eines Plansatzes (DIN quer) in einem Maßstab 1:250,\n"
    "1:500, 1:1000, 1:2000, 1:2500 oder 1:5000, mit Plankopf unten rechts aus den\n"
    "Angaben des Titelblatts (kanalplan titelblatt): Auftraggeber, Projekt und\n"
    "Gemeinde, Projektnummer, Planinhalt, Plan-Nr. (die Anlage), Maßstab, Index,\n"
    "Datum, Verfasser, Planungsphase und ein Feld für die Unterschrift.\n"
    "Mit -o DATEI.dxf eine CAD-Zeichnung (DXF, AutoCAD 2004) in Metern an den\n"
    "Koordinaten der Schächte: die Layer Haltungen (nach Qg/Qv gefärbt), Schaechte\n"
    "(der Block Schacht an jedem Schacht), Beschriftung (DXF-Text, 2,5 mm hoch im\n"
    "Maßstab 1:500) und Fliessrichtung, darunter Titel, Lagebezug und Legende.\n"
    "\n",
    Optionen,
    22,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler (etwa Schächte ohne Koordinaten: sie\n"
    "werden genannt, oder ein Netz, das im Maßstab auf kein Blatt passt).\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
