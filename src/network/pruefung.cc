/*
 * Checks the entered reaches of a project and turns what it finds into German report lines.
 * Pruefen makes one Pruefung and asks it once for its result: the constructor prepares the area
 * findings and the naming counts, then Ergebnis collects the findings reach by reach, merges those
 * handed in, adds the notes, attaches the justifications and writes text and summary. A finding
 * carries its kind and bare lists of values, reaches and names; Befundtext reads these by
 * position, so the place that makes a finding and the place that words it must agree on the order.
 * Zuflussbefunde runs the inflow part alone, through the same helpers.
 */
#include "network/pruefung.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "area/allgemein.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

// A rise of the invert is reported from half a millimetre on, the least that
// shows in the millimetres of the finding: levels computed from a slope
// differ from typed ones in the last binary digits.
constexpr long double KleinsteSteigung = 0.0005L;

// Zero is worded by `keine` alone, without a digit; otherwise the number comes first and 1 takes
// the singular: 0 gives "keine Befunde", 1 gives "1 Befund", 3 gives "3 Befunde".
void Anzahl(std::string& aus, int n, std::string_view eins, std::string_view mehrere,
            std::string_view keine) {
  if (n == 0) {
    aus += keine;
    return;
  }
  GanzAnhaengen(aus, n);
  aus += ' ';
  aus += n == 1 ? eins : mehrere;
}

// The loops of the network, and for every reach number whether it lies in
// one and which loop has it as its smallest reach (-1: none).
struct Schleifenlage {
  // `bei` holds indices into this list, so its order must stay as it was when the constructor ran.
  std::vector<std::vector<int>> gruppen;
  std::array<bool, MaxKanaele + 1> drin{};
  std::array<int, MaxKanaele + 1> bei{};

  // Relies on the members of a group being ascending, so that front() is the smallest. With the
  // first group {3, 5, 8}, `drin` is set for 3, 5 and 8, while `bei` gets 0 at 3 and keeps -1 at 5
  // and 8.
  explicit Schleifenlage(const Erfassung& erfassung) : gruppen(Schleifen(erfassung)) {
    // The array starts with zeros, and 0 is the index of the first loop; without the fill every
    // reach would seem to be the smallest of that loop.
    bei.fill(-1);
    for (std::size_t g = 0; g < gruppen.size(); ++g) {
      for (int i : gruppen[g])
        if (i >= 1 && i <= MaxKanaele) drin[static_cast<std::size_t>(i)] = true;
      const int kleinster = gruppen[g].front();
      if (kleinster >= 1 && kleinster <= MaxKanaele)
        bei[static_cast<std::size_t>(kleinster)] = static_cast<int>(g);
    }
  }
  // Gives the loop only for its smallest member, so that a walk over the reaches reports each loop
  // once. The pointer leads into `gruppen` and holds as long as this object does.
  const std::vector<int>* Bei(int i) const {
    if (i < 1 || i > MaxKanaele) return nullptr;
    const int g = bei[static_cast<std::size_t>(i)];
    return g < 0 ? nullptr : &gruppen[static_cast<std::size_t>(g)];
  }
  bool Drin(int i) const { return i >= 1 && i <= MaxKanaele && drin[static_cast<std::size_t>(i)]; }
};

// A text of the check as it is formed, its numbers in `form`, the reaches
// it cites by the designations of `namen`.
struct Textform {
  // A reference to the caller's string: the methods can be const and still append to it, and the
  // caller may append to the same string in between. The string, the form and the names must
  // outlive the Textform.
  std::string& t;
  const Zahlform& form;
  const Kanalnamen& namen;
  void Zahl(long double x, int stellen) const {
    ZahlAnhaengen(t, x, 0, stellen, form.dezimalzeichen);
  }
  // A limit of the rules, with every decimal it was given.
  void Grenze(long double x, int stellen) const {
    ZahlAnhaengen(t, Grenzwert(x, stellen), form.dezimalzeichen);
  }
  void Kanal(int i) const { KanalnameAnhaengen(t, i, namen); }
  // The unit of a level, after its blank.
  void Hoehe() const {
    t += ' ';
    EinheitAnhaengen(t, MeterUeberNN, form);
  }
  // A level with its unit.
  void Hoehe(long double x) const {
    Zahl(x, 2);
    Hoehe();
  }
};

// The text of a finding of the names and places.
void NamenText(const Textform& f, const Befund& b) {
  // The values are read by position without a look at the list's length: a length finding needs
  // three values (length, distance, tolerance) and two names, a cover finding three values
  // (ground, cover, tolerance) and one name.
  switch (b.art) {
    case Befundart::LaengeZuSchaechten:
      f.t += "Länge ";
      f.Zahl(b.werte[0], 2);
      f.t += " m, die Schächte " + b.namen[0] + " und " + b.namen[1] + " liegen ";
      f.Zahl(b.werte[1], 2);
      f.t += " m auseinander (mehr als ";
      f.Zahl(b.werte[2], 2);
      f.t += " m Unterschied)";
      break;
    case Befundart::HaltungDoppelt:
      // The other reach bears the same designation: its number tells it.
      f.t += "Haltung \"" + b.namen[0] + "\" trägt schon Kanal ";
      GanzAnhaengen(f.t, b.kanaele[0]);
      break;
    case Befundart::SchachtPasstNicht:
      f.t += "oberer Schacht " + b.namen[0] + " ist nicht der untere Schacht " + b.namen[1] +
             " von Zufluss ";
      f.Kanal(b.kanaele[0]);
      break;
    case Befundart::SchachtDoppelt:
      f.t += "Schacht " + b.namen[0] + " steht zweimal in der Projektdatei, an zwei Orten";
      break;
    case Befundart::DeckelOben:
    case Befundart::DeckelUnten:
      f.t += b.art == Befundart::DeckelOben ? "Gelände oben " : "Gelände unten ";
      f.Hoehe(b.werte[0]);
      f.t += " weicht um ";
      // The deviation is formed here from the two levels and not stored in the finding. Its sign
      // is dropped: ground 101.50 and cover 101.20 give 0.30, as they would the other way round.
      f.Zahl(std::fabs(b.werte[0] - b.werte[1]), 2);
      f.t += " m vom Deckel ";
      f.Hoehe(b.werte[1]);
      f.t += " des Schachts " + b.namen[0] + " ab (mehr als ";
      f.Zahl(b.werte[2], 2);
      f.t += " m)";
      break;
    default:
      break;
  }
}

