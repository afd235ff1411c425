#include "support/entwurfsnetz.h"

#include "project/dialogprojekt.h"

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

namespace {

constexpr Haltungszeile Zwoelf[] = {
    {"H12", "S06", "S07", "45", "0,4", "", "96,10", "B"},
    {"H11", "S40", "S06", "60", "0,8", "99,20", "96,60", "STZ"},
    {"H10", "S05", "S06", "50", "0,5", "", "96,60", "B"},
    {"H9", "S31", "S05", "81,39", "0,3", "", "97,10", "PVCU"},
    {"H8", "S30", "S31", "56,57", "0,6", "99,80", "97,60", "PVCU"},
    {"H7", "S04", "S05", "50", "0,4", "", "97,10", "STZ"},
    {"H6", "S20", "S04", "50,99", "0,5", "99,90", "97,70", "STZ"},
    {"H5", "S03", "S04", "45", "0,3", "", "97,70", "STZ"},
    {"H4", "S11", "S03", "67,08", "0,4", "", "98,20", "STZ"},
    {"H3", "S10", "S11", "50", "0,5", "100,10", "98,70", "STZ"},
    {"H2", "S02", "S03", "50", "0,6", "", "98,20", "STZ"},
    {"H1", "S01", "S02", "60", "0,7", "100,60", "98,80", "STZ"},
};

}  // namespace

std::span<const Haltungszeile> Schachtnetz() {
  return Zwoelf;
}

std::string SchachtnetzNurNamen() {
  std::string t = "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u;Material\n";
  for (const Haltungszeile& h : Zwoelf)
    t += std::string(h.name) + ";" + h.oben + ";" + h.unten + ";" + h.laenge + ";" + h.fl2 +
         ";0;0;" + h.gel_o + ";" + h.gel_u + ";" + h.material + "\n";
  return t;
}

// The covers are the ground levels the reaches give at their manholes (the
// check finds a cover more than 0.05 m from them).
const char* const SchachtnetzSchaechte =
    "Schacht;Rechtswert;Hochwert;Deckel\n"
    "S01;32500000,00;5600300,00;100,60\nS02;32500060,00;5600300,00;98,80\n"
    "S10;32500050,00;5600400,00;100,10\nS11;32500080,00;5600360,00;98,70\n"
    "S03;32500110,00;5600300,00;98,20\nS20;32500145,00;5600250,00;99,90\n"
    "S04;32500155,00;5600300,00;97,70\nS30;32500150,00;5600420,00;99,80\n"
    "S31;32500190,00;5600380,00;97,60\nS05;32500205,00;5600300,00;97,10\n"
    "S40;32500255,00;5600360,00;99,20\nS06;32500255,00;5600300,00;96,60\n"
    "S07;32500300,00;5600300,00;96,10\n";

}  // namespace kanalnetz::test
