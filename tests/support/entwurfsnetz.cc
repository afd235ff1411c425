#include "support/entwurfsnetz.h"

namespace kanalnetz::test {

std::string Skript(const Sitzung& s, const std::vector<Reihe>& reihen) {
  std::vector<std::string> a = {s.name};
  if (s.neu) a.push_back("J");
  // r15, ws, qhh; the kb question; then kb and the three classes.
  std::vector<std::string> gebiet = s.gebiet;
  gebiet.resize(13);
  a.insert(a.end(), gebiet.begin(), gebiet.begin() + 3);
  a.push_back(s.mitKb ? "N" : "J");
  a.insert(a.end(), gebiet.begin() + 3, gebiet.end());
  for (const Reihe& r : reihen) {
    a.push_back(std::to_string(r.nr));
    a.push_back(std::to_string(r.zu.size()));
    for (int z : r.zu) a.push_back(std::to_string(z));
    a.push_back(r.laenge);
    if (s.mitKb) a.push_back(r.kb);
    a.insert(a.end(), {r.fl2, r.fl3, r.fl4, r.ew, r.qsg});
    if (r.zu.empty()) a.insert(a.end(), {r.gel_o, r.rohr_o});
    a.insert(a.end(), {r.gel_u, r.js, r.dn, "N", "x"});
  }
  a.insert(a.end(), {"0", s.name, s.bericht ? "J" : "N"});
  std::string skript;
  for (const std::string& zeile : a) skript += zeile + "\n";
  return skript;
}

std::string Tabelle(const std::vector<Reihe>& reihen, bool mitKb, bool punkt) {
  const std::string t = punkt ? "," : ";";
  auto zahl = [&](std::string wert) {
    if (!punkt)
      for (char& c : wert)
        if (c == '.') c = ',';
    return wert;
  };
  std::string text = "Kanal" + t + "Zufluss1" + t + "Zufluss2" + t + "Zufluss3" + t + "Laenge [m]" +
                     t + (mitKb ? "kb [mm]" + t : "") + "Fl2 [ha]" + t + "Fl3 [ha]" + t +
                     "Fl4 [ha]" + t + "EW [-]" + t + "Qsg [l/s]" + t + "Gel_o [m ü. NN]" + t +
                     "Rohr_o [m ü. NN]" + t + "Gel_u [m ü. NN]" + t + "Js [‰]" + t + "DN [mm]\n";
  for (const Reihe& r : reihen) {
    text += std::to_string(r.nr);
    for (std::size_t j = 0; j < 3; ++j)
      text += t + (j < r.zu.size() ? std::to_string(r.zu[j]) : std::string());
    text += t + zahl(r.laenge);
    if (mitKb) text += t + zahl(r.kb);
    for (const std::string* w :
         {&r.fl2, &r.fl3, &r.fl4, &r.ew, &r.qsg, &r.gel_o, &r.rohr_o, &r.gel_u, &r.js, &r.dn})
      text += t + zahl(*w);
    text += "\n";
  }
  return text;
}

}  // namespace kanalnetz::test