// The text of a note.
void HinweisText(const Textform& f, const Befund& b) {
  // Notes on a single reach name it in their own text, because the report line puts just "Hinweis:
  // " before a note and no reach number.
  switch (b.art) {
    case Befundart::Auslastung:
      f.t += "Kanal ";
      f.Kanal(b.kanal);
      f.t += " zu ";
      f.Zahl(b.werte[0], 3);
      f.t += " ausgelastet (Qgesamt/Qvoll über ";
      f.Zahl(Reserve, 1);
      f.t += ')';
      break;
    case Befundart::KleinererAbfluss:
      f.t += "Kanal ";
      f.Kanal(b.kanal);
      f.t += ": Qgesamt ";
      f.Zahl(b.werte[0], 2);
      f.t += " l/s kleiner als ";
      f.Zahl(b.werte[1], 2);
      f.t += " l/s von Zufluss ";
      f.Kanal(b.kanaele[0]);
      f.t += " (Regenabfluss mit den Zeitbeiwerten der eigenen Flächen gewichtet)";
      break;
    case Befundart::EinwohnerVorschlag:
      f.t += "Kanal ";
      f.Kanal(b.kanal);
      f.t += ": EW ";
      f.Zahl(b.werte[0], 0);
      f.t += " statt ";
      f.Zahl(b.werte[1], 0);
      f.t += " aus Flächen und Siedlungsdichten (eigene Eingabe oder geänderte Dichte)";
      break;
    case Befundart::GebietsRauheit:
      f.t += "alle Kanäle haben kb ";
      f.Zahl(b.werte[0], 2);
      f.t += " mm, die allgemeinen Angaben kb ";
      f.Zahl(b.werte[1], 2);
      f.t +=
          " mm (gilt ein kb-Wert für das ganze Gebiet, erhalten ihn die Kanäle erst, wenn sie "
          "neu eingegeben werden)";
      break;
    case Befundart::NichtErfasst:
      f.t +=
          b.kanaele.size() == 1 ? "nicht erfasste Kanalnummer: " : "nicht erfasste Kanalnummern: ";
      // Needs ascending numbers, which Hinweise delivers by collecting the gaps in one upward
      // pass: 4, 5, 6, 9 becomes "4-6, 9".
      BereicheAnhaengen(f.t, b.kanaele);
      break;
    case Befundart::Auslaesse:
      f.t += b.kanaele.size() == 1 ? "Auslass" : "Auslässe";
      f.t += " (von keinem Kanal als Zufluss genannt): ";
      KanallisteAnhaengen(f.t, b.kanaele);
      break;
    default:
      break;
  }
}

// The text of a finding on the cover, the slope or a velocity.
void RegelText(const Textform& f, const Befund& b) {
  switch (b.art) {
    case Befundart::UeberdeckungOben:
    case Befundart::UeberdeckungUnten:
      f.t += b.art == Befundart::UeberdeckungOben ? "Überdeckung oben " : "Überdeckung unten ";
      // The value is below 0 for this kind, so the text shows it with its minus sign.
      f.Zahl(b.werte[0], 2);
      f.t += " m, der Rohrscheitel liegt über dem Gelände";
      break;
    case Befundart::MindestueberdeckungOben:
    case Befundart::MindestueberdeckungUnten:
    case Befundart::HoechstueberdeckungOben:
    case Befundart::HoechstueberdeckungUnten: {
      const bool oben = b.art == Befundart::MindestueberdeckungOben ||
                        b.art == Befundart::HoechstueberdeckungOben;
      const bool mindest = b.art == Befundart::MindestueberdeckungOben ||
                           b.art == Befundart::MindestueberdeckungUnten;
      f.t += oben ? "Überdeckung oben " : "Überdeckung unten ";
      f.Zahl(b.werte[0], 2);
      f.t += mindest ? " m unter der Mindestüberdeckung " : " m über der Höchstüberdeckung ";
      f.Grenze(b.werte[1], 2);
      f.t += " m";
      break;
    }
    case Befundart::HoechsttiefeOben:
    case Befundart::HoechsttiefeUnten:
      f.t += b.art == Befundart::HoechsttiefeOben ? "Sohle oben " : "Sohle unten ";
      f.Zahl(b.werte[0], 2);
      f.t += " m unter dem Gelände, tiefer als die Höchsttiefe ";
      f.Grenze(b.werte[1], 2);
      f.t += " m";
      break;
    case Befundart::Mindestgefaelle:
      f.t += "Gefälle Js ";
      f.Zahl(b.werte[0], 2);
      f.t += " ‰ unter dem Mindestgefälle ";
      f.Grenze(b.werte[1], 2);
      f.t += " ‰";
      // The length of the list chooses the wording: a third value, the diameter, is there only
      // when the limit belongs to that diameter and not to every one.
      if (b.werte.size() > 2) {
        f.t += " für DN ";
        f.Zahl(b.werte[2], 0);
        f.t += " mm";
      }
      break;
    case Befundart::Selbstreinigung:
      f.t += "vtr ";
      f.Zahl(b.werte[0], 2);
      f.t += " m/s bei Trockenwetter unter der Mindestgeschwindigkeit zur Selbstreinigung ";
      f.Grenze(b.werte[1], 2);
      f.t += " m/s für DN ";
      f.Zahl(b.werte[2], 0);
      f.t += " mm";
      break;
    case Befundart::Hoechstgeschwindigkeit:
      f.t += "vges ";
      f.Zahl(b.werte[0], 2);
      f.t += " m/s bei Qgesamt über der Höchstgeschwindigkeit ";
      f.Grenze(b.werte[1], 2);
      f.t += " m/s";
      break;
    default:
      break;
  }
}

}  // namespace

