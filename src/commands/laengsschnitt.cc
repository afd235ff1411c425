// kanalplan laengsschnitt: the longitudinal section along a main path, or
// every section of the network, each in a file of its own.
#include "drawing/laengsschnitt.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "drawing/blatt.h"

#include "commands/befehl.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Kanal, .wert = "N", .hilfe = "der unterste Kanal des Längsschnitts"},
    {.option = Option::Alle,
     .hilfe = "jeder Kanal in genau einem Längsschnitt: zuerst der Hauptstrang\n"
              "zu jedem Auslass, dann für jeden übrigen Kanal der Hauptstrang,\n"
              "der an dem Kanal endet, wo er in einen gezeichneten mündet;\n"
              "braucht -o DATEI und schreibt je Längsschnitt eine Datei, benannt\n"
              "nach seinem untersten Kanal (DATEI-7.svg, ...; ein .svg am Ende\n"
              "von DATEI entfällt)"},
    {.option = Option::Datei,
     .wert = "DATEI",
     .hilfe = "in die Datei statt auf die Standardausgabe; DATEI.pdf: das\n"
              "Blatt mit Plankopf, gedruckt wie kanalplan bericht --pdf"},
    {.option = Option::Massstab,
     .wert = "L/H",
     .hilfe = "das Blatt in Längen 1:L (250, 500, 1000, 2000, 2500, 5000)\n"
              "und Höhen 1:H (L/10 bis L, etwa 1000/100); ohne: das\n"
              "feinste Paar, bei dem der Längsschnitt auf A3 passt",
     .spalte = 23},
    {.option = Option::Datum,
     .wert = "TEXT",
     .hilfe = "Datum im Plankopf (Voreinstellung: heute)",
     .spalte = 23},
    {.option = Option::Dezimalpunkt,
     .hilfe = "Zahlen mit Dezimalpunkt statt Dezimalkomma",
     .spalte = 23},
    {.option = Option::Hoehensystem,
     .wert = "NAME",
     .hilfe = "Höhen in m ü. NAME statt m ü. NHN (etwa NN)",
     .spalte = 23},
};

// Every section of the network, each in the file named after its last
// reach: DATEI less a trailing ".svg" (any case), "-", the number, ".svg".
int AlleLaengsschnitte(Lauf& lauf, const std::string& datei, const std::string& name,
                       const LaengsschnittOptionen& optionen) {
  if (datei.empty()) return lauf.Falsch("Der Dateiname nach -o ist leer.");
  std::string stamm = datei;
  if (stamm.size() >= 4) {
    std::string endung = stamm.substr(stamm.size() - 4);
    for (char& c : endung) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (endung == ".svg") stamm.resize(stamm.size() - 4);
  }
  std::vector<NeueDatei> dateien;
  for (const std::vector<int>& abschnitt : Abschnitte(lauf.projekt())) {
    std::string svg, grund;
    if (!LaengsschnittSvg(lauf.projekt(), abschnitt, Basisname(name), svg, grund, optionen))
      return lauf.Fehler(grund);
    dateien.push_back({stamm + "-" + Ganz(abschnitt.back()) + ".svg", std::move(svg)});
  }
  if (dateien.empty()) return lauf.Fehler("Das Projekt hat keinen erfassten Kanal.");
  return lauf.Schreiben(name, dateien);
}

// The height scales of a section on a sheet, finest first: with a length
// scale 1:L those from L/10 (ten-fold exaggeration) to L.
constexpr long double Hoehenmassstaebe[] = {25.0L,   50.0L,   100.0L,  200.0L,  250.0L,
                                            500.0L,  1000.0L, 2000.0L, 2500.0L, 5000.0L};

// A sheet's frame: 20 mm from its left edge, 10 mm from the others; the
// section 5 mm inside it at its upper left, the title block at its lower
// right, 5 mm under the section.
constexpr long double RahmenLinksMm = 20.0L, RahmenMm = 10.0L, InnenMm = 5.0L;

// The sheet of a format holds a section of w × h pixels above its title
// block.
bool AufDemBlatt(const Blattformat& f, long double w, long double h) {
  return w * MmJePixel <= f.breite - RahmenLinksMm - RahmenMm - 2 * InnenMm &&
         h * MmJePixel <= f.hoehe - 2 * RahmenMm - 3 * InnenMm - PlankopfHoehe * MmJePixel;
}

// The size of the section at the pair of `o`, in pixels.
void Groesse(const Projekt& p, const std::vector<int>& strang, std::string_view projekt,
             const LaengsschnittOptionen& o, long double& w, long double& h) {
  std::string hoehe, fehler;
  w = LaengsschnittBreite(p, strang, projekt, o);
  h = LaengsschnittHoehe(p, strang, projekt, hoehe, fehler, o)
          ? std::strtold(hoehe.c_str(), nullptr)
          : 0.0L;
}

