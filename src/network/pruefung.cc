#include "network/pruefung.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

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

// The report is written line by line into its one text; a line's numbers
// and names are appended in place.

// Runs of three or more consecutive numbers are written as "5-8".
void Bereiche(std::string& aus, std::span<const int> nummern) {
  for (std::size_t i = 0; i < nummern.size();) {
    std::size_t j = i;
    while (j + 1 < nummern.size() && nummern[j + 1] == nummern[j] + 1) ++j;
    if (i > 0) aus += ", ";
    GanzAnhaengen(aus, nummern[i]);
    if (j >= i + 2) {
      aus += '-';
      GanzAnhaengen(aus, nummern[j]);
    } else if (j == i + 1) {
      aus += ", ";
      GanzAnhaengen(aus, nummern[j]);
    }
    i = j + 1;
  }
}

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
  std::vector<std::vector<int>> gruppen;
  std::array<bool, MaxKanaele + 1> drin{};
  std::array<int, MaxKanaele + 1> bei{};

  explicit Schleifenlage(const Erfassung& erfassung) : gruppen(Schleifen(erfassung)) {
    bei.fill(-1);
    for (std::size_t g = 0; g < gruppen.size(); ++g) {
      for (int i : gruppen[g])
        if (i >= 1 && i <= MaxKanaele) drin[static_cast<std::size_t>(i)] = true;
      const int kleinster = gruppen[g].front();
      if (kleinster >= 1 && kleinster <= MaxKanaele)
        bei[static_cast<std::size_t>(kleinster)] = static_cast<int>(g);
    }
  }
  const std::vector<int>* Bei(int i) const {
    if (i < 1 || i > MaxKanaele) return nullptr;
    const int g = bei[static_cast<std::size_t>(i)];
    return g < 0 ? nullptr : &gruppen[static_cast<std::size_t>(g)];
  }
  bool Drin(int i) const { return i >= 1 && i <= MaxKanaele && drin[static_cast<std::size_t>(i)]; }
};

// Where each line of the report begins, and where its text begins after
// the line's lead ("Kanal N: ", "Hinweis: "): the findings are handed out
// as values from these places once the report is written.
struct Zeilenanfang {
  int kanal;
  Befundart art;
  std::size_t zeile, text;
};

// A line of a finding begun: "Kanal N: ".
void Befundzeile(std::string& aus, std::vector<Zeilenanfang>& anfaenge, int i, Befundart art) {
  const std::size_t zeile = aus.size();
  aus += "Kanal ";
  GanzAnhaengen(aus, i);
  aus += ": ";
  anfaenge.push_back({i, art, zeile, aus.size()});
}

// The findings and notes of a written report, each line without its lead
// and its line end; `ende` is where the last line's successor begins.
void Eintraege(const std::string& text, const std::vector<Zeilenanfang>& anfaenge, std::size_t ende,
               std::vector<Befund>& befunde, std::vector<Befund>& hinweise) {
  for (std::size_t n = 0; n < anfaenge.size(); ++n) {
    const Zeilenanfang& a = anfaenge[n];
    const std::size_t bis = (n + 1 < anfaenge.size() ? anfaenge[n + 1].zeile : ende) - 1;
    Befund b{a.kanal, a.art, text.substr(a.text, bis - a.text)};
    (IstHinweis(a.art) ? hinweise : befunde).push_back(std::move(b));
  }
}