// The number is written in every case, the designation only when there is one that is not empty:
// "7 (H12)" or plain "7". The lookup uses find, so a missing reach is not added to the names.
void KanalnameAnhaengen(std::string& aus, int kanal, const Kanalnamen& namen) {
  GanzAnhaengen(aus, kanal);
  if (auto n = namen.find(kanal); n != namen.end() && !n->second.empty())
    aus += " (" + n->second + ')';
}

// Can be called again for the same finding, as Ergebnis does once the designations are to appear:
// the text is formed from the kind and the lists alone. A kind without a case here would end with
// an empty text.
std::string Befundtext(const Befund& b, const Zahlform& form, const Kanalnamen& namen) {
  std::string t;
  const Textform f{t, form, namen};
  switch (b.art) {
    case Befundart::Gebietswert:
      // The text of an area finding is handed in complete and has no values behind it; returning
      // it unchanged lets it pass through a second forming of the texts.
      return b.text;
    case Befundart::Zuflussanzahl:
      t += "Anzahl Zuflüsse ";
      GanzAnhaengen(t, static_cast<long long>(b.werte[0]));
      t += " außerhalb von 0 bis 3";
      break;
    case Befundart::NenntSichSelbst:
      t += "nennt sich selbst als Zufluss";
      break;
    case Befundart::KeinErfassterZufluss:
      t += "Zufluss ";
      f.Kanal(b.kanaele[0]);
      t += " ist kein erfasster Kanal";
      break;
    case Befundart::Schleife:
      t += "Zuflüsse bilden eine Schleife über die Kanäle ";
      KanallisteAnhaengen(t, b.kanaele);
      break;
    case Befundart::Summen:
      t += "Summen passen nicht zu den Zuflüssen: ";
      // Each deviation reads name, stored value, expected value, unit. The unit brings its own
      // leading blank and may be empty: "l_ges 120.00 statt 125.50 m; EWges 40 statt 45" with a
      // point as decimal sign.
      for (std::size_t n = 0; n < b.summen.size(); ++n) {
        const Summenabweichung& a = b.summen[n];
        if (n > 0) t += "; ";
        t += a.name;
        t += ' ';
        f.Zahl(a.gespeichert, a.stellen);
        t += " statt ";
        f.Zahl(a.summe, a.stellen);
        t += a.einheit;
      }
      break;
    case Befundart::Veraltet:
      t += "Werte veraltet: ";
      for (std::size_t n = 0; n < b.felder.size(); ++n) {
        if (n > 0) t += ", ";
        GeaendertesFeldAnhaengen(t, b.felder[n], form);
      }
      t += " (neu rechnen: kanalplan nachrechnen)";
      break;
    case Befundart::NegativeEinwohner:
      t += "Einwohnerzahl EW ";
      f.Zahl(b.werte[0], 0);
      t += " ist negativ";
      break;
    case Befundart::NegativesGewerbe:
      t += "gewerblicher Schmutzwasserabfluss Qsg ";
      f.Zahl(b.werte[0], 2);
      t += " l/s ist negativ";
      break;
    case Befundart::Ueberlastet:
      t += "überlastet, Qgesamt ";
      f.Zahl(b.werte[0], 2);
      t += " l/s über Qvoll ";
      f.Zahl(b.werte[1], 2);
      t += " l/s";
      // The ratio is present only when the full-flow capacity is above 0; without it the sentence
      // ends after the two flows.
      if (b.werte.size() > 2) {
        t += " (Qg/Qv ";
        f.Zahl(b.werte[2], 3);
        t += ')';
      }
      break;
    case Befundart::KleinereNennweite:
      t += "DN ";
      f.Zahl(b.werte[0], 0);
      t += " mm kleiner als DN ";
      f.Zahl(b.werte[1], 0);
      t += " mm von Zufluss ";
      f.Kanal(b.kanaele[0]);
      break;
    case Befundart::Unstet:
      t += "Nennweite der Fließzeitbemessung nach ";
      // The third value is a count of passes, kept as a long double because the values share one
      // list; the cast turns it back into a whole number. The first two are the last diameter and
      // the one before it.
      GanzAnhaengen(t, static_cast<long long>(b.werte[2]));
      t += " Durchgängen nicht eingeschwungen: DN ";
      f.Zahl(b.werte[0], 0);
      t += " mm nach DN ";
      f.Zahl(b.werte[1], 0);
      t += " mm";
      break;
    case Befundart::SohleSteigt:
      // Order of the values: the rise, the upper invert of the reach, the lower invert of the
      // inflow.
      t += "Sohle steigt in Fließrichtung um ";
      f.Zahl(b.werte[0], 3);
      t += " m: oben ";
      f.Zahl(b.werte[1], 3);
      f.Hoehe();
      t += ", Zufluss ";
      f.Kanal(b.kanaele[0]);
      t += " unten ";
      f.Zahl(b.werte[2], 3);
      f.Hoehe();
      break;
    case Befundart::HaltungSteigt:
      // Order of the values: the rise, the upper invert, the lower invert, then the slope. The
      // slope is printed second, so the positions do not follow the sentence.
      t += "Haltung steigt in Fließrichtung um ";
      f.Zahl(b.werte[0], 3);
      t += " m (Js ";
      f.Zahl(b.werte[3], 2);
      t += " ‰): Sohle oben ";
      f.Zahl(b.werte[1], 3);
      f.Hoehe();
      t += ", unten ";
      f.Zahl(b.werte[2], 3);
      f.Hoehe();
      t += "; bemessen mit dem kleinsten Gefälle ";
      // This slope is a literal of the text and does not come from the finding; it has to be
      // changed here by hand if the least slope of the design changes.
      f.Zahl(0.05L, 2);
      t += " ‰, im Freispiegel fließt nichts ab: die Sohlhöhen des Bestands prüfen";
      break;
    case Befundart::UeberdeckungOben:
    case Befundart::UeberdeckungUnten:
    case Befundart::MindestueberdeckungOben:
    case Befundart::MindestueberdeckungUnten:
    case Befundart::HoechstueberdeckungOben:
    case Befundart::HoechstueberdeckungUnten:
    case Befundart::HoechsttiefeOben:
    case Befundart::HoechsttiefeUnten:
    case Befundart::Mindestgefaelle:
    case Befundart::Selbstreinigung:
    case Befundart::Hoechstgeschwindigkeit:
      RegelText(f, b);
      break;
    case Befundart::MehrfachGenannt:
      t += "wird mehrfach als Zufluss genannt (von Kanal ";
      KanallisteAnhaengen(t, b.kanaele);
      t += "), sein Abfluss zählt mehrfach";
      break;
    case Befundart::LaengeZuSchaechten:
    case Befundart::HaltungDoppelt:
    case Befundart::SchachtPasstNicht:
    case Befundart::SchachtDoppelt:
    case Befundart::DeckelOben:
    case Befundart::DeckelUnten:
      NamenText(f, b);
      break;
    case Befundart::Auslastung:
    case Befundart::KleinererAbfluss:
    case Befundart::EinwohnerVorschlag:
    case Befundart::GebietsRauheit:
    case Befundart::NichtErfasst:
    case Befundart::Auslaesse:
      HinweisText(f, b);
      break;
  }
  return t;
}

