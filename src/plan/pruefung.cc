/*
 * Checks the stored network for contradictions and writes them as German text, without changing a
 * reach. Pruefen gives the full report: findings reach by reach, then hints on the whole network,
 * then a line with the counts. Zuflussbefunde gives the inflow findings alone, which Nachrechnen
 * takes as its condition for computing at all. Both build these through ZuflussBefundeVon, so
 * their wording agrees, and both must collect the loops before they visit the first reach.
 */
#include "plan/pruefung.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "files/arbeitsdateien.h"
#include "plan/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr long double Tausend = 1000.0L;  // m³/s to l/s, m to mm
constexpr long double Reserve = 0.9L;     // utilisation kept free in German practice
// A rise of the invert is reported from half a millimetre on, the least that
// shows in the millimetres of the finding: levels computed from a slope
// differ from typed ones in the last binary digits.
constexpr long double KleinsteSteigung = 0.0005L;

std::string Liste(const std::vector<int>& nummern, std::string_view trenner = ", ") {
  std::string text;
  for (std::size_t i = 0; i < nummern.size(); ++i) {
    if (i > 0) text += trenner;
    text += Ganz(nummern[i]);
  }
  return text;
}

// Runs of three or more consecutive numbers are written as "5-8".
std::string Bereiche(const std::vector<int>& nummern) {
  std::string text;
  // Needs ascending numbers. With 1, 2, 4, 5, 6 the first run ends at j = 1 and gives "1, 2", the
  // second spans three numbers and gives "4-6".
  for (std::size_t i = 0; i < nummern.size();) {
    std::size_t j = i;
    while (j + 1 < nummern.size() && nummern[j + 1] == nummern[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    if (j >= i + 2) {
      text += Ganz(nummern[i]) + "-" + Ganz(nummern[j]);
    } else {
      text += Ganz(nummern[i]);
      if (j == i + 1) text += ", " + Ganz(nummern[j]);
    }
    i = j + 1;
  }
  return text;
}

std::string Anzahl(int n, std::string_view eins, std::string_view mehrere, std::string_view keine) {
  if (n == 0) return std::string(keine);
  return Ganz(n) + " " + std::string(n == 1 ? eins : mehrere);
}

// The findings on the inflows of reach i, in the order of the check: the
// count outside 0 to 3, each inflow naming the reach itself or no entered
// reach, and the loop that has i as its smallest reach. `selbst` tells
// whether the reach names itself.
std::vector<std::string> ZuflussBefundeVon(int i,
                                           const std::map<int, std::vector<int>>& schleifeBei,
                                           bool& selbst) {
  std::vector<std::string> befunde;
  const Kanal& k = Kanaele(i);
  // GenannteZufluesse clamps the count, so the slots are still checked after this finding: all
  // three for a count of 5, none for a negative one.
  if (k.AnzZufluesse < 0 || k.AnzZufluesse > 3)
    befunde.push_back("Anzahl Zuflüsse " + Ganz(k.AnzZufluesse) + " außerhalb von 0 bis 3");
  selbst = false;
  for (int z : GenannteZufluesse(i)) {
    if (z == i) {
      selbst = true;
      befunde.push_back("nennt sich selbst als Zufluss");
    } else if (!Erfasst(z)) {
      befunde.push_back("Zufluss " + Ganz(z) + " ist kein erfasster Kanal");
    }
  }
  // Only the smallest reach of a loop is a key, so a loop over 4, 7 and 9 is reported once, at
  // reach 4.
  if (auto s = schleifeBei.find(i); s != schleifeBei.end())
    befunde.push_back("Zuflüsse bilden eine Schleife über die Kanäle " + Liste(s->second));
  return befunde;
}

std::map<int, std::vector<int>> SchleifenNachKleinstem() {
  std::map<int, std::vector<int>> schleifeBei;
  // Schleifen sorts each group, which makes front() its smallest reach. No reach is in two groups,
  // so no entry overwrites another. A reach that names only itself forms no group;
  // ZuflussBefundeVon finds that case.
  for (const auto& gruppe : Schleifen()) schleifeBei[gruppe.front()] = gruppe;
  return schleifeBei;
}

// Good for one run: the text and the counters grow in the members, so a second call of Ergebnis
// would add to the first report.
class Pruefung {
 public:
  Pruefbericht Ergebnis() {
    for (const auto& gruppe : Schleifen()) {
      // Every member goes into inSchleife_, because the sum check must skip them all, while
      // schleifeBei_ holds the loop only under its smallest reach.
      for (int i : gruppe) inSchleife_.insert(i);
      schleifeBei_[gruppe.front()] = gruppe;
    }
    for (int i = 1; i <= Kanalzahl(); ++i)
      if (Erfasst(i)) Kanal(i);
    Hinweise();
    bericht_.text += "Geprüft: " + Anzahl(erfasst_, "Kanal", "Kanäle", "keine Kanäle") + ", " +
                     Anzahl(bericht_.befunde, "Befund", "Befunde", "keine Befunde") + ", " +
                     Anzahl(bericht_.hinweise, "Hinweis", "Hinweise", "keine Hinweise") + ".\n";
    return bericht_;
  }

 private:
  // Text and counter change together here and in Hinweis, which keeps the closing counts equal to
  // the lines written.
  void Befund(int i, const std::string& text) {
    bericht_.text += "Kanal ";
    bericht_.text += Ganz(i);
    bericht_.text += ": ";
    bericht_.text += text;
    bericht_.text += '\n';
    ++bericht_.befunde;
  }
  void Hinweis(const std::string& text) {
    bericht_.text += "Hinweis: ";
    bericht_.text += text;
    bericht_.text += '\n';
    ++bericht_.hinweise;
  }

  void Kanal(int i) {
    ++erfasst_;
    const kanalnetz::Kanal& k = Kanaele(i);
    bool selbst = false;
    for (const std::string& text : ZuflussBefundeVon(i, schleifeBei_, selbst)) Befund(i, text);
    // In a loop or with itself as inflow a reach's sum would have to contain itself, so there is
    // nothing to compare. selbst is set by the call above, which must come first.
    if (!selbst && !inSchleife_.count(i)) Summen(i);
    if (k.Qgesamt.wert() > k.Qvoll.wert()) {
      std::string text = "überlastet, Qgesamt " + Fest(k.Qgesamt * Tausend, 0, 2) +
                         " l/s über Qvoll " + Fest(k.Qvoll * Tausend, 0, 2) + " l/s";
      // The ratio is left out when Qvoll is 0, as it would divide by zero. Qgesamt 0.12 and Qvoll
      // 0.1 m³/s give 120.00 over 100.00 l/s and Qg/Qv 1.200.
      if (k.Qvoll.wert() > 0.0L)
        text += " (Qg/Qv " + Fest(k.Qgesamt.wert() / k.Qvoll.wert(), 0, 3) + ")";
      Befund(i, text);
    }
    for (int z : GueltigeZufluesse(i)) {
      const kanalnetz::Kanal& oben = Kanaele(z);
      if (k.DN.wert() < oben.DN.wert())
        Befund(i, "DN " + Fest(k.DN * Tausend, 0, 0) + " mm kleiner als DN " +
                      Fest(oben.DN * Tausend, 0, 0) + " mm von Zufluss " + Ganz(z));
    }
    // The upper end of this reach meets the lower end of each inflow. An invert of 100.250 m here
    // and 100.200 m there is a rise of 0.050 m; a drop gives a negative difference and passes.
    long double sohle = Sohlhoehe(k.Rohr_o, k.DN);
    for (int z : GueltigeZufluesse(i)) {
      const kanalnetz::Kanal& oben = Kanaele(z);
      long double sohleZufluss = Sohlhoehe(oben.Rohr_u, oben.DN);
      if (sohle - sohleZufluss >= KleinsteSteigung)
        Befund(i, "Sohle steigt in Fließrichtung um " + Fest(sohle - sohleZufluss, 0, 3) +
                      " m: oben " + Fest(sohle, 0, 3) + " m ü. NN, Zufluss " + Ganz(z) + " unten " +
                      Fest(sohleZufluss, 0, 3) + " m ü. NN");
    }
    Ueberdeckung(i, "oben", k.Gel_o.wert() - k.Rohr_o.wert());
    Ueberdeckung(i, "unten", k.Gel_u.wert() - k.Rohr_u.wert());
  }

  // The sums as the dialogue forms them: the own value, then the stored sum
  // of every named inflow in slot order, each sum rounded as it is stored.
  // A number never entered holds zeros and adds nothing.
  void Summen(int i) {
    const kanalnetz::Kanal& k = Kanaele(i);
    // The Float48 type matters: each addition is rounded before the next. Summing in long double
    // could differ in the last digits and fail the exact comparison below. An inflow named in two
    // slots is added twice.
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
    std::string text;
    auto vergleiche = [&text](std::string_view name, const Float48& gespeichert,
                              const Float48& summe, long double faktor, int stellen,
                              std::string_view einheit) {
      // Compared in full precision, so a difference smaller than the shown decimals is a finding
      // too.
      if (gespeichert.wert() == summe.wert()) return;
      if (!text.empty()) text += "; ";
      text += std::string(name) + " " + Fest(gespeichert * faktor, 0, stellen) + " statt " +
              Fest(summe * faktor, 0, stellen) + std::string(einheit);
    };
    vergleiche("l_ges", k.l_ges, l, 1.0L, 2, " m");
    vergleiche("EWges", k.EWges, ew, 1.0L, 0, "");
    vergleiche("Qsh_ges", k.Qsh_ges, qsh, Tausend, 2, " l/s");
    vergleiche("Qsg_ges", k.Qsg_ges, qsg, Tausend, 2, " l/s");
    vergleiche("Qr_ges", k.Qr_ges, qr, Tausend, 2, " l/s");
    // All sums that differ share one finding, so a reach adds at most one to the count here.
    if (!text.empty()) Befund(i, "Summen passen nicht zu den Zuflüssen: " + text);
  }

  void Ueberdeckung(int i, std::string_view ende, long double deckung) {
    // A cover of exactly 0, with the crown level with the ground, passes.
    if (deckung < 0.0L)
      Befund(i, "Überdeckung " + std::string(ende) + " " + Fest(deckung, 0, 2) +
                    " m, der Rohrscheitel liegt über dem Gelände");
  }

  void Hinweise() {
    for (int i = 1; i <= Kanalzahl(); ++i) {
      if (!Erfasst(i)) continue;
      const kanalnetz::Kanal& k = Kanaele(i);
      // Overloaded reaches already have a finding from Kanal, and a Qvoll of 0 cannot be divided
      // by. What remains is at most 1: 0.095 of 0.1 m³/s gives 0.950 and a hint, exactly 0.9 gives
      // none.
      if (k.Qvoll.wert() <= 0.0L || k.Qgesamt.wert() > k.Qvoll.wert()) continue;
      long double auslastung = k.Qgesamt.wert() / k.Qvoll.wert();
      if (auslastung > Reserve)
        Hinweis("Kanal " + Ganz(i) + " zu " + Fest(auslastung, 0, 3) +
                " ausgelastet (Qgesamt/Qvoll über 0.9)");
    }
    std::map<int, std::vector<int>> nennungen;
    // A reach that names the same inflow in two slots is entered twice, so it also leads to the
    // hint and appears twice in its list.
    for (int i = 1; i <= Kanalzahl(); ++i)
      if (Erfasst(i))
        for (int z : GueltigeZufluesse(i)) nennungen[z].push_back(i);
    for (const auto& [z, von] : nennungen)
      if (von.size() > 1)
        Hinweis("Kanal " + Ganz(z) + " wird mehrfach als Zufluss genannt (von Kanal " + Liste(von) +
                "), sein Abfluss zählt mehrfach");
    std::vector<int> luecken;
    // Only gaps up to Kanalzahl are seen. Counting upwards gives Bereiche the ascending order it
    // needs.
    for (int i = 1; i <= Kanalzahl(); ++i)
      if (!Erfasst(i)) luecken.push_back(i);
    if (!luecken.empty())
      Hinweis(std::string(luecken.size() == 1 ? "nicht erfasste Kanalnummer: "
                                              : "nicht erfasste Kanalnummern: ") +
              Bereiche(luecken));
    std::vector<int> auslaesse = Auslaesse();
    // There may be no outlet at all, for example when two reaches name each other and no others
    // exist; then the hint is dropped.
    if (!auslaesse.empty())
      Hinweis(std::string(auslaesse.size() == 1 ? "Auslass" : "Auslässe") +
              " (von keinem Kanal als Zufluss genannt): " + Liste(auslaesse));
  }

  Pruefbericht bericht_;
  int erfasst_ = 0;
  std::set<int> inSchleife_;
  std::map<int, std::vector<int>> schleifeBei_;
};

}  // namespace

Pruefbericht Pruefen() {
  return Pruefung().Ergebnis();
}

// An empty result means that the inflow counts are within 0 to 3, each named inflow is another
// entered reach and there is no loop. Nachrechnen relies on this before it orders the reaches.
std::vector<std::string> Zuflussbefunde() {
  const auto schleifeBei = SchleifenNachKleinstem();
  std::vector<std::string> zeilen;
  // Serves the sum check in Pruefung; this list has no use for the answer.
  bool selbst = false;
  for (int i = 1; i <= Kanalzahl(); ++i) {
    if (!Erfasst(i)) continue;
    for (const std::string& text : ZuflussBefundeVon(i, schleifeBei, selbst))
      zeilen.push_back("Kanal " + Ganz(i) + ": " + text);
  }
  return zeilen;
}

}  // namespace kanalnetz::plan
