// kanalplan gebiet: the area-wide values of a project set without the
// dialogue. Each value given is taken as the dialogue takes it typed at its
// prompt (the same reader, the same checks, the same stores in the same
// order: kb passes through millimetres as there), every other as ENTER
// keeps it; so the .SEQ is the one kanalnetz saves for the same answers,
// and the .DAT, whose reaches are not touched, keeps its bytes. With
// --nachrechnen the change is carried down at once, as nachrechnen
// --ersetzen does.
#include <array>

#include "area/allgemein.h"
#include "commands/befehl.h"
#include "design/nachrechnung.h"
#include "exchange/kostra.h"
#include "files/arbeitsdateien.h"
#include "files/dateisystem.h"
#include "network/netz.h"
#include "project/zahlen.h"
#include "tables/csv.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz::plan {

namespace {

// --zelle and --T count only with --kostra; its line names them.
constexpr Befehlsoption Optionen[] = {
    {.option = Option::R15, .wert = "W", .hilfe = "Ergiebigkeit des 15-Minuten-Regens in l/(s*ha)"},
    {.option = Option::Ws, .wert = "W", .hilfe = "häuslicher Schmutzwasseranfall in l/(E*d)"},
    {.option = Option::Qhh, .wert = "W", .hilfe = "heranzuziehende Stundenzahl (über 0)"},
    {.option = Option::Kb, .wert = "W", .hilfe = "kb-Wert des Gebiets in mm (nicht negativ)"},
    {.option = Option::Psi,
     .wert = "K=W",
     .mehrfach = true,
     .hilfe = "Abflussbeiwert der Klasse K"},
    {.option = Option::Dichte,
     .wert = "K=W",
     .mehrfach = true,
     .hilfe = "Siedlungsdichte der Klasse K in EW/ha"},
    {.option = Option::Haeufigkeit,
     .wert = "K=W",
     .mehrfach = true,
     .hilfe = "Regenhäufigkeit der Klasse K (über 0)"},
    {.option = Option::Kostra,
     .wert = "DATEI",
     .hilfe = "r15 aus einer KOSTRA-DWD-Tabelle der Dauer 15 min\n"
              "(StatRR_KOSTRA-DWD-2020_D00015.csv), mit --zelle INDEX_RC und\n"
              "--T JAHRE (1 ohne Angabe); die Quelle steht danach im Bericht"},
    {.option = Option::Zelle, .wert = "INDEX_RC"},
    {.option = Option::Wiederkehrzeit, .wert = "JAHRE"},
    {.option = Option::Nachrechnen,
     .hilfe = "die Kanäle gleich neu rechnen (wie nachrechnen --ersetzen);\n"
              "ohne sind sie danach veraltet, und gebiet nennt sie"},
};

constexpr const char* Klassennamen[] = {"", "", "II", "III", "IV"};

// The value of an option as the prompt reads it; false with the refusal.
bool Wert(Lauf& lauf, const char* option, const std::string& text, Float48& wert, int& code) {
  std::string grund;
  std::optional<Float48> x = ZahlWieGetippt(text, grund);
  if (!x) {
    code = lauf.Falsch(std::string(option) + " \"" + text + "\" " + grund);
    return false;
  }
  wert = *x;
  return true;
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  const std::string basis = Basisname(name);
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  Projekt& p = lauf.projekt();
  const bool vorhanden = OeffnetZumLesenUndSchreiben(basis + ".DAT");
  if (vorhanden) {
    if (int code = lauf.ProjektOeffnen(name)) return code;
  } else {
    GebietsVorgaben(p);
  }

  // The register as it stands, for the source of the rain.
  Register r;
  std::string grund;
  const int registerNr = RegisterLaden(basis, r, grund);
  if (registerNr != 0 && registerNr != 2)
    return lauf.Fehler(Registername(basis) + ": " + grund +
                       "; die Quelle des Regens kann nicht vermerkt werden.");
  bool registerSchreiben = false;

  // r15 from KOSTRA-DWD, as if typed at its prompt.
  std::optional<std::string> r15Text = a.Wert(Option::R15);
  if (a.Hat(Option::Kostra)) {
    if (r15Text) return lauf.Falsch("Nur eines von --r15 und --kostra.");
    Kostraaufruf k;
    if (int code = KostraAusDemAufruf(lauf, a, false, k)) return code;
    const KostraRegen& regen = k.regen.front();
    p.r15 = regen.regenspende;
    r.regen = Regenquelle{regen.ausgabe, k.zelle, Regendauer, k.jahre.front(), regen.ausHoehe};
    registerSchreiben = true;
  } else if (a.Hat(Option::Zelle) || a.Hat(Option::Wiederkehrzeit)) {
    return lauf.Falsch("--zelle und --T gelten nur mit --kostra.");
  } else if (r15Text && r.regen) {
    r.regen.reset();  // the rain typed is no longer the statistic's
    registerSchreiben = true;
  }

  // The answers in the order of the dialogue's prompts.
  int code = 0;
  auto einzeln = [&](Option o, const char* text, Float48& feld) {
    if (std::optional<std::string> w = a.Wert(o)) return Wert(lauf, text, *w, feld, code);
    return true;
  };
  if ((r15Text && !Wert(lauf, "--r15", *r15Text, p.r15, code)) ||
      !einzeln(Option::Ws, "--ws", p.ws) || !einzeln(Option::Qhh, "--qhh", p.qhh))
    return code;
  if (!(p.qhh > 0)) return lauf.Falsch("--qhh: Der Wert muß größer als null sein!");
  // Asked in millimetres; each conversion is a store and rounds.
  p.kbGebiet = p.kbGebiet * Tausend;
  if (!einzeln(Option::Kb, "--kb", p.kbGebiet)) return code;
  if (p.kbGebiet < 0) return lauf.Falsch("--kb: Der kb-Wert darf nicht negativ sein!");
  p.kbGebiet = p.kbGebiet / Tausend;
  struct Klassenwert {
    Option option;
    const char* text;
    std::array<Float48, 5>* feld;
  };
  const Klassenwert klassenwerte[] = {{Option::Psi, "--psi", &p.Psi},
                                      {Option::Dichte, "--dichte", &p.Siedlungsdichte},
                                      {Option::Haeufigkeit, "--n", &p.n}};
  for (const Klassenwert& kw : klassenwerte) {
    std::array<bool, 5> gegeben{};
    for (const std::string& w : a.Werte(kw.option)) {
      const std::size_t gleich = w.find('=');
      const std::string klasse = w.substr(0, gleich);
      std::size_t k = 2;
      while (k <= 4 && klasse != Klassennamen[k]) ++k;
      if (gleich == std::string::npos || k > 4)
        return lauf.Falsch(std::string(kw.text) + " \"" + w +
                           "\": erwartet K=W mit der Klasse II, III oder IV, etwa " + kw.text +
                           " II=0.6.");
      if (gegeben[k])
        return lauf.Falsch(std::string(kw.text) + ": Klasse " + klasse + " ist doppelt angegeben.");
      gegeben[k] = true;
      if (!Wert(lauf, kw.text, w.substr(gleich + 1), (*kw.feld)[k], code)) return code;
      if (kw.option == Option::Haeufigkeit && !((*kw.feld)[k] > 0))
        return lauf.Falsch(std::string(kw.text) + " " + klasse +
                           ": Der Wert muß größer als null sein!");
    }
  }
  GebietswerteAbleiten(p);

  std::string& aus = lauf.aus().standard;
  aus += "Allgemeine Angaben von " + basis + (vorhanden ? "" : " (neues Projekt)") + ":\n";
  aus += "  r15 " + Fest(p.r15, 0, 2) + " l/(s*ha), ws " + Fest(p.ws, 0, 2) + " l/(E*d), qhh " +
         Fest(p.qhh, 0, 2) + " h, qsh " + Fest(p.qsh * 1000000.0L, 0, 2) + " l/(s*1000 E), kb " +
         Fest(p.kbGebiet * Tausend, 0, 2) + " mm\n";
  for (std::size_t k = 2; k <= 4; ++k)
    aus += std::string("  Klasse ") + Klassennamen[k] + ": Psi " + Fest(p.Psi[k], 0, 2) +
           ", Siedlungsdichte " + Fest(p.Siedlungsdichte[k], 0, 2) + " EW/ha, n " +
           Fest(p.n[k], 0, 2) + ", Phi " + Fest(p.Phi[k], 0, 3) + "\n";

  if (r.regen) aus += "  r15 nach " + Regenquellentext(*r.regen) + "\n";

  Projektersatz ersatz = NeuesProjekt(basis, p);
  if (a.Hat(Option::Nachrechnen)) {
    entwurf::Nachrechnung nr = entwurf::Nachrechnen(p, false);
    if (!nr.fehler.empty()) return lauf.Abgelehnt(nr.fehler);
    ersatz = NeuesProjekt(basis, p);
    const Pruefbericht pruefung = entwurf::NetzPruefen(
        p, StandardRegeln(), RegisterPruefen(lauf.Projektregister(), p),
        Begruendungen(lauf.Projektregister(), p), Haltungsnamen(lauf.Projektregister()));
    aus += entwurf::Nachrechnungsbericht(nr, pruefung);
  } else {
    const Pruefbericht pruefung = entwurf::NetzPruefen(p, StandardRegeln());
    const std::vector<int> veraltet = pruefung.veraltet();
    if (!veraltet.empty()) {
      aus += veraltet.size() == 1 ? "Damit ist 1 Kanal veraltet: "
                                  : "Damit sind " + Ganz(static_cast<long long>(veraltet.size())) +
                                        " Kanäle veraltet: ";
      BereicheAnhaengen(aus, veraltet);
      aus += " (kanalplan nachrechnen " + basis + " --ersetzen, oder gebiet --nachrechnen).\n";
    }
  }
  // The project's file as it stood, with only the rain's source changed:
  // entries that no longer fit the network stay unfitting, never refitted.
  // A project with the file gets it again with the new pair, so that it
  // still records the pair it lies beside.
  if (registerSchreiben || registerNr == 0) {
    r.paar = PaarkennungAus(ersatz.dateien[0].inhalt, ersatz.dateien[1].inhalt);
    ersatz.dateien.push_back({Registername(basis), RegisterText(r)});
  }
  if (int code = lauf.ErsatzPruefen(ersatz)) return code;
  return lauf.Ersetzen(ersatz);
}

}  // namespace