Befund Befundeintrag(int kanal, Befundart art, std::vector<long double> werte,
                     std::vector<int> kanaele, std::vector<std::string> namen) {
  // The braces fill the fields of Befund by position, here and in the other places that make one:
  // a field inserted in the middle of the struct would shift the lists of all of them.
  Befund b{kanal, art, std::move(werte), std::move(kanaele), {}, {}, std::move(namen), {}, {}};
  // Formed last, since Befundtext reads the kind and the lists just filled in. The reaches are
  // cited without designations; Ergebnis forms the text anew when there are some.
  b.text = Befundtext(b, Konsolenform);
  return b;
}

namespace {

// The findings on the inflows of reach i, in the order of the check: the
// count outside 0 to 3, each inflow naming the reach itself or no entered
// reach, and the loop that has i as its smallest reach. Returns whether the
// reach names itself.
bool ZuflussBefundeVon(std::vector<Befund>& befunde, int i, const Erfassung& erfassung,
                       const Schleifenlage& schleifen) {
  bool selbst = false;
  const Kanal& k = erfassung.projekt().Kanaele(i);
  // Looks at the count as stored, while GenannteZufluesse holds it to 0 to 3. A count of 5 is
  // therefore reported and the three slots are still checked; a count of -1 is reported and no
  // slot is looked at.
  if (k.AnzZufluesse < 0 || k.AnzZufluesse > 3)
    befunde.push_back(
        Befundeintrag(i, Befundart::Zuflussanzahl, {static_cast<long double>(k.AnzZufluesse)}));
  for (int z : GenannteZufluesse(erfassung.projekt(), i)) {
    // Asked before the test for an entered reach: the reach itself is entered and would pass that
    // test unnoticed. A reach naming itself in two slots gets two findings.
    if (z == i) {
      selbst = true;
      befunde.push_back(Befundeintrag(i, Befundart::NenntSichSelbst));
    } else if (!erfassung.Erfasst(z)) {
      befunde.push_back(Befundeintrag(i, Befundart::KeinErfassterZufluss, {}, {z}));
    }
  }
  if (const std::vector<int>* schleife = schleifen.Bei(i))
    befunde.push_back(Befundeintrag(i, Befundart::Schleife, {}, *schleife));
  return selbst;
}

// A line of the report: the lead and the text.
void Zeile(std::string& aus, const Befund& b, const Kanalnamen& namen) {
  // Three leads: a finding of the whole area (reach 0) has none, a note has "Hinweis: ", and the
  // rest have the reach, such as "Kanal 7 (H12): ". The note is recognised by its kind, since
  // notes may carry a reach number too.
  if (b.kanal == 0 && !IstHinweis(b.art)) {
  } else if (IstHinweis(b.art)) {
    aus += "Hinweis: ";
  } else {
    aus += "Kanal ";
    KanalnameAnhaengen(aus, b.kanal, namen);
    aus += ": ";
  }
  aus += b.text;
  // The name in brackets is the same one a justification is matched by, so the report shows what a
  // justification has to cite.
  if (const std::string_view regel = Regelname(b.art); !regel.empty()) {
    aus += " [";
    aus += regel;
    aus += ']';
  }
  if (!b.begruendung.empty()) aus += "; begründet: " + b.begruendung;
  aus += '\n';
}

// The justifications given to their findings; those without one kept aside.
void Begruenden(Pruefbericht& bericht, std::span<const Begruendet> begruendet) {
  // One justification goes to every finding of its reach under the same rule, so a text for the
  // least cover serves the upper and the lower end. If two fit the same finding, the later one
  // replaces the earlier. The finding list must be complete by now, or a justification would be
  // put aside wrongly.
  for (const Begruendet& g : begruendet) {
    bool gefunden = false;
    for (Befund& b : bericht.befundliste)
      if (g.kanal > 0 && b.kanal == g.kanal && Regelname(b.art) == g.regel) {
        b.begruendung = g.text;
        gefunden = true;
      }
    if (!gefunden) bericht.verwaist.push_back(g);
  }
}

// Made for a single run: Ergebnis moves the report out and leaves the object without it. The
// project, the rules and the spans are held by reference, so they must live until Ergebnis has
// returned.
class Pruefung {
 public:
  Pruefung(const Projekt& p, const Regeln& regeln, std::span<const Veralteter> veraltet,
           std::span<const std::string> gebietswerte, std::span<const Befund> weitere,
           std::span<const Begruendet> begruendet, const Kanalnamen& namen)
      : p_(p),
        regeln_(regeln),
        veraltet_(veraltet),
        weitere_(weitere),
        begruendet_(begruendet),
        erfassung_(p) {
    // Set before any finding is made, because TextBilden looks at these names to decide whether a
    // text is formed at once or left to Ergebnis.
    bericht_.namen = namen;
    // Reach 0 is below every reach number, so the sort in Ergebnis keeps these findings at the
    // head of the list in the order given.
    for (const std::string& zeile : gebietswerte) {
      Befund b{0, Befundart::Gebietswert, {}, {}, {}, {}, {}, zeile, {}};
      bericht_.befundliste.push_back(std::move(b));
    }
    // Counts namings slot by slot, so a reach named in two slots of one other reach already counts
    // 2. The index is in range because a followable inflow is an entered reach.
    for (int i = 1; i <= Kanalzahl(p_); ++i)
      if (erfassung_.Erfasst(i))
        for (int z : erfassung_.GueltigeZufluesse(i)) ++nennungen_[static_cast<std::size_t>(z)];
  }

