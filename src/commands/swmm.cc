// kanalplan swmm: the design as an EPA SWMM 5 model; with --rechnen run by
// the engine and its answer set beside the design, reach by reach.
#include "exchange/swmm.h"

#include "commands/befehl.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Datei,
     .wert = "DATEI.inp",
     .hilfe = "in die Datei statt auf die Standardausgabe"},
    {.option = Option::Auslass,
     .wert = "frei|normal",
     .hilfe = "Auslässe FREE (ohne Angabe) oder NORMAL"},
    {.option = Option::Titel,
     .wert = "TEXT",
     .hilfe = "eine Zeile unter dem Projektnamen in [TITLE]"},
    {.option = Option::Rechnen,
     .hilfe = "das Modell mit SWMM rechnen und je Haltung neben den\n"
              "Entwurf stellen: Qg/Qv, SWMMs größter Abfluss, Qmax/Qvoll\n"
              "und hmax/DN (Tiefe in Rohrmitte), Überstau und Überflutung\n"
              "am oberen Schacht, Kontinuitätsfehler; mit -o bleibt die\n"
              "Eingabedatei"},
    {.option = Option::Swmm,
     .wert = "PROGRAMM",
     .hilfe = "das SWMM-Programm, sonst KANALPLAN_SWMM, sonst runswmm\n"
              "oder swmm5 auf PATH"},
};

std::string Links(std::string_view text, std::size_t breite) {
  std::string t(text);
  const std::size_t n = Zeichenzahl(t);
  if (n < breite) t.append(breite - n, ' ');
  return t;
}

// The table of the comparison, a line per reach, and its summary, which
// goes to `ergebnis` as well.
std::string Vergleichstext(const Projekt& p, const SwmmModell& m, const SwmmBericht& b,
                           const std::string& programm, SwmmErgebnis& ergebnis) {
  std::size_t breiteH = 7, breiteS = 6;
  for (const SwmmHaltung& h : m.haltungen) {
    breiteH = std::max(breiteH, Zeichenzahl(h.haltung));
    breiteS = std::max(breiteS, Zeichenzahl(h.schacht));
  }
  std::string t = "SWMM (" + programm + "): dynamische Welle, " + Fest(m.dauerStunden, 0, 0) +
                  " h gleichbleibender Zufluss, Rechenschritt " + Fest(m.schrittSekunden, 0, 1) +
                  " s\n\n";
  t += "Kanal  " + Links("Haltung", breiteH) + "  " + Links("Schacht", breiteS) +
       "   Qg/Qv  Qmax [l/s]  Qmax/Qvoll  hmax/DN  Überstau       überflutet\n";
  const std::vector<SwmmVergleich> vergleich = SwmmVergleichen(p, m, b);
  for (const SwmmVergleich& v : vergleich) {
    t += Rechts(Ganz(v.haltung->kanal), 5) + "  " + Links(v.haltung->haltung, breiteH) + "  " +
         Links(v.haltung->schacht, breiteS) + "  " + Rechts(Fest(v.qgqv, 0, 3), 6);
    auto zahl = [](const std::optional<long double>& x, int stellen, int breite) {
      return Rechts(x ? Fest(*x, 0, stellen) : std::string("–"), breite);
    };
    const SwmmLeitung* l = v.leitung;
    t += "  " + zahl(l ? l->maxAbfluss : std::nullopt, 2, 10) + "  " +
         zahl(l ? l->maxVollAbfluss : std::nullopt, 2, 10) + "  " +
         zahl(l ? l->maxVollTiefe : std::nullopt, 2, 7) + "  ";
    if (v.oben && v.oben->ueberstaut) {
      t += Links(
          Fest(v.oben->ueberKrone, 0, 2) + " m, " + Fest(v.oben->ueberstauStunden, 0, 2) + " h",
          13);
    } else {
      t += Links("nein", 13);
    }
    if (v.oben && v.oben->geflutet) {
      t += "  ja, " + Fest(v.oben->flutVolumen * 1000, 0, 1) + " m³";
    } else {
      t += "  nein";
    }
    t += "\n";
  }
  t += "\n";
  t += b.kontinuitaetsfehler
           ? "Kontinuitätsfehler der Abflussberechnung: " + Fest(*b.kontinuitaetsfehler, 0, 3) +
                 " %\n"
           : std::string("Kontinuitätsfehler der Abflussberechnung: nicht berichtet\n");
  ergebnis = SwmmZusammenfassen(vergleich);
  t += "Ergebnis: " + SwmmErgebnistext(ergebnis) + "\n";
  return t;
}