// The pair of --massstab L/H: L one of the standard scales, H one of the
// height scales from L/10 to L. 0, or the exit code of the refusal.
int PaarAusDemAufruf(Lauf& lauf, const std::string& wert, LaengsschnittOptionen& o) {
  const std::size_t strich = wert.find('/');
  std::string_view l = std::string_view(wert).substr(0, strich), h;
  if (strich != std::string::npos) h = std::string_view(wert).substr(strich + 1);
  if (l.rfind("1:", 0) == 0) l.remove_prefix(2);
  if (h.rfind("1:", 0) == 0) h.remove_prefix(2);
  const std::optional<std::int32_t> nl = LiesGanzzahl(l), nh = LiesGanzzahl(h);
  bool gut = false;
  for (long double m : Planmassstaebe)
    for (long double n : Hoehenmassstaebe)
      if (nl && nh && *nl == m && *nh == n && n <= m && n * 10 >= m) gut = true;
  if (!gut)
    return lauf.Falsch("--massstab braucht Längen und Höhen als L/H, L einer der Maßstäbe 250, "
                       "500, 1000, 2000, 2500 und 5000, H von L/10 bis L (etwa 1000/100), nicht \"" +
                       wert + "\".");
  o.laengenMassstab = *nl;
  o.hoehenMassstab = *nh;
  return 0;
}

// The section along `strang` on its sheet, printed: at the pair given, on
// the smallest sheet that holds it; else at the finest pair that fits A3
// (the finest length scale at which it fits A3's width, the finest height
// scale then that fits its height), on the smallest sheet that holds it.
int LaengsschnittBlattDrucken(Lauf& lauf, const Aufruf& a, const std::string& name,
                              const std::vector<int>& strang, LaengsschnittOptionen o,
                              const std::string& datei, const std::string& datum) {
  const Projekt& p = lauf.projekt();
  const std::string projekt = Basisname(name);
  long double w = 0.0L, h = 0.0L;
  bool gefunden = false;
  if (std::optional<std::string> paar = a.Wert(Option::Massstab)) {
    if (int code = PaarAusDemAufruf(lauf, *paar, o)) return code;
    gefunden = true;
  } else {
    for (long double l : Planmassstaebe) {
      for (long double n : Hoehenmassstaebe) {
        if (n > l || n * 10 < l) continue;
        o.laengenMassstab = l;
        o.hoehenMassstab = n;
        Groesse(p, strang, projekt, o, w, h);
        if (AufDemBlatt(Blattformate[BlattA3], w, h)) {
          gefunden = true;
          break;
        }
      }
      if (gefunden) break;
    }
    if (!gefunden) {
      o.laengenMassstab = Planmassstaebe[5];
      o.hoehenMassstab = Planmassstaebe[5] / 10;
    }
  }
  Groesse(p, strang, projekt, o, w, h);
  std::size_t blatt = 0;
  while (blatt < std::size(Blattformate) && !AufDemBlatt(Blattformate[blatt], w, h)) ++blatt;
  const std::string paartext =
      "Längen 1:" + Fest(o.laengenMassstab, 0, 0) + ", Höhen 1:" + Fest(o.hoehenMassstab, 0, 0);
  if (blatt == std::size(Blattformate))
    return lauf.Fehler("Der Längsschnitt passt in " + paartext + " auf kein Blatt bis A0.");
  std::string schnitt, grund;
  if (!LaengsschnittSvg(p, strang, projekt, schnitt, grund, o)) return lauf.Fehler(grund);
  // The sheet: its frame, the section inside it, the title block.
  const Blattformat& f = Blattformate[blatt];
  // Whole pixels, within the page the browser lays out.
  const long double bw = std::floor(f.breite / MmJePixel), bh = std::floor(f.hoehe / MmJePixel);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fest(bw, 0, 2) +
                    "\" height=\"" + Fest(bh, 0, 2) + "\" viewBox=\"0 0 " + Fest(bw, 0, 2) + " " +
                    Fest(bh, 0, 2) + "\" font-family=\"sans-serif\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<rect x=\"" +
         Fest(RahmenLinksMm / MmJePixel, 0, 2) + "\" y=\"" + Fest(RahmenMm / MmJePixel, 0, 2) +
         "\" width=\"" + Fest(bw - (RahmenLinksMm + RahmenMm) / MmJePixel, 0, 2) +
         "\" height=\"" + Fest(bh - 2 * RahmenMm / MmJePixel, 0, 2) +
         "\" fill=\"none\" stroke=\"black\" stroke-width=\"1\"/>\n";
  const std::size_t wurzel = schnitt.find("<svg ");
  schnitt.insert(wurzel + 5, "x=\"" + Fest((RahmenLinksMm + InnenMm) / MmJePixel, 0, 2) +
                                 "\" y=\"" + Fest((RahmenMm + InnenMm) / MmJePixel, 0, 2) + "\" ");
  svg += schnitt.substr(wurzel);
  Plankopf kopf{&lauf.Projektregister().titel, projekt.substr(projekt.rfind('/') + 1), {}, paartext,
                datum};
  kopf.planinhalt = "Längsschnitt Kanal " + Ganz(strang.front());
  if (strang.size() > 1) kopf.planinhalt += " bis " + Ganz(strang.back());
  const Haltungsangaben* oben = lauf.Projektregister().Kanal(strang.front());
  const Haltungsangaben* unten = lauf.Projektregister().Kanal(strang.back());
  if (oben && unten && !oben->schachtOben.empty() && !unten->schachtUnten.empty())
    kopf.planinhalt += " (" + oben->schachtOben + " – " + unten->schachtUnten + ")";
  PlankopfAnhaengen(svg, kopf, bw - RahmenMm / MmJePixel - PlankopfBreite,
                    bh - RahmenMm / MmJePixel - PlankopfHoehe);
  svg += "</svg>\n";
  std::string pdf;
  if (int code = BrowserDrucken(lauf, BlattHtml(f, svg), "das PDF", pdf)) return code;
  return lauf.Schreiben(datei, name, pdf);
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  const std::optional<std::string> datei = a.Wert(Option::Datei);
  const std::optional<std::string> kanal = a.Wert(Option::Kanal);
  const bool alle = a.Hat(Option::Alle);
  if (alle && kanal) return lauf.Falsch("--alle und --kanal schließen einander aus.");
  if (alle && !datei)
    return lauf.Falsch("--alle braucht -o DATEI: jeder Längsschnitt kommt in eine eigene Datei.");
  const bool blatt = FormatDerDatei(datei) == Zeichnungsformat::Pdf;
  if (alle && blatt)
    return lauf.Falsch("Ein Blatt als PDF zeigt einen Längsschnitt; --alle schreibt SVG-Dateien.");
  if (!blatt && (a.Hat(Option::Massstab) || a.Hat(Option::Datum)))
    return lauf.Falsch("--massstab und --datum gelten nur für das Blatt als PDF (-o DATEI.pdf).");
  std::string datum;
  if (blatt) {
    if (int code = DatumAusDemAufruf(lauf, a, datum)) return code;
    if (int code = lauf.Ziel(*datei, "-o", a.namen.front())) return code;
  }
  if (int code = lauf.EinProjekt(a)) return code;
  LaengsschnittOptionen optionen;
  if (int code = lauf.Zahlform(a, optionen.zahlen)) return code;
  const std::string& name = a.namen.front();
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  optionen.namen = &lauf.Projektregister();
  if (alle) return AlleLaengsschnitte(lauf, *datei, name, optionen);

  int ende = 0;
  if (kanal) {
    auto nummer = LiesGanzzahl(*kanal);
    if (!nummer) return lauf.Falsch("--kanal braucht eine Kanalnummer, nicht \"" + *kanal + "\".");
    if (!Erfasst(lauf.projekt(), *nummer))
      return lauf.Fehler("Kanal " + Ganz(*nummer) + " ist kein erfasster Kanal des Projekts.");
    ende = *nummer;
  } else {
    std::vector<int> auslaesse = Auslaesse(lauf.projekt());
    if (auslaesse.empty())
      return lauf.Fehler(Kanalzahl(lauf.projekt()) == 0 || Schleifen(lauf.projekt()).empty()
                             ? "Das Projekt hat keinen erfassten Kanal."
                             : "Das Projekt hat keinen Auslass; bitte --kanal angeben.");
    ende = auslaesse.back();
  }
  if (blatt)
    return LaengsschnittBlattDrucken(lauf, a, name, Hauptstrang(lauf.projekt(), ende), optionen,
                                     *datei, datum);
  std::string svg, grund;
  if (!LaengsschnittSvg(lauf.projekt(), Hauptstrang(lauf.projekt(), ende), Basisname(name), svg,
                        grund, optionen))
    return lauf.Fehler(grund);
  return lauf.Schreiben(datei, name, svg);
}

}  // namespace