  Pruefbericht Ergebnis() {
    for (int i = 1; i <= Kanalzahl(p_); ++i)
      if (erfassung_.Erfasst(i)) Kanal(i);
    // The findings from elsewhere after those of their reach.
    auto& liste = bericht_.befundliste;
    // Appended first and then sorted stably by reach: the findings handed in for reach 4 land
    // behind those found here for reach 4 and before those of reach 5. An unstable sort would lose
    // the order of the checks within a reach.
    liste.insert(liste.end(), weitere_.begin(), weitere_.end());
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Befund& a, const Befund& b) { return a.kanal < b.kanal; });
    // Notes go to a list of their own after the sort, so they stay grouped by kind instead of
    // being spread over the reaches.
    Hinweise();
    // After the merge, so that findings handed in can be justified as well, and before the lines
    // are written, since Zeile prints the justification.
    Begruenden(bericht_, begruendet_);
    // The texts name the reaches they cite by their designations.
    const Kanalnamen& namen = bericht_.namen;
    // Also reaches the texts formed elsewhere with bare numbers: those of the inflow findings and
    // those handed in.
    if (!namen.empty())
      for (auto* l : {&bericht_.befundliste, &bericht_.hinweisliste})
        for (Befund& b : *l) b.text = Befundtext(b, Konsolenform, namen);
    std::string& t = bericht_.text;
    for (const Befund& b : bericht_.befundliste) Zeile(t, b, namen);
    for (const Befund& b : bericht_.hinweisliste) Zeile(t, b, namen);
    for (const Begruendet& g : bericht_.verwaist) t += Verwaistzeile(g) + "\n";
    std::string& summe = bericht_.summe;
    summe += "Geprüft: ";
    // `erfasst_` was counted up by Kanal, so this holds the right number only after the loop over
    // the reaches.
    Anzahl(summe, erfasst_, "Kanal", "Kanäle", "keine Kanäle");
    summe += ", ";
    Anzahl(summe, bericht_.befunde(), "Befund", "Befunde", "keine Befunde");
    if (const int n = bericht_.begruendet(); n > 0) {
      summe += " (";
      GanzAnhaengen(summe, n);
      summe += " begründet)";
    }
    summe += ", ";
    Anzahl(summe, bericht_.hinweise(), "Hinweis", "Hinweise", "keine Hinweise");
    if (!bericht_.verwaist.empty()) {
      summe += ", ";
      // The phrase for zero may stay empty, as this is reached with at least one justification
      // left over.
      Anzahl(summe, static_cast<int>(bericht_.verwaist.size()), "Begründung ohne Befund",
             "Begründungen ohne Befund", "");
    }
    summe += '.';
    t += summe;
    t += '\n';
    // A member is not moved out by a plain return; without std::move the whole report would be
    // copied.
    return std::move(bericht_);
  }

 private:
  const Projekt& p_;
  // The text of a finding as the console shows it. Where the reaches have
  // designations, Ergebnis forms every text with them: each is formed once.
  void TextBilden(plan::Befund& b) const {
    if (bericht_.namen.empty()) b.text = Befundtext(b, Konsolenform);
  }
  void NeuerBefund(int i, Befundart art, std::vector<long double> werte,
                   std::vector<int> kanaele = {}) {
    plan::Befund b{i, art, std::move(werte), std::move(kanaele), {}, {}, {}, {}, {}};
    TextBilden(b);
    bericht_.befundliste.push_back(std::move(b));
  }
  void NeuerHinweis(Befundart art, int kanal, std::vector<long double> werte,
                    std::vector<int> kanaele) {
    plan::Befund b{kanal, art, std::move(werte), std::move(kanaele), {}, {}, {}, {}, {}};
    TextBilden(b);
    bericht_.hinweisliste.push_back(std::move(b));
  }

  // Runs the checks of one reach. Their order here is the order of the findings in the report,
  // since the later sort keeps it.
  void Kanal(int i) {
    ++erfasst_;
    // Within this class Kanal is the member function and hides the type of the same name, hence
    // the qualified name.
    const kanalnetz::Kanal& k = p_.Kanaele(i);
    const bool selbst = ZuflussBefundeVon(bericht_.befundliste, i, erfassung_, schleifen_);
    MehrfachGenannt(i);
    // On a loop, or with itself as inflow, a reach's expected sum contains its own stored sum and
    // cannot settle: length 50 and stored sum 50 would ask for 50 + 50 = 100, and storing 100
    // would ask for 150. The finding on the inflows stands for it.
    if (!selbst && !schleifen_.Drin(i)) Summen(i);
    for (const Veralteter& v : veraltet_) {
      // An entry without changed fields would leave the text with an empty list after its colon.
      if (v.kanal != i || v.felder.empty()) continue;
      plan::Befund b{i, Befundart::Veraltet, {}, {}, {}, v.felder, {}, {}, {}};
      TextBilden(b);
      bericht_.befundliste.push_back(std::move(b));
    }
    if (k.EW.wert() < 0.0L) NeuerBefund(i, Befundart::NegativeEinwohner, {k.EW.wert()});
    if (k.Qsg.wert() < 0.0L) NeuerBefund(i, Befundart::NegativesGewerbe, {k.Qsg * Tausend});
    if (Ueberlastet(k)) {
      std::vector<long double> werte = {k.Qgesamt * Tausend, k.Qvoll * Tausend};
      // The ratio is added only for a capacity above 0; dividing by 0 would put an infinite or
      // undefined number into the text.
      if (k.Qvoll.wert() > 0.0L) werte.push_back(k.Qgesamt.wert() / k.Qvoll.wert());
      NeuerBefund(i, Befundart::Ueberlastet, std::move(werte));
    }
    for (int z : erfassung_.GueltigeZufluesse(i)) {
      const kanalnetz::Kanal& oben = p_.Kanaele(z);
      // Compared in whole millimetres, because a diameter such as 0.3 m has no exact binary form:
      // 299.9999 and 300 both become 300 and give no finding.
      if (std::rint(k.DN * Tausend) < std::rint(oben.DN * Tausend))
        NeuerBefund(i, Befundart::KleinereNennweite, {k.DN * Tausend, oben.DN * Tausend}, {z});
    }
    long double sohle = Sohlhoehe(k.Rohr_o, k.DN);
    for (int z : erfassung_.GueltigeZufluesse(i)) {
      const kanalnetz::Kanal& oben = p_.Kanaele(z);
      long double sohleZufluss = Sohlhoehe(oben.Rohr_u, oben.DN);
      // The inflow ends lower than this reach begins, so the water would have to climb. From
      // 98.200 to 98.201 is a rise of 0.001 and reported; from 98.200 to 98.2003 stays below the
      // threshold.
      if (sohle - sohleZufluss >= KleinsteSteigung)
        NeuerBefund(i, Befundart::SohleSteigt, {sohle - sohleZufluss, sohle, sohleZufluss}, {z});
    }
    const long double oben = Ueberdeckung(k.Gel_o, k.Rohr_o),
                      unten = Ueberdeckung(k.Gel_u, k.Rohr_u);
    Deckung(i, oben, Befundart::UeberdeckungOben, Befundart::MindestueberdeckungOben,
            Befundart::HoechstueberdeckungOben);
    Deckung(i, unten, Befundart::UeberdeckungUnten, Befundart::MindestueberdeckungUnten,
            Befundart::HoechstueberdeckungUnten);
    const long double dn = k.DN * Tausend;
    Tiefe(i, k.Gel_o, k.Rohr_o, k.DN, Befundart::HoechsttiefeOben);
    Tiefe(i, k.Gel_u, k.Rohr_u, k.DN, Befundart::HoechsttiefeUnten);
    // The least slope of the diameter: that of every diameter, or the
    // diameter's own where it is larger (the finding then names the DN).
    const long double js = k.Js * Tausend, jsMin = regeln_.Mindestgefaelle(dn);
    // A slope below 0 is reported as a rising reach and not also as too flat: inverts of 100.00
    // above and 100.10 below give a rise of 0.10. Otherwise the slope is compared as it is
    // printed: with a limit of 3, 2.996 shows as 3.00 and passes, 2.994 shows as 2.99 and does
    // not.
    if (js < 0.0L) {
      const long double sohleUnten = Sohlhoehe(k.Rohr_u, k.DN);
      NeuerBefund(i, Befundart::HaltungSteigt, {sohleUnten - sohle, sohle, sohleUnten, js});
    } else if (WieGezeigt(js, 2) < jsMin) {
      std::vector<long double> werte = {js, jsMin};
      // This third value makes the text add the diameter to the limit.
      if (regeln_.MindestgefaelleJeNennweite(dn)) werte.push_back(dn);
      NeuerBefund(i, Befundart::Mindestgefaelle, std::move(werte));
    }
    // The interpolated minimum to the millimetre per second.
    const long double vmin = WieGezeigt(regeln_.Selbstreinigung(dn), 3);
    // The velocity is taken with the two decimals of the text, the minimum with three: for a
    // minimum of 0.534, 0.53 is reported and 0.54 passes.
    if (WieGezeigt(k.vtr, 2) < vmin)
      NeuerBefund(i, Befundart::Selbstreinigung, {k.vtr.wert(), vmin, dn});
    if (WieGezeigt(k.vges, 2) > regeln_.hoechstgeschwindigkeit)
      NeuerBefund(i, Befundart::Hoechstgeschwindigkeit,
                  {k.vges.wert(), regeln_.hoechstgeschwindigkeit});
  }

  // The cover at one end: the crown above the ground, else below the least
  // or above the greatest cover of the rules.
  void Deckung(int i, long double deckung, Befundart ueber, Befundart mindest, Befundart hoechst) {
    // The sign is tested on the unrounded cover, so even -0.004 counts as above the ground. The
    // limits are compared with the cover as printed. The chain gives at most one finding for each
    // end.
    if (deckung < 0.0L) {
      NeuerBefund(i, ueber, {deckung});
    } else if (WieGezeigt(deckung, 2) < regeln_.mindestueberdeckung) {
      NeuerBefund(i, mindest, {deckung, regeln_.mindestueberdeckung});
    } else if (WieGezeigt(deckung, 2) > regeln_.hoechstueberdeckung) {
      NeuerBefund(i, hoechst, {deckung, regeln_.hoechstueberdeckung});
    }
  }

  // The depth of the invert at one end against a greatest depth the rules
  // give; without one it is the greatest cover plus DN, which the cover's
  // check has found already.
  void Tiefe(int i, const Float48& gelaende, const Float48& rohr, const Float48& dn,
             Befundart art) {
    // A greatest depth of 0 stands for none given. Written as a negated comparison, the test also
    // leaves when the value is not a number.
    if (!(regeln_.hoechsttiefe > 0.0L)) return;
    const long double tiefe = Grabentiefe(gelaende, rohr, dn);
    if (WieGezeigt(tiefe, 2) > regeln_.hoechsttiefe)
      NeuerBefund(i, art, {tiefe, regeln_.hoechsttiefe});
  }

  // A reach named as inflow more than once, with the reaches naming it
  // ascending (one naming it in two slots twice): its flow reaches the
  // outlet more than once.
  void MehrfachGenannt(int z) {
    // The count from the constructor spares the usual reach the search through the whole network;
    // only one named at least twice has its naming reaches gathered.
    if (nennungen_[static_cast<std::size_t>(z)] < 2) return;
    std::vector<int> nennende;
    for (int i = 1; i <= Kanalzahl(p_); ++i) {
      if (!erfassung_.Erfasst(i)) continue;
      for (int genannt : erfassung_.GueltigeZufluesse(i))
        if (genannt == z) nennende.push_back(i);
    }
    NeuerBefund(z, Befundart::MehrfachGenannt, {}, std::move(nennende));
  }

  // The sums as the dialogue forms them: the own value, then the stored sum
  // of every named inflow in slot order, each sum rounded as it is stored.
  // A number never entered holds zeros and adds nothing.
  void Summen(int i) {
    const kanalnetz::Kanal& k = p_.Kanaele(i);
    // Starting from the own values, each inflow adds its stored sum, which already contains
    // everything above it: own length 50 with inflows of 120 and 30 gives 200. One step upstream
    // is therefore enough.
    Float48 l = k.Laenge, ew = k.EW, qsh = k.Qsh, qsg = k.Qsg, qr = k.Qr;
    // Takes the inflows as named, not just the followable ones, and skips numbers that are no
    // reach number before they are used to read a record.
    for (int z : GenannteZufluesse(p_, i)) {
      if (!GueltigeKanalnummer(z)) continue;
      const kanalnetz::Kanal& oben = p_.Kanaele(z);
      l = l + oben.l_ges;
      ew = ew + oben.EWges;
      qsh = qsh + oben.Qsh_ges;
      qsg = qsg + oben.Qsg_ges;
      qr = qr + oben.Qr_ges;
    }
    std::vector<Summenabweichung> summen;
    auto vergleiche = [&](std::string_view name, const Float48& gespeichert, const Float48& summe,
                          long double faktor, int stellen, std::string_view einheit) {
      // An exact comparison serves here because the expected sum is rounded to the stored format
      // after each addition. The factor affects only the printed values, not the comparison.
      if (gespeichert.wert() != summe.wert())
        summen.push_back({name, gespeichert * faktor, summe * faktor, stellen, einheit});
    };
    vergleiche("l_ges", k.l_ges, l, 1.0L, 2, " m");
    vergleiche("EWges", k.EWges, ew, 1.0L, 0, "");
    vergleiche("Qsh_ges", k.Qsh_ges, qsh, Tausend, 2, " l/s");
    vergleiche("Qsg_ges", k.Qsg_ges, qsg, Tausend, 2, " l/s");
    vergleiche("Qr_ges", k.Qr_ges, qr, Tausend, 2, " l/s");
    if (summen.empty()) return;
    plan::Befund b{i, Befundart::Summen, {}, {}, std::move(summen), {}, {}, {}, {}};
    TextBilden(b);
    bericht_.befundliste.push_back(std::move(b));
  }

  // One pass over the reaches for each kind of note: the list is not sorted afterwards, so the
  // order of these passes is the order in the report.
  void Hinweise() {
    for (int i = 1; i <= Kanalzahl(p_); ++i) {
      if (!erfassung_.Erfasst(i)) continue;
      const kanalnetz::Kanal& k = p_.Kanaele(i);
      // Leaves out a reach without capacity, where the ratio below would divide by 0, and an
      // overloaded one, which already has its finding.
      if (k.Qvoll.wert() <= 0.0L || Ueberlastet(k)) continue;
      long double auslastung = k.Qgesamt.wert() / k.Qvoll.wert();
      if (auslastung > Reserve) NeuerHinweis(Befundart::Auslastung, i, {auslastung}, {});
    }
    for (int i = 1; i <= Kanalzahl(p_); ++i) {
      if (!erfassung_.Erfasst(i)) continue;
      const kanalnetz::Kanal& k = p_.Kanaele(i);
      for (int z : erfassung_.GueltigeZufluesse(i)) {
        const kanalnetz::Kanal& oben = p_.Kanaele(z);
        // Both flows are rounded as printed, so the note does not appear for two equal figures:
        // 12.341 and 12.344 l/s both read 12.34.
        if (WieGezeigt(k.Qgesamt * Tausend, 2) < WieGezeigt(oben.Qgesamt * Tausend, 2))
          NeuerHinweis(Befundart::KleinererAbfluss, i,
                       {k.Qgesamt * Tausend, oben.Qgesamt * Tausend}, {z});
      }
    }
    for (int i = 1; i <= Kanalzahl(p_); ++i) {
      if (!erfassung_.Erfasst(i)) continue;
      const kanalnetz::Kanal& k = p_.Kanaele(i);
      // A table's design takes 0 for a proposal below 0; that is no other
      // number than the areas give.
      const long double vorschlag = EinwohnerVorschlag(k, p_);
      // With a proposal of -3, a stored 0 gives no note, but a stored 5 does.
      if (k.EW.wert() != vorschlag && !(vorschlag < 0.0L && k.EW.wert() == 0.0L))
        NeuerHinweis(Befundart::EinwohnerVorschlag, i, {k.EW.wert(), vorschlag}, {});
    }
    // One roughness in every reach, another in the area-wide values.
    bool einheitlich = true, erster = true;
    long double kb = 0.0L;
    for (int i = 1; i <= Kanalzahl(p_); ++i) {
      if (!erfassung_.Erfasst(i)) continue;
      const long double mm = WieGezeigt(p_.Kanaele(i).kb * Tausend, 2);
      // Each roughness is compared with the one before it, and a single difference clears the flag
      // for good; the first entered reach has nothing to be compared with. The values are rounded
      // to two decimals of a millimetre, as the note prints them.
      if (!erster && mm != kb) einheitlich = false;
      kb = mm;
      erster = false;
    }
    const long double gebiet = WieGezeigt(p_.kbGebiet * Tausend, 2);
    // `erster` is still true when no reach was entered; `kb` then holds no reach's value and must
    // not be compared.
    if (!erster && einheitlich && kb != gebiet)
      NeuerHinweis(Befundart::GebietsRauheit, 0, {kb, gebiet}, {});
    std::vector<int> luecken;
    for (int i = 1; i <= Kanalzahl(p_); ++i)
      if (!erfassung_.Erfasst(i)) luecken.push_back(i);
    if (!luecken.empty()) NeuerHinweis(Befundart::NichtErfasst, 0, {}, std::move(luecken));
    std::vector<int> auslaesse = Auslaesse(erfassung_);
    if (!auslaesse.empty()) NeuerHinweis(Befundart::Auslaesse, 0, {}, std::move(auslaesse));
  }

  const Regeln& regeln_;
  std::span<const Veralteter> veraltet_;
  std::span<const Befund> weitere_;
  std::span<const Begruendet> begruendet_;
  Pruefbericht bericht_;
  // By reach number, how often it is named as a followable inflow; filled by the constructor and
  // read by MehrfachGenannt.
  std::array<int, MaxKanaele + 1> nennungen_{};
  int erfasst_ = 0;
  // Must stay declared before `schleifen_`, which is built from it: members are initialised in the
  // order of declaration, whatever the order in the constructor's list.
  const Erfassung erfassung_;
  const Schleifenlage schleifen_{erfassung_};
};

}  // namespace