// The findings on the inflows of reach i, in the order of the check, each a
// line appended to `aus`: the count outside 0 to 3, each inflow naming the
// reach itself or no entered reach, and the loop that has i as its smallest
// reach. Returns whether the reach names itself.
bool ZuflussBefundeVon(std::string& aus, std::vector<Zeilenanfang>& anfaenge, int i,
                       const Erfassung& erfassung, const Schleifenlage& schleifen) {
  bool selbst = false;
  const Kanal& k = Kanaele(i);
  if (k.AnzZufluesse < 0 || k.AnzZufluesse > 3) {
    Befundzeile(aus, anfaenge, i, Befundart::Zuflussanzahl);
    aus += "Anzahl Zuflüsse ";
    GanzAnhaengen(aus, k.AnzZufluesse);
    aus += " außerhalb von 0 bis 3\n";
  }
  for (int z : GenannteZufluesse(i)) {
    if (z == i) {
      selbst = true;
      Befundzeile(aus, anfaenge, i, Befundart::NenntSichSelbst);
      aus += "nennt sich selbst als Zufluss\n";
    } else if (!erfassung.Erfasst(z)) {
      Befundzeile(aus, anfaenge, i, Befundart::KeinErfassterZufluss);
      aus += "Zufluss ";
      GanzAnhaengen(aus, z);
      aus += " ist kein erfasster Kanal\n";
    }
  }
  if (const std::vector<int>* schleife = schleifen.Bei(i)) {
    Befundzeile(aus, anfaenge, i, Befundart::Schleife);
    aus += "Zuflüsse bilden eine Schleife über die Kanäle ";
    KanallisteAnhaengen(aus, *schleife);
    aus += '\n';
  }
  return selbst;
}

class Pruefung {
 public:
  Pruefbericht Ergebnis() {
    // Some 90 bytes to a line, a line or two to a reach in a network in use.
    bericht_.text.reserve(256 + 192 * static_cast<std::size_t>(Kanalzahl()));
    for (int i = 1; i <= Kanalzahl(); ++i)
      if (erfassung_.Erfasst(i)) Kanal(i);
    Hinweise();
    std::string& t = bericht_.text;
    const std::size_t summe = t.size();
    Eintraege(t, anfaenge_, summe, bericht_.befundliste, bericht_.hinweisliste);
    t += "Geprüft: ";
    Anzahl(t, erfasst_, "Kanal", "Kanäle", "keine Kanäle");
    t += ", ";
    Anzahl(t, bericht_.befunde(), "Befund", "Befunde", "keine Befunde");
    t += ", ";
    Anzahl(t, bericht_.hinweise(), "Hinweis", "Hinweise", "keine Hinweise");
    t += '.';
    bericht_.summe = t.substr(summe);
    t += '\n';
    return std::move(bericht_);
  }

 private:
  // The line of a finding of reach i begun; the caller appends its text and
  // the line end.
  std::string& Befund(int i, Befundart art) {
    Befundzeile(bericht_.text, anfaenge_, i, art);
    return bericht_.text;
  }
  std::string& Hinweis(Befundart art, int kanal = 0) {
    const std::size_t zeile = bericht_.text.size();
    bericht_.text += "Hinweis: ";
    anfaenge_.push_back({kanal, art, zeile, bericht_.text.size()});
    return bericht_.text;
  }