const Befehl BefehlGebiet = {
    "gebiet",
    "gebiet NAME [--r15 W | --kostra DATEI --zelle RC [--T J]]\n"
    "        [--ws W] [--qhh W] [--kb W] [--psi K=W] [--dichte K=W] [--n K=W]\n"
    "        [--nachrechnen]",
    "setzt die allgemeinen Angaben ohne Dialog",
    "Aufruf: kanalplan gebiet NAME [--r15 W | --kostra DATEI --zelle INDEX_RC [--T J]]\n"
    "                         [--ws W] [--qhh W] [--kb W] [--psi K=W] [--dichte K=W]\n"
    "                         [--n K=W] [--nachrechnen]\n"
    "\n"
    "Setzt die allgemeinen Angaben für das gesamte Gebiet eines Projekts, oder eines\n"
    "neuen (dann gilt für jeden nicht genannten Wert die Vorgabe), ohne den Dialog von\n"
    "kanalnetz: NAME.SEQ ist danach dieselbe Datei, die kanalnetz für dieselben Eingaben\n"
    "speichert; NAME.DAT bleibt unverändert. K ist die Abflussklasse II, III oder IV;\n"
    "--psi, --dichte und --n gehen je Klasse einmal.\n"
    "\n",
    Optionen,
    19,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler (ein Wert, den der Dialog nicht\n"
    "annimmt, wird mit seiner Option genannt).\n",
    Projektzugriff::Schreiben,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
