#include "exchange/kostra.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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

// ---- the series over the durations --------------------------------------

namespace kanalnetz::plan {

namespace {

// The edition a file name gives, "KOSTRA-DWD" where it names none.
std::string Ausgabe(std::string_view datei) {
  const std::size_t schraeg = datei.find_last_of('/');
  const std::string name = Gross(datei.substr(schraeg == std::string_view::npos ? 0 : schraeg + 1));
  for (const char* ausgabe : {"2020", "2010R"})
    if (name.find(std::string("KOSTRA-DWD-") + Gross(ausgabe)) != std::string::npos)
      return std::string("KOSTRA-DWD-") + ausgabe;
  return "KOSTRA-DWD";
}

// The "_D00015" of a file name in minutes, 0 where it has none.
int DauerImNamen(std::string_view datei) {
  const std::size_t schraeg = datei.find_last_of('/');
  const std::string g = Gross(datei.substr(schraeg == std::string_view::npos ? 0 : schraeg + 1));
  for (std::size_t p = g.find("_D"); p != std::string::npos; p = g.find("_D", p + 1))
    if (p + 7 <= g.size() &&
        std::all_of(g.begin() + static_cast<long>(p) + 2, g.begin() + static_cast<long>(p) + 7,
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return std::atoi(g.substr(p + 2, 5).c_str());
  return 0;
}

// The columns of one table that the series reads.
struct Spalten {
  bool semikolon = false;
  int index = -1, dauer = -1, hn = -1, rn = -1;
  int dauerImNamen = 0;
};

// The depth of the row `f` for the duration `d`: HN where the cell has it,
// else from RN (hN = r · 60 · D / 10 000). nullopt with the reason.
std::optional<long double> Tiefe(const std::vector<std::string>& f, const Spalten& s, int d,
                                 int zelle, const std::string& t, std::string& fehler) {
  auto feld = [&](int i) -> const std::string* {
    return i >= 0 && static_cast<std::size_t>(i) < f.size() ? &f[static_cast<std::size_t>(i)]
                                                            : nullptr;
  };
  for (auto [spalte, name] : {std::pair{s.hn, "HN_" + t + "A"}, std::pair{s.rn, "RN_" + t + "A"}}) {
    const std::string* text = feld(spalte);
    if (!text || text->find_first_not_of(" \r") == std::string::npos) continue;
    const std::optional<long double> x = Zahl(*text, s.semikolon);
    if (!x) {
      fehler = "Die Zelle " + std::to_string(zelle) + " hat für D = " + std::to_string(d) +
               " min in " + name + " keine Zahl: \"" + Zitat(*text) + "\".";
      return std::nullopt;
    }
    if (*x <= -99.0L) continue;
    if (*x <= 0 || !Passt48(*x)) {
      fehler = "Die Zelle " + std::to_string(zelle) + " hat für D = " + std::to_string(d) +
               " min in " + name + " \"" + Zitat(*text) + "\"; das ist keine Regenhöhe.";
      return std::nullopt;
    }
    return spalte == s.hn ? *x : *x * 60.0L * d / 10000.0L;
  }
  fehler = "Die Zelle " + std::to_string(zelle) + " hat für D = " + std::to_string(d) +
           " min und T = " + t.substr(t.find_first_not_of('0')) + " a keinen Wert (-99,9).";
  return std::nullopt;
}

// The durations and depths of the cell in one table, added to `stufen`.
bool TabelleLesen(const KostraTabelle& tabelle, int zelle, int jahre,
                  std::vector<KostraStufe>& stufen, std::string& fehler) {
  std::string_view inhalt = tabelle.inhalt;
  if (inhalt.substr(0, 3) == "\xEF\xBB\xBF") inhalt.remove_prefix(3);
  Spalten s;
  s.semikolon = inhalt.substr(0, inhalt.find('\n')).find(';') != std::string_view::npos;
  std::vector<Datensatz> saetze;
  std::vector<Tabellenfehler> probleme;
  if (!CsvZerlegen(inhalt, s.semikolon ? ';' : ',', saetze, probleme, KostraFelderHoechstens) ||
      saetze.empty()) {
    fehler = probleme.empty() ? "Die Tabelle ist leer." : Fehlerzeile(probleme.front());
    return false;
  }
  const std::vector<std::string>& kopf = saetze.front().felder;
  s.index = Spalte(kopf, "INDEX_RC");
  if (s.index < 0) {
    fehler = "Keine KOSTRA-DWD-Tabelle: die Spalte INDEX_RC fehlt.";
    return false;
  }
  for (const char* d : {"D", "DAUER", "DURATION"})
    if (s.dauer < 0) s.dauer = Spalte(kopf, d);
  s.dauerImNamen = DauerImNamen(tabelle.datei);
  if (s.dauer < 0 && s.dauerImNamen == 0) {
    fehler =
        "Die Dauer der Tabelle ist nicht zu erkennen (keine Spalte D und kein _D00015 im "
        "Dateinamen).";
    return false;
  }
  const std::string t = Periode(jahre);
  s.hn = Spalte(kopf, "HN_" + t + "A");
  s.rn = Spalte(kopf, "RN_" + t + "A");
  if (s.hn < 0 && s.rn < 0) {
    fehler = "Die Tabelle hat keine Wiederkehrzeit T = " + std::to_string(jahre) + " a.";
    return false;
  }
  bool gefunden = false;
  for (std::size_t n = 1; n < saetze.size(); ++n) {
    const std::vector<std::string>& f = saetze[n].felder;
    const auto zahl = [&](int i) -> std::optional<long double> {
      if (i < 0 || static_cast<std::size_t>(i) >= f.size()) return std::nullopt;
      return Zahl(f[static_cast<std::size_t>(i)], s.semikolon);
    };
    const std::optional<long double> rc = zahl(s.index);
    if (!rc || *rc != zelle) continue;
    gefunden = true;
    int d = s.dauerImNamen;
    if (s.dauer >= 0) {
      const std::optional<long double> x = zahl(s.dauer);
      if (!x || *x < 1 || *x > 100000 || *x != static_cast<int>(*x)) {
        fehler = "Die Zelle " + std::to_string(zelle) + " hat eine Zeile ohne Dauer D in Minuten.";
        return false;
      }
      d = static_cast<int>(*x);
    }
    const std::optional<long double> h = Tiefe(f, s, d, zelle, t, fehler);
    if (!h) return false;
    const Float48 hoehe(*h);
    stufen.push_back({d, hoehe, Float48(static_cast<long double>(hoehe) * 10000.0L / (60.0L * d))});
  }
  if (!gefunden) fehler = "Die Zelle " + std::to_string(zelle) + " steht nicht in der Tabelle.";
  return gefunden;
}

}  // namespace

std::optional<KostraReihe> KostraReiheLesen(const std::vector<KostraTabelle>& tabellen, int zelle,
                                            int jahre, std::string& fehler) {
  KostraReihe reihe;
  reihe.zelle = zelle;
  reihe.jahre = jahre;
  std::vector<std::string> herkunft;  // the file of each step
  for (const KostraTabelle& tabelle : tabellen) {
    if (!TabelleLesen(tabelle, zelle, jahre, reihe.stufen, fehler)) {
      fehler = tabelle.datei + ": " + fehler;
      return std::nullopt;
    }
    herkunft.resize(reihe.stufen.size(), tabelle.datei);
    const std::string ausgabe = Ausgabe(tabelle.datei);
    if (&tabelle != &tabellen.front() && ausgabe != reihe.ausgabe) {
      fehler = tabelle.datei + ": die Tabelle ist aus " + ausgabe + ", " + tabellen.front().datei +
               " aus " + reihe.ausgabe + "; eine Reihe nimmt die Dauern einer Ausgabe.";
      return std::nullopt;
    }
    reihe.ausgabe = ausgabe;
  }
  // By rising duration; a duration twice with one depth counts once.
  std::vector<std::size_t> folge(reihe.stufen.size());
  for (std::size_t i = 0; i < folge.size(); ++i) folge[i] = i;
  std::stable_sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) {
    return reihe.stufen[a].dauer < reihe.stufen[b].dauer;
  });
  std::vector<KostraStufe> stufen;
  std::string vorige;
  for (std::size_t i : folge) {
    const KostraStufe& s = reihe.stufen[i];
    if (!stufen.empty() && stufen.back().dauer == s.dauer) {
      if (static_cast<long double>(stufen.back().hoehe) == static_cast<long double>(s.hoehe))
        continue;
      fehler = herkunft[i] + ": die Dauer D = " + std::to_string(s.dauer) + " min steht schon in " +
               vorige + " mit einer anderen Regenhöhe.";
      return std::nullopt;
    }
    if (!stufen.empty() &&
        static_cast<long double>(s.hoehe) < static_cast<long double>(stufen.back().hoehe)) {
      fehler = herkunft[i] + ": die Regenhöhe für D = " + std::to_string(s.dauer) +
               " min ist kleiner als die für " + std::to_string(stufen.back().dauer) +
               " min; mit der Dauer wächst die Regenhöhe.";
      return std::nullopt;
    }
    stufen.push_back(s);
    vorige = herkunft[i];
  }
  if (stufen.size() < 2) {
    fehler = (tabellen.empty() ? std::string("KOSTRA") : tabellen.front().datei) +
             ": die Reihe braucht mindestens zwei Dauern, " +
             (stufen.empty() ? std::string("es ist keine")
                             : "es ist nur D = " + std::to_string(stufen[0].dauer) + " min") +
             " gegeben.";
    return std::nullopt;
  }
  reihe.stufen = std::move(stufen);
  return reihe;
}

std::optional<long double> KostraHoehe(const KostraReihe& reihe, long double dauer) {
  const std::vector<KostraStufe>& s = reihe.stufen;
  if (s.empty() || dauer < s.front().dauer || dauer > s.back().dauer) return std::nullopt;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (dauer == s[i].dauer) return static_cast<long double>(s[i].hoehe);
    if (dauer >= s[i + 1].dauer) continue;
    // Linear in ln D and ln hN between the two durations around it.
    const long double d1 = std::log(static_cast<long double>(s[i].dauer));
    const long double d2 = std::log(static_cast<long double>(s[i + 1].dauer));
    const long double h1 = std::log(static_cast<long double>(s[i].hoehe));
    const long double h2 = std::log(static_cast<long double>(s[i + 1].hoehe));
    return std::exp(h1 + (std::log(dauer) - d1) / (d2 - d1) * (h2 - h1));
  }
  return static_cast<long double>(s.back().hoehe);
}

std::optional<long double> KostraSpende(const KostraReihe& reihe, long double dauer) {
  const std::optional<long double> h = KostraHoehe(reihe, dauer);
  if (!h) return std::nullopt;
  return *h * 10000.0L / (60.0L * dauer);
}

}  // namespace kanalnetz::plan