  void Kanal(int i) {
    ++erfasst_;
    const kanalnetz::Kanal& k = Kanaele(i);
    const bool selbst = ZuflussBefundeVon(bericht_.text, anfaenge_, i, erfassung_, schleifen_);
    if (!selbst && !schleifen_.Drin(i)) Summen(i);
    if (Ueberlastet(k)) {
      std::string& t = Befund(i, Befundart::Ueberlastet);
      t += "überlastet, Qgesamt ";
      FestAnhaengen(t, k.Qgesamt * Tausend, 0, 2);
      t += " l/s über Qvoll ";
      FestAnhaengen(t, k.Qvoll * Tausend, 0, 2);
      t += " l/s";
      if (k.Qvoll.wert() > 0.0L) {
        t += " (Qg/Qv ";
        FestAnhaengen(t, k.Qgesamt.wert() / k.Qvoll.wert(), 0, 3);
        t += ')';
      }
      t += '\n';
    }
    for (int z : erfassung_.GueltigeZufluesse(i)) {
      const kanalnetz::Kanal& oben = Kanaele(z);
      if (k.DN.wert() < oben.DN.wert()) {
        std::string& t = Befund(i, Befundart::KleinereNennweite);
        t += "DN ";
        FestAnhaengen(t, k.DN * Tausend, 0, 0);
        t += " mm kleiner als DN ";
        FestAnhaengen(t, oben.DN * Tausend, 0, 0);
        t += " mm von Zufluss ";
        GanzAnhaengen(t, z);
        t += '\n';
      }
    }
    long double sohle = Sohlhoehe(k.Rohr_o, k.DN);
    for (int z : erfassung_.GueltigeZufluesse(i)) {
      const kanalnetz::Kanal& oben = Kanaele(z);
      long double sohleZufluss = Sohlhoehe(oben.Rohr_u, oben.DN);
      if (sohle - sohleZufluss >= KleinsteSteigung) {
        std::string& t = Befund(i, Befundart::SohleSteigt);
        t += "Sohle steigt in Fließrichtung um ";
        FestAnhaengen(t, sohle - sohleZufluss, 0, 3);
        t += " m: oben ";
        FestAnhaengen(t, sohle, 0, 3);
        t += " m ü. NN, Zufluss ";
        GanzAnhaengen(t, z);
        t += " unten ";
        FestAnhaengen(t, sohleZufluss, 0, 3);
        t += " m ü. NN\n";
      }
    }
    UeberdeckungPruefen(i, "oben", Ueberdeckung(k.Gel_o, k.Rohr_o));
    UeberdeckungPruefen(i, "unten", Ueberdeckung(k.Gel_u, k.Rohr_u));
  }

  // The sums as the dialogue forms them: the own value, then the stored sum
  // of every named inflow in slot order, each sum rounded as it is stored.
  // A number never entered holds zeros and adds nothing. The line is begun
  // at the first sum that differs.
  void Summen(int i) {
    const kanalnetz::Kanal& k = Kanaele(i);
    Float48 l = k.Laenge, ew = k.EW, qsh = k.Qsh, qsg = k.Qsg, qr = k.Qr;
    for (int z : GenannteZufluesse(i)) {
      if (!GueltigeKanalnummer(z)) continue;
      const kanalnetz::Kanal& oben = Kanaele(z);
      l = l + oben.l_ges;
      ew = ew + oben.EWges;
      qsh = qsh + oben.Qsh_ges;
      qsg = qsg + oben.Qsg_ges;
      qr = qr + oben.Qr_ges;
    }
    bool begonnen = false;
    auto vergleiche = [&](std::string_view name, const Float48& gespeichert, const Float48& summe,
                          long double faktor, int stellen, std::string_view einheit) {
      if (gespeichert.wert() == summe.wert()) return;
      std::string& t = bericht_.text;
      if (begonnen) {
        t += "; ";
      } else {
        Befund(i, Befundart::Summen) += "Summen passen nicht zu den Zuflüssen: ";
        begonnen = true;
      }
      t += name;
      t += ' ';
      FestAnhaengen(t, gespeichert * faktor, 0, stellen);
      t += " statt ";
      FestAnhaengen(t, summe * faktor, 0, stellen);
      t += einheit;
    };
    vergleiche("l_ges", k.l_ges, l, 1.0L, 2, " m");
    vergleiche("EWges", k.EWges, ew, 1.0L, 0, "");
    vergleiche("Qsh_ges", k.Qsh_ges, qsh, Tausend, 2, " l/s");
    vergleiche("Qsg_ges", k.Qsg_ges, qsg, Tausend, 2, " l/s");
    vergleiche("Qr_ges", k.Qr_ges, qr, Tausend, 2, " l/s");
    if (begonnen) bericht_.text += '\n';
  }

  void UeberdeckungPruefen(int i, std::string_view ende, long double deckung) {
    if (deckung >= 0.0L) return;
    std::string& t = Befund(i, Befundart::Ueberdeckung);
    t += "Überdeckung ";
    t += ende;
    t += ' ';
    FestAnhaengen(t, deckung, 0, 2);
    t += " m, der Rohrscheitel liegt über dem Gelände\n";
  }

