// The rains a call names, for gebiet and for the scenarios of szenarien and
// bericht: the lists of values, and the one parser of --kostra, --zelle and
// --T.
#include "area/allgemein.h"
#include "commands/befehl.h"
#include "files/dateisystem.h"
#include "project/zahlen.h"
#include "tables/csv.h"

namespace kanalnetz::plan {

std::vector<std::string> Werteliste(const std::string& text) {
  std::vector<std::string> w;
  for (std::size_t a = 0;;) {
    const std::size_t e = text.find(',', a);
    w.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
    if (e == std::string::npos) return w;
    a = e + 1;
  }
}

namespace {

// The return periods of --T: one, or with `mehrere` a list "1,2,5".
bool JahreLesen(Lauf& lauf, const std::string& text, bool mehrere, std::vector<int>& jahre,
                int& code) {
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
  if (!JahreLesen(lauf, jahre.value_or("1"), mehrere, k.jahre, code)) return code;
  std::string tabelle;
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

}  // namespace kanalnetz::plan