Pruefbericht Pruefen(const Projekt& p, const Regeln& regeln, std::span<const Veralteter> veraltet,
                     std::span<const std::string> gebietswerte, std::span<const Befund> weitere,
                     std::span<const Begruendet> begruendet, const Kanalnamen& namen) {
  return Pruefung(p, regeln, veraltet, gebietswerte, weitere, begruendet, namen).Ergebnis();
}

// Several kinds share a name, so one justification covers both ends of a reach, and a crown above
// the ground falls under the least cover. These strings are compared with the rule cited by a
// justification: after a change of one, justifications citing the old name would find nothing.
// Kinds without a rule give an empty name and no brackets in the report.
std::string_view Regelname(Befundart art) {
  switch (art) {
    case Befundart::UeberdeckungOben:
    case Befundart::UeberdeckungUnten:
    case Befundart::MindestueberdeckungOben:
    case Befundart::MindestueberdeckungUnten:
      return "mindestueberdeckung";
    case Befundart::HoechstueberdeckungOben:
    case Befundart::HoechstueberdeckungUnten:
      return "hoechstueberdeckung";
    case Befundart::HoechsttiefeOben:
    case Befundart::HoechsttiefeUnten:
      return "hoechsttiefe";
    case Befundart::Mindestgefaelle:
      return "mindestgefaelle";
    case Befundart::Selbstreinigung:
      return "selbstreinigung";
    case Befundart::Hoechstgeschwindigkeit:
      return "hoechstgeschwindigkeit";
    default:
      return {};
  }
}