const Befehl BefehlLaengsschnitt = {
    "laengsschnitt",
    "laengsschnitt NAME [--kanal N | --alle] [-o DATEI]\n"
    "        [--dezimalpunkt] [--hoehensystem NAME]",
    "Längsschnitt als SVG-Zeichnung, oder als\n"
    "Blatt mit Plankopf (PDF)",
    "Aufruf: kanalplan laengsschnitt NAME [--kanal N | --alle] [-o DATEI] [--dezimalpunkt]\n"
    "                                [--hoehensystem NAME]\n"
    "        kanalplan laengsschnitt NAME [--kanal N] -o DATEI.pdf [--massstab L/H]\n"
    "                                [--datum TEXT] [--dezimalpunkt] [--hoehensystem NAME]\n"
    "\n"
    "Zeichnet den Längsschnitt (SVG) entlang des Hauptstrangs, der an Kanal N endet:\n"
    "von N aufwärts jeweils über den Zufluss mit dem größten Qgesamt (bei gleichem\n"
    "Abfluss mit der größten Gesamtlänge l_ges) bis zu einem Kanal ohne Zufluss.\n"
    "Ohne --kanal endet er am Auslass mit der höchsten Nummer. Mit -o DATEI.pdf\n"
    "das Blatt eines Plansatzes (DIN quer) mit Plankopf unten rechts, wie\n"
    "kanalplan lageplan es schreibt.\n"
    "\n",
    Optionen,
    14,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
