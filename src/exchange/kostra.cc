#include "exchange/kostra.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "project/zahlen.h"
#include "tables/csv.h"

namespace kanalnetz::plan {

namespace {

std::string Gross(std::string_view s) {
  std::string g(s);
  for (char& c : g) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (!g.empty() && (g.back() == ' ' || g.back() == '\r')) g.pop_back();
  while (!g.empty() && g.front() == ' ') g.erase(0, 1);
  return g;
}

// The column of that name, with or without the trailing "_" of a
// shapefile export; -1 where the table has none.
int Spalte(const std::vector<std::string>& kopf, const std::string& name) {
  for (std::size_t i = 0; i < kopf.size(); ++i) {
    const std::string k = Gross(kopf[i]);
    if (k == name || k == name + "_") return static_cast<int>(i);
  }
  return -1;
}

std::optional<long double> Zahl(std::string_view text, bool komma) {
  const std::size_t anfang = text.find_first_not_of(' ');
  text.remove_prefix(anfang == std::string_view::npos ? text.size() : anfang);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  // The comma where ";" separates, the point beside it.
  return LiesZahl(text, komma ? ',' : '.', true);
}

// A field as a message quotes it: trimmed, on one line (control
// characters as "?"), at most 40 bytes, longer ones cut with "...".
std::string Zitat(std::string_view text) {
  const std::size_t a = text.find_first_not_of(' ');
  text.remove_prefix(a == std::string_view::npos ? text.size() : a);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  std::string aus(text.substr(0, 40));
  while (aus.size() < text.size() && !aus.empty() &&
         (static_cast<unsigned char>(text[aus.size()]) & 0xC0) == 0x80)
    aus.pop_back();
  for (char& c : aus)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  if (aus.size() < text.size()) aus += "...";
  return aus;
}

// The Regenspende in column `spalte` of the row `f`, named `name`: its
// value, or r = HN / D · 166.67 where `dauer` is not 0 (the column holds
// the depth). nullopt where the cell has none (an empty field, -99.9); a
// field that holds something else, or a Regenspende beyond the check of a
// typed r15, sets `falsch` with the reason naming the cell and the column,
// never passed over for the other column.
std::optional<long double> Regenspende(const std::vector<std::string>& f, int spalte,
                                       const std::string& name, bool komma, int dauer, int zelle,
                                       std::string& fehler, bool& falsch) {
  if (spalte < 0 || static_cast<std::size_t>(spalte) >= f.size()) return std::nullopt;
  const std::string& text = f[static_cast<std::size_t>(spalte)];
  if (text.find_first_not_of(" \r") == std::string::npos) return std::nullopt;
  const std::optional<long double> x = Zahl(text, komma);
  if (!x) {
    fehler = "Die Zelle " + std::to_string(zelle) + " hat in " + name + " keine Zahl: \"" +
             Zitat(text) + "\".";
    falsch = true;
    return std::nullopt;
  }
  if (*x <= -99.0L) return std::nullopt;
  const long double r = dauer == 0 ? *x : *x / dauer * 166.67L;
  if (!Passt48(r)) {
    fehler = "Die Zelle " + std::to_string(zelle) + " hat in " + name + " \"" + Zitat(text) +
             "\"; das ergibt ein r15 außerhalb des Zahlenbereichs.";
    falsch = true;
    return std::nullopt;
  }
  return r;
}

std::string Periode(int jahre) {
  std::string t = std::to_string(jahre);
  return std::string(3 - std::min<std::size_t>(3, t.size()), '0') + t;
}

}  // namespace

std::optional<KostraRegen> KostraLesen(std::string_view inhalt, std::string_view datei, int zelle,
                                       int dauer, int jahre, std::string& fehler) {
  // A table saved by Excel as "CSV UTF-8" begins with the byte order mark;
  // it belongs to no column name.
  if (inhalt.substr(0, 3) == "\xEF\xBB\xBF") inhalt.remove_prefix(3);
  const std::size_t zeilenende = inhalt.find('\n');
  const std::string_view kopfzeile = inhalt.substr(0, zeilenende);
  const bool semikolon = kopfzeile.find(';') != std::string_view::npos;
  const char trenner = semikolon ? ';' : ',';
  std::vector<Datensatz> saetze;
  std::vector<Tabellenfehler> probleme;
  if (!CsvZerlegen(inhalt, trenner, saetze, probleme, KostraFelderHoechstens) || saetze.empty()) {
    fehler = probleme.empty() ? "Die Tabelle ist leer." : Fehlerzeile(probleme.front());
    return std::nullopt;
  }
  const std::vector<std::string>& kopf = saetze.front().felder;
  const int index = Spalte(kopf, "INDEX_RC");
  if (index < 0) {
    fehler = "Keine KOSTRA-DWD-Tabelle: die Spalte INDEX_RC fehlt.";
    return std::nullopt;
  }
  KostraRegen regen;
  const std::string name(datei.substr(
      datei.find_last_of('/') == std::string_view::npos ? 0 : datei.find_last_of('/') + 1));
  for (const char* ausgabe : {"2020", "2010R"})
    if (Gross(name).find(std::string("KOSTRA-DWD-") + Gross(ausgabe)) != std::string::npos)
      regen.ausgabe = std::string("KOSTRA-DWD-") + ausgabe;
  if (regen.ausgabe.empty()) regen.ausgabe = "KOSTRA-DWD";

  // The duration: the column, else the file name's "_D00015".
  int tabellendauer = 0;
  int spalteDauer = -1;
  for (const char* d : {"D", "DAUER", "DURATION"})
    if (spalteDauer < 0) spalteDauer = Spalte(kopf, d);
  if (spalteDauer < 0) {
    const std::string g = Gross(name);
    const std::size_t p = g.find("_D");
    if (p != std::string::npos && p + 7 <= g.size() &&
        std::all_of(g.begin() + static_cast<long>(p) + 2, g.begin() + static_cast<long>(p) + 7,
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      tabellendauer = std::atoi(g.substr(p + 2, 5).c_str());
    if (tabellendauer == 0) {
      fehler =
          "Die Dauer der Tabelle ist nicht zu erkennen (keine Spalte D und kein _D00015 im "
          "Dateinamen).";
      return std::nullopt;
    }
  }

  const std::string t = Periode(jahre);
  const int rn = Spalte(kopf, "RN_" + t + "A"), hn = Spalte(kopf, "HN_" + t + "A");
  if (rn < 0 && hn < 0) {
    std::string da;
    for (int j : KostraJahre)
      if (Spalte(kopf, "RN_" + Periode(j) + "A") >= 0 ||
          Spalte(kopf, "HN_" + Periode(j) + "A") >= 0)
        da += (da.empty() ? "" : ", ") + std::to_string(j);
    fehler = "Die Tabelle hat keine Wiederkehrzeit T = " + std::to_string(jahre) + " a" +
             (da.empty() ? std::string(".") : " (nur " + da + " a).");
    return std::nullopt;
  }
  for (std::size_t s = 1; s < saetze.size(); ++s) {
    const std::vector<std::string>& f = saetze[s].felder;
    auto feld = [&](int i) -> std::optional<long double> {
      if (i < 0 || static_cast<std::size_t>(i) >= f.size()) return std::nullopt;
      return Zahl(f[static_cast<std::size_t>(i)], semikolon);
    };
    const std::optional<long double> rc = feld(index);
    if (!rc || *rc != zelle) continue;
    std::string dauerText = std::to_string(tabellendauer);
    if (spalteDauer >= 0) {
      // A duration far beyond any table's is no duration of ours either.
      const std::optional<long double> d = feld(spalteDauer);
      tabellendauer = d && *d >= 0 && *d <= 100000 ? static_cast<int>(*d) : -1;
      dauerText = static_cast<std::size_t>(spalteDauer) < f.size()
                      ? f[static_cast<std::size_t>(spalteDauer)]
                      : std::string("(leer)");
      if (tabellendauer >= 0 && *d != tabellendauer) tabellendauer = -1;
    }
    if (tabellendauer != dauer) {
      fehler = "Die Tabelle gilt für die Dauer D = " + dauerText + " min, nicht für " +
               std::to_string(dauer) + " min (die Datei ..._D" +
               std::string(5 - std::to_string(dauer).size(), '0') + std::to_string(dauer) +
               ".csv).";
      return std::nullopt;
    }
    regen.dauer = dauer;
    // RN where the cell has it, else the Regenspende of HN.
    bool falsch = false;
    auto wert = [&](int spalte, const std::string& name) {
      return Regenspende(f, spalte, name, semikolon, spalte == rn ? 0 : dauer, zelle, fehler,
                         falsch);
    };
    if (const std::optional<long double> r = wert(rn, "RN_" + t + "A")) {
      regen.regenspende = Float48(*r);
      return regen;
    }
    if (falsch) return std::nullopt;
    if (const std::optional<long double> r = wert(hn, "HN_" + t + "A")) {
      regen.regenspende = Float48(*r);
      regen.ausHoehe = true;
      return regen;
    }
    if (falsch) return std::nullopt;
    fehler = "Die Zelle " + std::to_string(zelle) + " hat für T = " + std::to_string(jahre) +
             " a keinen Wert (-99.9).";
    return std::nullopt;
  }
  fehler = "Die Zelle " + std::to_string(zelle) + " steht nicht in der Tabelle.";
  return std::nullopt;
}

}  // namespace kanalnetz::plan