// Counts findings, not justifications: one text that fits both ends of a reach counts twice, and
// an empty text does not count.
int Pruefbericht::begruendet() const {
  int n = 0;
  for (const Befund& b : befundliste)
    if (!b.begruendung.empty()) ++n;
  return n;
}

// Names the reach by the designation kept in the justification, not by number. The line comes
// without its end, which Ergebnis adds.
std::string Verwaistzeile(const Begruendet& b) {
  return "Begründung ohne Befund: " + b.haltung + " [" + b.regel + "]: " + b.text +
         " (veraltet; entfernen mit einem leeren Text: kanalplan begruenden)";
}

// The names affect just the lead of the line; the text is printed as it was formed and stored in
// the finding.
std::string Befundzeile(const Befund& befund, const Kanalnamen& namen) {
  std::string zeile;
  Zeile(zeile, befund, namen);
  zeile.pop_back();  // the line end
  return zeile;
}

// The reaches come in the order of the finding list, and one with two such findings is listed
// twice.
std::vector<int> Pruefbericht::veraltet() const {
  std::vector<int> kanaele;
  for (const Befund& b : befundliste)
    if (b.art == Befundart::Veraltet) kanaele.push_back(b.kanal);
  return kanaele;
}

std::vector<std::string> Zuflussbefunde(const Projekt& p) {
  const Erfassung erfassung(p);
  // Built once for the whole walk, so that the loops are not searched for anew at every reach.
  const Schleifenlage schleifen(erfassung);
  std::vector<Befund> befunde;
  for (int i = 1; i <= Kanalzahl(p); ++i)
    if (erfassung.Erfasst(i)) ZuflussBefundeVon(befunde, i, erfassung, schleifen);
  // The lines are worded as in the full report, but with bare reach numbers and without line ends;
  // a project with nothing to report on its inflows gives an empty list.
  std::vector<std::string> zeilen;
  for (const Befund& b : befunde) {
    std::string zeile;
    Zeile(zeile, b, {});
    zeile.pop_back();  // the line end
    zeilen.push_back(std::move(zeile));
  }
  return zeilen;
}

}  // namespace kanalnetz::plan
