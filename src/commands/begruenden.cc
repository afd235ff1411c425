// kanalplan begruenden: why the engineer accepts one finding of a design
// rule (the self-cleansing velocity of a head reach with a flushing plan, a
// cover below the minimum under a field), kept in the project's own file.
// The check then lists the finding as justified and fails only on those
// that are not; a justification whose finding is gone stays in the file
// and is listed until it is removed with an empty text. Only the project's
// file is written, under the project's exclusive lock, as titelblatt does;
// the work files stay as they are.
#include <algorithm>

#include "commands/befehl.h"
#include "design/nachrechnung.h"
#include "network/netz.h"
#include "network/pruefung.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr Befehlsoption Optionen[] = {
    {.option = Option::Regeln,
     .wert = "DATEI",
     .hilfe = "die Grenzen der Prüfung aus der Datei, wie bei pruefen --regeln"},
};

// The entered reach HALTUNG names: the one that bears it as designation,
// else the one of that number; 0 for none.
int Haltungsnummer(const Register& r, const Projekt& p, const std::string& haltung) {
  for (const auto& [i, h] : r.kanaele)
    if (h.haltung == haltung && Erfasst(p, i)) return i;
  const std::optional<std::int32_t> nummer = LiesGanzzahl(haltung);
  return nummer && Erfasst(p, *nummer) ? *nummer : 0;
}

// A justification stands on one line of a report: well-formed UTF-8
// without control characters.
bool Einzeilig(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t n = Utf8Zeichen(text, i, c);
    if (n == 0 || c < 0x20 || (c >= 0x7f && c < 0xa0)) return false;
    i += n;
  }
  return true;
}

// The reach as the lines name it: "Kanal 3 (H3)", "Kanal 3".
std::string Haltungstext(const Register& r, int i) {
  const Haltungsangaben* h = r.Kanal(i);
  return "Kanal " + std::to_string(i) + (h && !h->haltung.empty() ? " (" + h->haltung + ")" : "");
}

int NamenPruefen(Lauf& lauf, const Aufruf& a) {
  constexpr const char* Fehlt[] = {
      "Der Projektname fehlt.", "Die Haltung fehlt.", "Die Regel fehlt.",
      "Der Text fehlt (ein leerer Text \"\" entfernt die Begründung)."};
  if (a.namen.size() < 4) return lauf.Falsch(Fehlt[a.namen.size()]);
  if (a.namen.size() > 4) return lauf.Falsch("Zu viele Namen: \"" + a.namen[4] + "\" ist zu viel.");
  const std::span<const std::string_view> regeln = Regelnamen();
  if (std::find(regeln.begin(), regeln.end(), a.namen[2]) == regeln.end()) {
    std::string liste;
    for (std::size_t i = 0; i < regeln.size(); ++i)
      liste += std::string(i == 0                   ? ""
                           : i + 1 == regeln.size() ? " und "
                                                    : ", ") +
               std::string(regeln[i]);
    return lauf.Falsch("Die Regel \"" + a.namen[2] + "\" gibt es nicht; begründet wird ein " +
                       "Befund der Regeln " + liste + " (kanalplan regeln).");
  }
  if (!Einzeilig(a.namen[3]))
    return lauf.Falsch("Der Text der Begründung muss eine Zeile UTF-8 ohne Steuerzeichen sein.");
  return 0;
}