  void Hinweise() {
    for (int i = 1; i <= Kanalzahl(); ++i) {
      if (!erfassung_.Erfasst(i)) continue;
      const kanalnetz::Kanal& k = Kanaele(i);
      if (k.Qvoll.wert() <= 0.0L || Ueberlastet(k)) continue;
      long double auslastung = k.Qgesamt.wert() / k.Qvoll.wert();
      if (auslastung > Reserve) {
        std::string& t = Hinweis(Befundart::Auslastung, i);
        t += "Kanal ";
        GanzAnhaengen(t, i);
        t += " zu ";
        FestAnhaengen(t, auslastung, 0, 3);
        t += " ausgelastet (Qgesamt/Qvoll über 0.9)\n";
      }
    }
    // A reach named more than once, ascending, with the reaches naming it
    // ascending (one naming it in two slots twice).
    std::array<int, MaxKanaele + 1> nennungen{};
    for (int i = 1; i <= Kanalzahl(); ++i)
      if (erfassung_.Erfasst(i))
        for (int z : erfassung_.GueltigeZufluesse(i)) ++nennungen[static_cast<std::size_t>(z)];
    for (int z = 1; z <= MaxKanaele; ++z) {
      if (nennungen[static_cast<std::size_t>(z)] < 2) continue;
      std::string& t = Hinweis(Befundart::MehrfachGenannt, z);
      t += "Kanal ";
      GanzAnhaengen(t, z);
      t += " wird mehrfach als Zufluss genannt (von Kanal ";
      bool erster = true;
      for (int i = 1; i <= Kanalzahl(); ++i) {
        if (!erfassung_.Erfasst(i)) continue;
        for (int genannt : erfassung_.GueltigeZufluesse(i)) {
          if (genannt != z) continue;
          if (!erster) t += ", ";
          GanzAnhaengen(t, i);
          erster = false;
        }
      }
      t += "), sein Abfluss zählt mehrfach\n";
    }
    std::array<int, MaxKanaele> luecken;
    std::size_t anzahl = 0;
    for (int i = 1; i <= Kanalzahl(); ++i)
      if (!erfassung_.Erfasst(i)) luecken[anzahl++] = i;
    if (anzahl > 0) {
      std::string& t = Hinweis(Befundart::NichtErfasst);
      t += anzahl == 1 ? "nicht erfasste Kanalnummer: " : "nicht erfasste Kanalnummern: ";
      Bereiche(t, std::span<const int>(luecken.data(), anzahl));
      t += '\n';
    }
    std::vector<int> auslaesse = Auslaesse(erfassung_);
    if (!auslaesse.empty()) {
      std::string& t = Hinweis(Befundart::Auslaesse);
      t += auslaesse.size() == 1 ? "Auslass" : "Auslässe";
      t += " (von keinem Kanal als Zufluss genannt): ";
      KanallisteAnhaengen(t, auslaesse);
      t += '\n';
    }
  }

  Pruefbericht bericht_;
  std::vector<Zeilenanfang> anfaenge_;
  int erfasst_ = 0;
  const Erfassung erfassung_;
  const Schleifenlage schleifen_{erfassung_};
};

}  // namespace

Pruefbericht Pruefen() {
  return Pruefung().Ergebnis();
}

std::vector<std::string> Zuflussbefunde() {
  const Erfassung erfassung;
  const Schleifenlage schleifen(erfassung);
  std::string text;
  std::vector<Zeilenanfang> anfaenge;
  for (int i = 1; i <= Kanalzahl(); ++i)
    if (erfassung.Erfasst(i)) ZuflussBefundeVon(text, anfaenge, i, erfassung, schleifen);
  std::vector<std::string> zeilen;
  for (std::size_t n = 0; n < anfaenge.size(); ++n) {
    const std::size_t bis = n + 1 < anfaenge.size() ? anfaenge[n + 1].zeile : text.size();
    zeilen.emplace_back(text, anfaenge[n].zeile, bis - 1 - anfaenge[n].zeile);
  }
  return zeilen;
}

}  // namespace kanalnetz::plan
