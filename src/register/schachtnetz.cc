#include "register/schachtnetz.h"

#include <algorithm>
#include <map>
#include <set>

#include "files/arbeitsdateien.h"
#include "network/netz.h"

namespace kanalnetz::plan {

std::string GebildeterSchacht(int kanal) {
  return "S" + std::to_string(kanal);
}

std::string GebildeterAuslass(int kanal) {
  return "A" + std::to_string(kanal);
}

std::string GebildeteHaltung(int kanal) {
  return std::to_string(kanal);
}

Schachtnetz SchachtnetzBilden(const Register& r, const Projekt& p) {
  Schachtnetz netz;
  const Erfassung erfassung(p);
  std::vector<int> kanaele;
  for (int i = 1; i <= Kanalzahl(p); ++i)
    if (erfassung.Erfasst(i)) kanaele.push_back(i);
  for (int i : kanaele) {
    const Haltungsangaben* h = r.Kanal(i);
    if (!h || h->schachtOben.empty() || h->schachtUnten.empty()) netz.ohneNamen.push_back(i);
  }
  netz.gebildet = !netz.ohneNamen.empty();

  // The reach each one flows into, for the formed lower manhole.
  std::map<int, int> abnehmer;
  for (int i : kanaele)
    for (int z : erfassung.GueltigeZufluesse(i)) abnehmer.emplace(z, i);

  std::map<std::string, std::size_t> schachtNr;
  auto schacht = [&](const std::string& name) -> Netzschacht& {
    auto [it, neu] = schachtNr.emplace(name, netz.schaechte.size());
    if (neu) {
      Netzschacht s;
      s.name = name;
      if (const Schacht* gegeben = r.SchachtNamens(name);
          gegeben && gegeben->rechtswert && gegeben->hochwert && !netz.gebildet) {
        s.rechtswert = gegeben->rechtswert;
        s.hochwert = gegeben->hochwert;
      }
      netz.schaechte.push_back(std::move(s));
    }
    return netz.schaechte[it->second];
  };
  std::set<std::string> mitAbgang, mitSohle;  // a reach leaves it; it has an invert
  for (int i : kanaele) {
    const Kanal& k = p.Kanaele(i);
    const Haltungsangaben* h = r.Kanal(i);
    Netzhaltung n;
    n.kanal = i;
    n.haltung = h && !h->haltung.empty() ? h->haltung : GebildeteHaltung(i);
    n.material = h ? h->material : std::string();
    if (netz.gebildet) {
      n.oben = GebildeterSchacht(i);
      auto a = abnehmer.find(i);
      n.unten = a == abnehmer.end() ? GebildeterAuslass(i) : GebildeterSchacht(a->second);
    } else {
      n.oben = h->schachtOben;
      n.unten = h->schachtUnten;
    }
    n.sohleOben = Sohlhoehe(k.Rohr_o, k.DN);
    n.sohleUnten = Sohlhoehe(k.Rohr_u, k.DN);

    // The lowest invert over every reach at the manhole; the ground level
    // from a reach leaving it, else from one arriving.
    auto sohle = [&](Netzschacht& s, long double z) {
      s.tiefsteSohle = mitSohle.insert(s.name).second ? z : std::min(s.tiefsteSohle, z);
    };
    Netzschacht& oben = schacht(n.oben);
    sohle(oben, n.sohleOben);
    oben.gelaende = k.Gel_o.wert();
    oben.auslass = false;
    mitAbgang.insert(n.oben);
    Netzschacht& unten = schacht(n.unten);
    sohle(unten, n.sohleUnten);
    if (!mitAbgang.count(n.unten)) {
      unten.gelaende = k.Gel_u.wert();
      unten.auslass = abnehmer.find(i) == abnehmer.end();
    }
    netz.haltungen.push_back(std::move(n));
  }
  return netz;
}

std::string GebildeteNamen(const Schachtnetz& netz) {
  std::string zeile = "Schachtnamen aus den Kanalnummern gebildet (" + GebildeterSchacht(7) +
                      " oberer Schacht von Kanal 7, " + GebildeterAuslass(7) +
                      " Auslass von Kanal 7): ";
  if (netz.ohneNamen.size() == netz.haltungen.size())
    return zeile + "das Projekt nennt keine Schächte.";
  zeile += netz.ohneNamen.size() == 1 ? "ohne beide Schächte ist Kanal "
                                      : "ohne beide Schächte sind Kanäle ";
  BereicheAnhaengen(zeile, netz.ohneNamen);
  return zeile + ".";
}

bool SchachtnetzFuerDieAusgabe(const Register& r, const Projekt& p, std::string_view ohne,
                               Schachtnetz& netz, std::vector<std::string>& fehler,
                               std::vector<std::string>& hinweise) {
  netz = SchachtnetzBilden(r, p);
  if (netz.haltungen.empty()) {
    fehler.push_back("Das Projekt hat keinen erfassten Kanal; " + std::string(ohne) + ".");
    return false;
  }
  if (netz.gebildet) hinweise.push_back(GebildeteNamen(netz));
  return true;
}

}  // namespace kanalnetz::plan