int Ausfuehren(Lauf& lauf, const Aufruf& a) {
  if (int code = NamenPruefen(lauf, a)) return code;
  const std::string &name = a.namen[0], &haltung = a.namen[1], &regel = a.namen[2],
                    &text = a.namen[3];
  Regeln regeln;
  if (int code = lauf.RegelnLaden(a, regeln)) return code;
  const std::string basis = Basisname(name);
  if (basis.empty()) return lauf.Falsch("Der Projektname ist leer.");
  // Read and its file replaced under one lock: no other run writes it in
  // between.
  if (int code = lauf.ProjektNehmen(a, basis)) return code;
  if (int code = lauf.ProjektOeffnen(basis)) return code;
  const Projekt& p = lauf.projekt();
  // The file as it stands; the names that fit the network lead to the reach.
  Register r;
  std::string grund;
  if (int nr = RegisterLaden(basis, r, grund); nr != 0 && nr != 2)
    return lauf.Fehler(Registername(basis) + ": " + grund +
                       "; die Begründung wird nicht vermerkt, die Datei bleibt, wie sie ist.");
  Register namen = lauf.Projektregister();
  namen.begruendungen = r.begruendungen;
  const std::vector<Begruendet> angewandt = Begruendungen(namen, p);
  const int i = Haltungsnummer(namen, p, haltung);

  // The justification of this reach and rule already in the file.
  auto vermerkt = r.begruendungen.end();
  for (std::size_t k = 0; k < r.begruendungen.size(); ++k) {
    const Begruendung& b = r.begruendungen[k];
    if (b.regel != regel) continue;
    if (b.haltung == haltung || (b.haltung.empty() && std::to_string(b.kanal) == haltung) ||
        (i > 0 && angewandt[k].kanal == i))
      vermerkt = r.begruendungen.begin() + static_cast<std::ptrdiff_t>(k);
  }
  const std::string wer = i > 0 ? Haltungstext(namen, i) : haltung;
  if (text.empty()) {
    if (vermerkt == r.begruendungen.end())
      return lauf.Fehler("Für " + wer + " [" + regel +
                         "] ist keine Begründung vermerkt; nichts geändert.");
    r.begruendungen.erase(vermerkt);
    lauf.aus().standard += "Begründung entfernt: " + wer + " [" + regel + "]\n";
  } else {
    if (i == 0)
      return lauf.Fehler("Die Haltung \"" + haltung + "\" gibt es im Projekt " + basis +
                         " nicht (weder als Haltung noch als erfasste Kanalnummer); nichts " +
                         "geändert.");
    const Pruefbericht pruefung = entwurf::NetzPruefen(p, regeln, RegisterPruefen(namen, p));
    if (std::none_of(pruefung.befundliste.begin(), pruefung.befundliste.end(),
                     [&](const Befund& b) { return b.kanal == i && Regelname(b.art) == regel; }))
      return lauf.Fehler(wer + " hat keinen Befund der Regel " + regel +
                         " (kanalplan pruefen); begründet wird nur ein Befund, nichts geändert.");
    const Haltungsangaben* h = namen.Kanal(i);
    Begruendung neu;
    if (h && !h->haltung.empty()) {
      neu.haltung = h->haltung;
    } else {
      neu.kanal = i;
    }
    neu.regel = regel;
    neu.text = text;
    if (vermerkt != r.begruendungen.end()) {
      *vermerkt = std::move(neu);
    } else {
      r.begruendungen.push_back(std::move(neu));
    }
    lauf.aus().standard += "Begründet: " + wer + " [" + regel + "]: " + text + "\n";
  }
  if (int code = lauf.StandardVorab()) return code;
  if (int nr = DateienErsetzen({{Registername(basis), RegisterText(r)}}))
    return lauf.NichtGeschrieben(basis, nr);
  return 0;
}

}  // namespace

const Befehl BefehlBegruenden = {
    "begruenden",
    "begruenden NAME HALTUNG REGEL TEXT",
    "begründet einen Befund einer\nBemessungsregel",
    "Aufruf: kanalplan begruenden NAME HALTUNG REGEL TEXT [--regeln DATEI]\n"
    "\n"
    "Vermerkt in NAME.kanalplan.json, warum ein Befund einer Bemessungsregel\n"
    "hingenommen wird (etwa \"Anfangshaltung, Spülplan\"). HALTUNG ist der Name der\n"
    "Haltung oder die Kanalnummer, REGEL der Kurzname der Regel, wie ihn kanalplan\n"
    "regeln und jede Befundzeile in eckigen Klammern zeigen. Ein leerer TEXT (\"\")\n"
    "entfernt die Begründung. pruefen, entwerfen, nachrechnen und bericht zeigen sie\n"
    "bei ihrem Befund, und nur unbegründete Befunde zählen für den Rückgabewert; eine\n"
    "Begründung, deren Befund nicht mehr besteht, wird als veraltet genannt.\n"
    "NAME.SEQ und NAME.DAT bleiben unverändert.\n"
    "\n",
    Optionen,
    18,
    "\n"
    "Rückgabewert: 0, oder 2 bei einem Fehler (eine Haltung, Regel oder ein Befund,\n"
    "den es nicht gibt; dann wird nichts geändert).\n",
    Projektzugriff::Schreiben,
    {},
    Ausfuehren,
};

}  // namespace kanalnetz::plan
