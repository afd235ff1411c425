// kanalplan titelblatt: the title page's data the project keeps in its own
// file (title, project number, client, author, municipality, stage, annex
// number, the revision index with its table), shown, and set for every
// later document. Only the project's file is written, under the
// project's exclusive lock; the work files stay as they are, and so do the
// names and places beside the title page, also those that no longer fit
// the network (they are left out in use, never lost by this command).
#include <algorithm>

#include "commands/befehl.h"
#include "network/netz.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// Each field given is set in the project's file, under its exclusive lock.
constexpr Befehlsoption Optionen[] = {
    {.option = Option::Titel,
     .wert = "TEXT",
     .hilfe = "Titel, der das Titelblatt anführt (Maßnahme)",
     .ersetzt = true},
    {.option = Option::Projektnummer, .wert = "TEXT", .hilfe = "Projektnummer", .ersetzt = true},
    {.option = Option::Auftraggeber,
     .wert = "TEXT",
     .hilfe = "Vorhabenträger / Auftraggeber",
     .ersetzt = true},
    {.option = Option::Verfasser,
     .wert = "TEXT",
     .hilfe = "Verfasser, auch mehrzeilig mit Anschrift",
     .ersetzt = true},
    {.option = Option::Gemeinde, .wert = "TEXT", .hilfe = "Gemeinde", .ersetzt = true},
    {.option = Option::Planungsphase,
     .wert = "TEXT",
     .hilfe = "Planungsphase, etwa \"Entwurfsplanung\"",
     .ersetzt = true},
    {.option = Option::Anlage,
     .wert = "TEXT",
     .hilfe = "Nummer der Anlage, etwa \"3.1\"",
     .ersetzt = true},
    {.option = Option::Index,
     .wert = "TEXT",
     .hilfe = "Index der Änderung, etwa \"B\": eine neue Zeile der Indizes\n"
              "mit dem heutigen Datum; \"\" nimmt den jetzigen zurück",
     .ersetzt = true},
    {.option = Option::IndexText,
     .wert = "TEXT",
     .hilfe = "was der (jetzige) Index ändert, seine Zeile der Indizes",
     .ersetzt = true},
};

// The fields, a line each, the further lines of an address under the
// first; "(nicht angegeben)" for an empty one.
std::string Anzeige(const std::string& projekt, const Titelangaben& t) {
  std::size_t breite = 0;
  for (const Titelfeld& f : Titelfelder()) breite = std::max(breite, Zeichenzahl(f.bezeichnung));
  std::string text = "Titelblatt des Projekts " + projekt + ":\n";
  for (const Titelfeld& f : Titelfelder()) {
    const std::string& wert = t.*f.feld;
    const std::string einzug(2 + breite + 2, ' ');
    text += "  " + std::string(f.bezeichnung) + ":" +
            std::string(breite + 1 - Zeichenzahl(f.bezeichnung), ' ');
    if (wert.empty()) {
      text += "(nicht angegeben)\n";
      continue;
    }
    for (std::size_t a = 0;;) {
      const std::size_t e = wert.find('\n', a);
      text += wert.substr(a, e == std::string::npos ? std::string::npos : e - a) + "\n";
      if (e == std::string::npos) break;
      a = e + 1;
      text += einzug;
    }
  }
  // The current index, then the revision table, a line for each index.
  const std::string_view index = "Index", indizes = "Indizes";
  text += "  " + std::string(index) + ":" + std::string(breite + 1 - Zeichenzahl(index), ' ') +
          (t.indizes.empty() ? "(nicht angegeben)" : t.Index()) + "\n";
  for (std::size_t i = 0; i < t.indizes.size(); ++i) {
    const Indexzeile& z = t.indizes[i];
    text += i == 0 ? "  " + std::string(indizes) + ":" +
                         std::string(breite + 1 - Zeichenzahl(indizes), ' ')
                   : std::string(2 + breite + 2, ' ');
    std::string zeile = z.index + "  " + z.datum;
    if (!z.text.empty()) zeile += "  " + z.text;
    text += zeile + "\n";
  }
  return text;
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = lauf.EinProjekt(a)) return code;
  const std::string& name = a.namen.front();
  const std::string basis = Basisname(name);
  const bool setzen = a.ErsetztDasProjekt();
  if (int code = lauf.ProjektNehmen(a, name)) return code;
  // The file as it stands, not as the network in memory uses it.
  Register r;
  std::string grund;
  if (int nr = RegisterLaden(basis, r, grund); nr != 0 && nr != 2)
    return lauf.Fehler(Registername(basis) + ": " + grund +
                       "; das Titelblatt wird nicht geschrieben, die Datei bleibt, wie sie ist.");
  if (setzen)
    if (std::string falsch = TitelblattAusDemAufruf(a, r.titel, Heute()); !falsch.empty())
      return lauf.Falsch(falsch);
  std::string projekt = basis;
  if (auto schraeg = projekt.rfind('/'); schraeg != std::string::npos)
    projekt.erase(0, schraeg + 1);
  lauf.aus().standard += Anzeige(projekt, r.titel);
  if (!setzen) return 0;
  const std::vector<NeueDatei> neu = {{Registername(basis), RegisterText(r)}};
  if (int code = lauf.Ueberschneidungen(neu)) return code;
  if (int code = lauf.StandardVorab()) return code;
  if (int nr = DateienErsetzen(neu)) return lauf.NichtGeschrieben(basis, nr);
  return 0;
}

}  // namespace

const Befehl BefehlTitelblatt = {
    "titelblatt",
    "titelblatt NAME [Titelblatt]",
    "zeigt oder setzt die Angaben des Titelblatts",
    "Aufruf: kanalplan titelblatt NAME [--titel TEXT] [--projektnummer TEXT]\n"
    "                          [--auftraggeber TEXT] [--verfasser TEXT]\n"
    "                          [--gemeinde TEXT] [--planungsphase TEXT] [--anlage TEXT]\n"
    "                          [--index TEXT [--index-text TEXT]]\n"
    "\n"
    "Zeigt die Angaben des Titelblatts, die das Projekt in seiner eigenen Datei\n"
    "(NAME.kanalplan.json) hält; mit Optionen setzt es sie dort für jeden späteren\n"
    "kanalplan bericht (dessen eigene Optionen gehen für ein Dokument vor). Ein\n"
    "leerer TEXT (\"\") löscht die Angabe. NAME.SEQ und NAME.DAT bleiben unverändert.\n"
    "\n",
    Optionen,
    24,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler.\n",
    Projektzugriff::Lesen,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