int Rechnen(Lauf& lauf, const Aufruf& a, const SwmmModell& m) {
  std::string grund;
  const std::string programm = SwmmSuchen(a.Wert(Option::Swmm).value_or(""), grund);
  if (programm.empty()) return lauf.Fehler(grund);
  SwmmBericht b;
  std::vector<std::string> fehler;
  if (!SwmmRechnen(m, programm, SwmmSekunden, b, fehler)) {
    if (fehler.size() == 1) return lauf.Fehler(fehler.front());
    fehler.front() = "kanalplan: " + fehler.front();
    return lauf.Abgelehnt(fehler);
  }
  for (const std::string& w : b.warnungen) lauf.aus().fehler += "kanalplan: SWMM: " + w + "\n";
  if (b.weitereWarnungen > 0)
    lauf.aus().fehler += "kanalplan: SWMM: (und " +
                         Ganz(static_cast<long long>(b.weitereWarnungen)) + " weitere Warnungen)\n";
  SwmmErgebnis ergebnis;
  lauf.aus().standard += Vergleichstext(lauf.projekt(), m, b, programm, ergebnis);
  if (std::optional<std::string> datei = a.Wert(Option::Datei)) {
    if (int code = lauf.StandardVorab()) return code;
    if (int code = lauf.Schreiben(a.namen.front(), {{*datei, m.inp}})) return code;
  }
  return ergebnis.geflutet > 0 ? 1 : 0;
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  SwmmOptionen o;
  if (std::optional<std::string> auslass = a.Wert(Option::Auslass)) {
    if (*auslass != "frei" && *auslass != "normal")
      return lauf.Falsch("--auslass nimmt frei oder normal, nicht \"" + *auslass + "\".");
    o.normalerAuslass = *auslass == "normal";
  }
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  lauf.VeraltetWarnen();
  o.projekt = Basisname(name);
  if (auto schraeg = o.projekt.rfind('/'); schraeg != std::string::npos)
    o.projekt.erase(0, schraeg + 1);
  o.titel = a.Wert(Option::Titel).value_or("");
  // The title is one line of the model's [TITLE].
  if (MitSteuerzeichen(o.titel))
    return lauf.Falsch(
        "Der Titel nach --titel enthält ein Steuerzeichen (etwa einen "
        "Zeilenumbruch); er ist eine Zeile des Modells.");
  SwmmModell m = SwmmSchreiben(lauf.projekt(), lauf.Projektregister(), o);
  if (!m.fehler.empty()) return lauf.Abgelehnt(m.fehler);
  for (const std::string& h : m.hinweise) lauf.aus().fehler += "kanalplan: Hinweis: " + h + "\n";
  if (a.Hat(Option::Rechnen)) return Rechnen(lauf, a, m);
  if (a.Hat(Option::Swmm)) return lauf.Falsch("--swmm gilt nur mit --rechnen.");
  return lauf.Schreiben(a.Wert(Option::Datei), name, m.inp);
}

}  // namespace

const Befehl BefehlSwmm = {
    "swmm",
    "swmm NAME [-o DATEI.inp] [--rechnen] [--auslass frei|normal]",
    "Entwurf als EPA-SWMM-5-Modell",
    "Aufruf: kanalplan swmm NAME [-o DATEI.inp] [--auslass frei|normal] [--titel TEXT]\n"
    "       kanalplan swmm NAME --rechnen [--swmm PROGRAMM] [-o DATEI.inp] [...]\n"
    "\n"
    "Schreibt den Entwurf als Eingabedatei für EPA SWMM 5 (SI, Abflüsse in l/s,\n"
    "dynamische Welle): jeder Schacht ein Knoten auf der tiefsten Sohle, jeder\n"
    "Auslass ein Outfall, jede Haltung ein Kreisrohr mit dem Manning-Beiwert, der ihre\n"
    "Vollfüllleistung nach Prandtl-Colebrook ergibt, und an jedem oberen Schacht ein\n"
    "gleichbleibender Zufluss, so dass jede Haltung ihren Bemessungsabfluss führt.\n"
    "\n",
    Optionen,
    26,
    "\n"
    "Rückgabewert: 0; mit --rechnen 1, wenn ein Schacht überflutet; 2 bei einem Fehler.\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
