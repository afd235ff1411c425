// The rains a call names, for gebiet and for the scenarios of szenarien and
// bericht: the lists of values, and the one parser of --kostra, --zelle and
// --T.
#include <cctype>

#include "area/allgemein.h"
#include "commands/befehl.h"
#include "design/fliesszeit.h"
#include "files/dateisystem.h"
#include "project/zahlen.h"
#include "tables/csv.h"
#include "tables/entwurfstabelle.h"

namespace kanalnetz::plan {

// Splits at every comma and keeps empty parts: "1,,2" gives "1", "" and "2", and a text without a
// comma gives itself. The result therefore has at least one entry, and refusing empty ones is left
// to the callers.
std::vector<std::string> Werteliste(const std::string& text) {
  std::vector<std::string> w;
  for (std::size_t a = 0;;) {
    const std::size_t e = text.find(',', a);
    w.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
    if (e == std::string::npos) return w;
    // After a trailing comma this is text.size(), which find and substr both accept; the next
    // round then adds an empty last part and returns.
    a = e + 1;
  }
}

namespace {

// The return periods of --T: one, or with `mehrere` a list "1,2,5".
bool JahreLesen(Lauf& lauf, const std::string& text, bool mehrere, std::vector<int>& jahre,
                int& code) {
  // Without `mehrere` the text goes to LiesGanzzahl whole, commas included. On a bad value the
  // function stops with the exit code in `code`; the years before it are already in `jahre`, so
  // the caller must drop the list.
  for (const std::string& w : mehrere ? Werteliste(text) : std::vector<std::string>{text}) {
    std::optional<std::int32_t> t = LiesGanzzahl(w);
    if (!t || *t < 1) {
      code = lauf.Falsch("--T \"" + w + "\" ist keine Wiederkehrzeit in Jahren.");
      return false;
    }
    jahre.push_back(*t);
  }
  return true;
}

}  // namespace

// Reads one table of the fixed duration Regendauer, unlike the series functions below, which take
// tables of several durations. `k` is filled step by step, so after a nonzero return it may be
// half filled. For a `k` that starts empty, k.regen[i] is the rain of k.jahre[i].
int KostraAusDemAufruf(Lauf& lauf, const Aufruf& a, bool mehrere, Kostraaufruf& k) {
  k.datei = a.Wert(Option::Kostra).value_or("");
  const std::optional<std::string> zelle = a.Wert(Option::Zelle);
  std::optional<std::string> jahre = a.Wert(Option::Wiederkehrzeit);
  if (mehrere && (!zelle || !jahre))
    return lauf.Falsch("--kostra braucht --zelle INDEX_RC und --T 1,2,...");
  if (!zelle) return lauf.Falsch("--kostra braucht --zelle INDEX_RC.");
  std::optional<std::int32_t> rc = LiesGanzzahl(*zelle);
  if (!rc || *rc < 0) return lauf.Falsch("--zelle \"" + *zelle + "\" ist keine Zellennummer.");
  k.zelle = *rc;
  int code = 0;
  // The "1" can only apply to a single rain: with `mehrere` a missing --T has already been refused
  // above.
  if (!JahreLesen(lauf, jahre.value_or("1"), mehrere, k.jahre, code)) return code;
  std::string tabelle;
  // One byte more than the limit is asked for, so that a table of exactly the limit can be told
  // from a larger one without reading the rest of it.
  if (int nr = lauf.Lesen(k.datei, tabelle, TabelleHoechstens + 1))
    return lauf.NichtGelesen("Die Tabelle " + k.datei, nr);
  if (tabelle.size() > TabelleHoechstens)
    return lauf.Fehler("Die Tabelle " + k.datei + " ist größer als " +
                       std::to_string(TabelleHoechstens >> 20) +
                       " MiB; so groß ist keine KOSTRA-Tabelle einer Dauer.");
  for (int t : k.jahre) {
    std::string grund;
    std::optional<KostraRegen> regen = KostraLesen(tabelle, k.datei, k.zelle, Regendauer, t, grund);
    if (!regen) return lauf.Fehler(k.datei + ": " + grund);
    k.regen.push_back(std::move(*regen));
  }
  return 0;
}

namespace {

// Upper case, for the comparison of file names.
std::string Gross(std::string s) {
  // toupper is undefined for negative values, and the bytes of an umlaut in UTF-8 are negative
  // where char is signed; hence the step through unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The files of --kostra QUELLE: a directory's "*KOSTRA*.csv", else the
// names given between the commas.
int KostraDateien(Lauf& lauf, const std::string& quelle, std::vector<std::string>& dateien) {
  std::vector<std::string> namen;
  // A comma anywhere makes QUELLE a list, and the directory is not even tried. A source that
  // cannot be listed as a directory falls through as well and is taken as a single file name.
  if (quelle.find(',') == std::string::npos && DateienImVerzeichnis(quelle, namen) == 0) {
    for (const std::string& n : namen) {
      const std::string g = Gross(n);
      // Compared in upper case, but the name is added as the directory spells it, since file
      // systems may tell case apart. "kostra_d10.csv" has 14 characters, so its last four are
      // compared from position 10.
      if (g.find("KOSTRA") != std::string::npos && g.size() > 4 &&
          g.compare(g.size() - 4, 4, ".CSV") == 0)
        dateien.push_back(quelle + (quelle.back() == '/' ? "" : "/") + n);
    }
    if (dateien.empty())
      return lauf.Fehler("Im Verzeichnis " + quelle +
                         " liegt keine KOSTRA-Tabelle (*KOSTRA*.csv).");
    return 0;
  }
  dateien = Werteliste(quelle);
  for (const std::string& d : dateien)
    if (d.empty()) return lauf.Falsch("--kostra \"" + quelle + "\" nennt eine leere Datei.");
  return 0;
}

}  // namespace

namespace {

// The tables of --kostra QUELLE, each read through `lauf.Lesen` within the
// size limit of a table.
int KostraTabellenLesen(Lauf& lauf, const std::string& quelle,
                        std::vector<KostraTabelle>& tabellen) {
  // Stops at the first table that cannot be read or is too large; those before it are then already
  // in `tabellen`.
  std::vector<std::string> dateien;
  if (int c = KostraDateien(lauf, quelle, dateien)) return c;
  for (const std::string& datei : dateien) {
    KostraTabelle tabelle{datei, {}};
    if (int nr = lauf.Lesen(datei, tabelle.inhalt, TabelleHoechstens + 1))
      return lauf.NichtGelesen("Die Tabelle " + datei, nr);
    if (tabelle.inhalt.size() > TabelleHoechstens)
      return lauf.Fehler("Die Tabelle " + datei + " ist größer als " +
                         std::to_string(TabelleHoechstens >> 20) +
                         " MiB; so groß ist keine KOSTRA-Tabelle.");
    tabellen.push_back(std::move(tabelle));
  }
  return 0;
}

}  // namespace

// `reihe` is assigned only in the last step, so after a failure it holds what it held before.
int KostraReiheAusDemAufruf(Lauf& lauf, const Aufruf& a, KostraReihe& reihe) {
  const std::optional<std::string> quelle = a.Wert(Option::Kostra);
  const std::optional<std::string> zelle = a.Wert(Option::Zelle);
  const std::optional<std::string> jahre = a.Wert(Option::Wiederkehrzeit);
  if (!quelle || !zelle || !jahre)
    return lauf.Falsch("Der Regen braucht --kostra QUELLE, --zelle INDEX_RC und --T J.");
  std::optional<std::int32_t> rc = LiesGanzzahl(*zelle);
  if (!rc || *rc < 0) return lauf.Falsch("--zelle \"" + *zelle + "\" ist keine Zellennummer.");
  std::vector<int> t;
  int code = 0;
  // With `mehrere` false a success leaves exactly one year in `t`, which is what makes t.front()
  // below valid.
  if (!JahreLesen(lauf, *jahre, false, t, code)) return code;
  std::vector<KostraTabelle> tabellen;
  if (int c = KostraTabellenLesen(lauf, *quelle, tabellen)) return c;
  std::string grund;
  std::optional<KostraReihe> gelesen = KostraReiheLesen(tabellen, *rc, t.front(), grund);
  if (!gelesen) return lauf.Fehler(grund);
  reihe = std::move(*gelesen);
  return 0;
}

// Appends one series per return period, in the order given; a year named twice gives two series.
// If a later year fails, the earlier series stay in `reihen`, so the caller must heed the code.
int KostraReihenAusDemAufruf(Lauf& lauf, const Aufruf& a, int projektzelle,
                             std::vector<KostraReihe>& reihen) {
  const std::optional<std::string> quelle = a.Wert(Option::Kostra);
  const std::optional<std::string> zelle = a.Wert(Option::Zelle);
  const std::optional<std::string> jahre = a.Wert(Option::Wiederkehrzeit);
  if (!quelle || !jahre)
    return lauf.Falsch(
        "Die Szenarien des Fließzeitverfahrens brauchen --kostra QUELLE und --T 1,2,...; "
        "ohne --zelle gilt die Zelle des Projekts (" +
        Ganz(projektzelle) + ").");
  int rc = projektzelle;
  if (zelle) {
    std::optional<std::int32_t> gegeben = LiesGanzzahl(*zelle);
    if (!gegeben || *gegeben < 0)
      return lauf.Falsch("--zelle \"" + *zelle + "\" ist keine Zellennummer.");
    rc = *gegeben;
  }
  std::vector<int> t;
  int code = 0;
  if (!JahreLesen(lauf, *jahre, true, t, code)) return code;
  // The tables are read once; each return period is a column of them.
  std::vector<KostraTabelle> tabellen;
  if (int c = KostraTabellenLesen(lauf, *quelle, tabellen)) return c;
  for (int jahr : t) {
    std::string grund;
    std::optional<KostraReihe> gelesen = KostraReiheLesen(tabellen, rc, jahr, grund);
    if (!gelesen) return lauf.Fehler(grund);
    reihen.push_back(std::move(*gelesen));
  }
  return 0;
}

// Has three good outcomes. No --verfahren: `gegeben` false and `verfahren` empty. zeitbeiwert:
// `gegeben` true, `verfahren` still empty. fliesszeit: both set. Callers need `gegeben` to tell
// the first two apart; nachrechnen replaces the project's method only when it is true.
int VerfahrenAusDemAufruf(Lauf& lauf, const Aufruf& a, bool& gegeben,
                          std::optional<Fliesszeitverfahren>& verfahren) {
  const std::optional<std::string> name = a.Wert(Option::Verfahren);
  gegeben = name.has_value();
  verfahren.reset();
  const bool fliesszeit = name && *name == "fliesszeit";
  if (name && !fliesszeit && *name != "zeitbeiwert")
    return lauf.Falsch("--verfahren \"" + Sichtbar(*name) +
                       "\" ist kein Verfahren: zeitbeiwert oder fliesszeit.");
  // Rain options without fliesszeit are refused rather than dropped, so nobody takes a result for
  // one computed with that rain.
  if (!fliesszeit) {
    for (Option o : {Option::Kostra, Option::Zelle, Option::Wiederkehrzeit, Option::Anlaufzeit})
      if (a.Hat(o))
        return lauf.Falsch(std::string(Optionstext(o)) + " gilt nur mit --verfahren fliesszeit.");
    return 0;
  }
  Fliesszeitverfahren v;
  if (std::optional<std::string> text = a.Wert(Option::Anlaufzeit)) {
    std::string grund;
    std::optional<Float48> minuten = ZahlWieGetippt(*text, grund);
    if (!minuten) return lauf.Falsch("--anlaufzeit \"" + Sichtbar(*text) + "\" " + grund);
    if (*minuten < 0.0L)
      return lauf.Falsch("--anlaufzeit \"" + Sichtbar(*text) + "\" liegt unter 0 min.");
    v.anlaufzeit = *minuten;
  }
  if (int code = KostraReiheAusDemAufruf(lauf, a, v.regen)) return code;
  // Comes after the rain is read, because the check is given the whole method, start time and rain
  // together.
  if (std::string grund = entwurf::AnlaufzeitAusserhalb(v); !grund.empty())
    return lauf.Falsch(grund);
  // Set last: on an error `verfahren` stays empty, although `gegeben` may already be true.
  verfahren = std::move(v);
  return 0;
}

}  // namespace kanalnetz::plan
