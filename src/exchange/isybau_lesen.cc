#include "exchange/isybau_lesen.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "design/bemessung.h"
#include "exchange/isybau.h"
#include "files/felder.h"
#include "network/netz.h"
#include "project/float48.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "register/projektdatei.h"
#include "tables/csv.h"
#include "tables/entwurfstabelle.h"
#include "tables/tabelle.h"

namespace kanalnetz::plan {

namespace {

// ---- the document as a tree of ISYBAU elements -------------------------

bool Ist(const xmlNode* n, const char* name) {
  return n && n->type == XML_ELEMENT_NODE && n->ns &&
         xmlStrcmp(n->ns->href, reinterpret_cast<const xmlChar*>(IsybauNamensraum)) == 0 &&
         xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::vector<const xmlNode*> Kinder(const xmlNode* n, const char* name) {
  std::vector<const xmlNode*> k;
  if (!n) return k;
  for (const xmlNode* c = n->children; c; c = c->next)
    if (Ist(c, name)) k.push_back(c);
  return k;
}

const xmlNode* Kind(const xmlNode* n, const char* name) {
  if (!n) return nullptr;
  for (const xmlNode* c = n->children; c; c = c->next)
    if (Ist(c, name)) return c;
  return nullptr;
}

// The path of children, the first of each name.
const xmlNode* Pfad(const xmlNode* n, std::initializer_list<const char*> namen) {
  for (const char* name : namen) n = Kind(n, name);
  return n;
}

// The text of an element, blanks around it taken off.
std::optional<std::string> Text(const xmlNode* n) {
  if (!n) return std::nullopt;
  std::string t;
  for (const xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
      t += reinterpret_cast<const char*>(c->content);
  const std::size_t a = t.find_first_not_of(" \t\r\n"), e = t.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? std::string() : t.substr(a, e - a + 1);
}

std::string TextOder(const xmlNode* n, const char* name) {
  return Text(Kind(n, name)).value_or("");
}

// A decimal of the schema (the point, no exponent), read as the prompts
// read a number, so that it stands in a table as the value it is.
std::optional<long double> Zahl(const xmlNode* n) {
  std::optional<std::string> t = Text(n);
  if (!t || t->empty()) return std::nullopt;
  std::optional<long double> x = LiesReal(*t);
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

struct Dokument {
  xmlDoc* doc = nullptr;
  ~Dokument() {
    if (doc) xmlFreeDoc(doc);
  }
};

// ---- the network as the file gives it ---------------------------------

struct Knoten {
  std::string name;
  int typ = 0;
  std::optional<long double> gelaende, rechtswert, hochwert;
  // A manhole's depth from its cover, and its sole (the point SMP).
  std::optional<long double> schachttiefe, sohle;
};

struct Haltung {
  std::string name, oben, unten, material;
  std::optional<long double> sohleOben, sohleUnten, laenge, kb;
  long long dn = 0;
  std::array<long double, 5> flaeche{};  // by runoff class 2..4, ha
  bool mitFlaeche = false;
};

Knoten KnotenLesen(const xmlNode* anlage, const std::string& name) {
  Knoten k;
  k.name = name;
  k.typ = std::atoi(TextOder(Kind(anlage, "Knoten"), "KnotenTyp").c_str());
  // The cover of a manhole or a connection point, the SBD point of a structure.
  const char* boden = k.typ == 2 ? "SBD" : "DMP";
  if (k.typ == 0) k.schachttiefe = Zahl(Pfad(anlage, {"Knoten", "Schacht", "Schachttiefe"}));
  for (const xmlNode* p :
       Kinder(Pfad(anlage, {"Geometrie", "Geometriedaten", "Knoten"}), "Punkt")) {
    const std::string attribut = TextOder(p, "PunktattributAbwasser");
    const auto e = Zahl(Kind(p, "Rechtswert")), n = Zahl(Kind(p, "Hochwert"));
    if (attribut == "SMP") k.sohle = Zahl(Kind(p, "Punkthoehe"));
    if (attribut == boden) {
      k.gelaende = Zahl(Kind(p, "Punkthoehe"));
      if (e && n) {
        k.rechtswert = e;
        k.hochwert = n;
      }
    } else if (e && n && !k.rechtswert) {
      k.rechtswert = e;
      k.hochwert = n;
    }
  }
  return k;
}

// A level as the table writes it: to the centimetre where that is exact,
// else to the millimetre the format holds.
std::string Hoehe(long double x) {
  const long double cm = x * 100;
  return Zahltext(x, std::fabs(cm - std::round(cm)) < 1e-9L ? 2 : 3, ',');
}

// A slope in per mille and the decimals it is written with.
struct Promille {
  long double wert;
  int stellen;
};

// The slope in per mille with two decimals that gives the file's lower
// invert again from its upper one over the length (to the millimetre the
// file writes), the nearest to the fall over the length; where none does,
// the fall with the fewest decimals (up to six) that gives the lower invert
// within half a millimetre, so that the design writes it back to the
// millimetre.
Promille Gefaelle(long double oben, long double unten, long double laenge) {
  const long double roh = (oben - unten) / laenge * Tausend;
  const long double mitte = std::round(roh * 100) / 100;
  for (int schritt = 0; schritt <= 5; ++schritt)
    for (int seite : {1, -1}) {
      const long double s = mitte + seite * schritt / 100.0L;
      if (std::round((oben - s / Tausend * laenge) * 1000) == std::round(unten * 1000))
        return {s, 2};
      if (schritt == 0) break;
    }
  for (int stellen = 3; stellen <= 6; ++stellen) {
    const long double zehner = std::pow(10.0L, stellen);
    const long double s = std::round(roh * zehner) / zehner;
    if (std::fabs(oben - s / Tausend * laenge - unten) <= 0.0005L) return {s, stellen};
  }
  return {std::round(roh * 1e6L) / 1e6L, 6};
}

// The least slope the method computes and the table takes, per mille.
constexpr long double KleinstesGefaelle = 0.05L;

// A reach whose lower invert lies above its upper one, to the millimetre
// the file writes.
bool Steigend(const Haltung& h) {
  return h.sohleOben && h.sohleUnten &&
         std::round(*h.sohleUnten * 1000) > std::round(*h.sohleOben * 1000);
}

// A level reach: one that does not rise and whose inverts give no slope of
// 0.05 per mille (the equal inverts of a level reach among them). The
// table takes it at that least slope.
bool Waagerecht(const Haltung& h) {
  return h.sohleOben && h.sohleUnten && h.laenge && *h.laenge > 0 && !Steigend(h) &&
         Gefaelle(*h.sohleOben, *h.sohleUnten, *h.laenge).wert < KleinstesGefaelle - 1e-9L;
}

// A level in metres with the millimetres the format writes, with the point
// of kanalplan's console lines.
std::string Punkthoehe(long double x) {
  std::string t;
  ZahlAnhaengen(t, x, 0, 3, Konsolenform.dezimalzeichen);
  return t;
}

// ---- the phases of the reader ------------------------------------------

// What the Stammdaten and Hydraulikdaten give: the nodes by name, the
// reaches of the system asked for in file order, and what was left out.
// An area attached to a reach read whose runoff class cannot be derived.
struct Restflaeche {
  std::string bezeichnung, gebiet, haltung;
  long double groesse = 0;
};

struct Bestand {
  std::map<std::string, Knoten> knoten;
  std::vector<Haltung> haltungen;
  std::map<std::string, std::size_t> haltungNr;
  int leitungen = 0, rinnen = 0, andereArt = 0;
  std::map<std::string, int> arten;  // the reaches (KantenTyp 0) of every system by its code
  std::vector<Restflaeche> restflaechen;
};

// The document parsed and its root checked: an ISYBAU 2013 (or 2006) file
// and nothing that is fetched or expanded. Null with the reason in `fehler`.
const xmlNode* Wurzel(std::string_view xml, Dokument& d, std::vector<std::string>& fehler) {
  if (xml.size() > IsybauHoechstens) {
    fehler.push_back("Die Datei ist größer als 256 MiB.");
    return nullptr;
  }
  // No network, no DTD loaded, no entity replaced: a file names nothing
  // that is fetched or expanded.
  d.doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!d.doc) {
    const xmlError* f = xmlGetLastError();
    fehler.push_back(std::string("Die Datei ist kein wohlgeformtes XML") +
                     (f ? " (Zeile " + std::to_string(f->line) + ")" : std::string()) + ".");
    return nullptr;
  }
  if (d.doc->intSubset) {
    fehler.push_back(
        "Die Datei hat eine Dokumenttypdeklaration (DTD); ISYBAU-Dateien haben "
        "keine, sie wird nicht gelesen.");
    return nullptr;
  }
  const xmlNode* wurzel = xmlDocGetRootElement(d.doc);
  if (!Ist(wurzel, "Identifikation")) {
    fehler.push_back(std::string("Keine ISYBAU-Datei im Format 2013: das Wurzelelement ist "
                                 "nicht Identifikation im Namensraum ") +
                     IsybauNamensraum + ".");
    return nullptr;
  }
  const std::string version = TextOder(wurzel, "Version");
  if (std::atoi(version.c_str()) >= 2017) {
    fehler.push_back("ISYBAU " + version +
                     " wird noch nicht gelesen: Namensraum und Aufbau ab 2017 weichen von "
                     "2013 ab; nur das Format 2013 (und 2006) wird gelesen.");
    return nullptr;
  }
  return wurzel;
}

// One edge of KantenTyp 0 read as a reach; false with the reason when its
// profile is no circle the method computes.
bool HaltungLesen(const xmlNode* kante, const std::string& name, Haltung& h,
                  std::vector<std::string>& fehler) {
  h.name = name;
  h.oben = TextOder(kante, "KnotenZulauf");
  h.unten = TextOder(kante, "KnotenAblauf");
  h.material = TextOder(kante, "Material");
  // A name goes on into the tables and from them into every file kanalplan
  // writes: one with a control character (a line break) is refused. The
  // nodes are the reaches' KnotenZulauf and KnotenAblauf.
  if (MitSteuerzeichen(name)) {
    fehler.push_back("Haltung \"" + Sichtbar(name) +
                     "\": die Objektbezeichnung enthält ein Steuerzeichen.");
    return false;
  }
  bool steuerzeichen = false;
  for (auto [text, was] : {std::pair{&h.oben, "KnotenZulauf"}, std::pair{&h.unten, "KnotenAblauf"},
                           std::pair{&h.material, "Material"}})
    if (MitSteuerzeichen(*text)) {
      fehler.push_back("Haltung " + name + ": " + was + " \"" + Sichtbar(*text) +
                       "\" enthält ein Steuerzeichen.");
      steuerzeichen = true;
    }
  if (steuerzeichen) return false;
  h.sohleOben = Zahl(Kind(kante, "SohlhoeheZulauf"));
  h.sohleUnten = Zahl(Kind(kante, "SohlhoeheAblauf"));
  h.laenge = Zahl(Kind(kante, "Laenge"));
  const xmlNode* profil = Kind(kante, "Profil");
  const std::string profilart = TextOder(profil, "Profilart");
  if (!profil || (profilart != "0" && profilart != "4") ||
      TextOder(profil, "SonderprofilVorhanden") == "true") {
    fehler.push_back("Haltung " + name + ": das Profil ist kein Kreis (Profilart " +
                     (profilart.empty() ? std::string("nicht angegeben") : profilart) +
                     "); das Verfahren rechnet nur Kreisprofile.");
    return false;
  }
  h.dn = std::atoll(TextOder(profil, "Profilbreite").c_str());
  if (h.dn <= 0) {
    fehler.push_back("Haltung " + name + ": das Kreisprofil hat keine Breite (DN).");
    return false;
  }
  return true;
}

// Nodes and reaches of every Stammdatenkollektiv.
void StammdatenLesen(const xmlNode* kollektive, std::string_view art, Bestand& b,
                     std::vector<std::string>& fehler) {
  for (const xmlNode* stamm : Kinder(kollektive, "Stammdatenkollektiv")) {
    for (const xmlNode* a : Kinder(stamm, "AbwassertechnischeAnlage")) {
      const std::string name = TextOder(a, "Objektbezeichnung");
      const std::string objektart = TextOder(a, "Objektart");
      if (objektart == "2") {
        b.knoten[name] = KnotenLesen(a, name);
        continue;
      }
      const xmlNode* kante = Kind(a, "Kante");
      if (objektart != "1" || !kante) continue;
      const std::string kantentyp = TextOder(kante, "KantenTyp");
      if (kantentyp == "1") {
        ++b.leitungen;
        continue;
      }
      if (kantentyp != "0") {
        ++b.rinnen;
        continue;
      }
      ++b.arten[TextOder(a, "Entwaesserungsart")];
      if (TextOder(a, "Entwaesserungsart") != art) {
        ++b.andereArt;
        continue;
      }
      Haltung h;
      if (!HaltungLesen(kante, name, h, fehler)) continue;
      if (b.haltungNr.count(name)) {
        fehler.push_back("Haltung " + name + " steht zweimal in der Datei.");
        continue;
      }
      b.haltungNr[name] = b.haltungen.size();
      b.haltungen.push_back(std::move(h));
    }
  }
}

// The runoff class a region's text names: "II", "III", "IV" (also "2",
// "3", "4"), alone or after "Abflussklasse", "Bebauungsklasse" or
// "Klasse", as kanalplan's export names its regions; 0 for any other.
int Klasse(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* vor : {"ABFLUSSKLASSE ", "BEBAUUNGSKLASSE ", "KLASSE "})
    if (text.rfind(vor, 0) == 0) text.erase(0, std::string_view(vor).size());
  if (text == "II" || text == "2") return 2;
  if (text == "III" || text == "3") return 3;
  if (text == "IV" || text == "4") return 4;
  return 0;
}

// The class of an area by its Gebietskennung: the class it names, else the
// class the name of the region of that Kennung names (Gebiete), else 0.
int Flaechenklasse(const std::string& gebiet, const std::map<std::string, int>& gebiete) {
  if (int k = Klasse(gebiet)) return k;
  auto it = gebiete.find(gebiet);
  return it == gebiete.end() ? 0 : it->second;
}

// The roughness and the areas of the Hydraulikdaten, by reach.
void HydraulikdatenLesen(const xmlNode* kollektive, Bestand& b) {
  for (const xmlNode* hyd : Kinder(kollektive, "Hydraulikdatenkollektiv")) {
    for (const xmlNode* o :
         Kinder(Pfad(hyd, {"Rechennetz", "HydraulikObjekte"}), "HydraulikObjekt")) {
      auto it = b.haltungNr.find(TextOder(o, "Objektbezeichnung"));
      const xmlNode* h = Kind(o, "Haltung");
      if (it == b.haltungNr.end() || TextOder(o, "HydObjektTyp") != "1" || !h) continue;
      if (TextOder(h, "Rauigkeitsansatz") == "1")
        b.haltungen[it->second].kb = Zahl(Kind(h, "RauigkeitsbeiwertKb"));
    }
    std::map<std::string, int> gebiete;  // the regions whose name names a class
    for (const xmlNode* g : Kinder(Kind(hyd, "Gebiete"), "Gebiet"))
      if (int k = Klasse(TextOder(g, "Gebietsname"))) gebiete[TextOder(g, "Gebietskennung")] = k;
    for (const xmlNode* f : Kinder(Kind(hyd, "Flaechen"), "Flaeche")) {
      const xmlNode* bezug = Kind(f, "HydraulikObjekt");
      auto it = b.haltungNr.find(TextOder(bezug, "Objektbezeichnung"));
      const std::string gebiet = TextOder(f, "Gebietskennung");
      const int klasse = Flaechenklasse(gebiet, gebiete);
      const auto groesse = Zahl(Kind(f, "Flaechengroesse"));
      if (it == b.haltungNr.end() || TextOder(bezug, "HydObjektTyp") != "1" || !groesse) continue;
      if (!klasse) {
        b.restflaechen.push_back(
            {TextOder(f, "Flaechenbezeichnung"), gebiet, b.haltungen[it->second].name, *groesse});
        continue;
      }
      b.haltungen[it->second].flaeche[static_cast<std::size_t>(klasse)] += *groesse;
      b.haltungen[it->second].mitFlaeche = true;
    }
  }
}

std::string Namensliste(const std::vector<std::size_t>& nummern, const Bestand& b) {
  std::string s;
  for (std::size_t i : nummern) s += (s.empty() ? "" : ", ") + b.haltungen[i].name;
  return s;
}

// The network the design can take, by the manhole rules of the design
// table: at most 200 reaches, every node in the file, at most three reaches
// arriving at a manhole, one leaving it, no loop (a reach within one manhole
// flows back into itself). The inflows of every reach by its place, or the
// reasons in `fehler`.
Schachtzufluesse NetzBilden(const Bestand& b, std::vector<std::string>& fehler) {
  if (b.haltungen.size() > static_cast<std::size_t>(MaxKanaele))
    fehler.push_back("Die Datei hat " + std::to_string(b.haltungen.size()) + " Haltungen; " +
                     "das Verfahren rechnet höchstens " + std::to_string(MaxKanaele) + ".");
  std::vector<Haltungsenden> enden;
  enden.reserve(b.haltungen.size());
  for (const Haltung& h : b.haltungen) {
    for (const std::string* n : {&h.oben, &h.unten})
      if (!b.knoten.count(*n))
        fehler.push_back("Haltung " + h.name + ": der Knoten " + *n + " steht nicht in der Datei.");
    enden.push_back({h.oben, h.unten});
  }
  Schachtzufluesse netz = ZufluesseAusSchaechten(enden);
  for (const Schachtfehler& f : netz.fehler)
    if (f.art == Schachtfehlerart::MehrAlsDreiAnkommend)
      fehler.push_back("Schacht " + f.schacht + ": " + std::to_string(f.haltungen.size()) +
                       " ankommende Haltungen (" + Namensliste(f.haltungen, b) +
                       "), das Verfahren kennt höchstens drei Zuflüsse.");
  for (const Schachtfehler& f : netz.fehler)
    if (f.art == Schachtfehlerart::ZweiAbgehend)
      fehler.push_back("Schacht " + f.schacht + ": " + std::to_string(f.haltungen.size()) +
                       " abgehende Haltungen (" + Namensliste(f.haltungen, b) +
                       "), eine Verzweigung, die das Verfahren nicht rechnet.");
  if (!fehler.empty()) return netz;
  // The loops by the place of their first reach, a reach within one
  // manhole among them.
  std::vector<const Schachtfehler*> schleifen;
  for (const Schachtfehler& f : netz.fehler)
    if (f.art == Schachtfehlerart::Schleife || f.art == Schachtfehlerart::ObenGleichUnten)
      schleifen.push_back(&f);
  std::stable_sort(schleifen.begin(), schleifen.end(),
                   [](const Schachtfehler* x, const Schachtfehler* y) {
                     return x->haltungen.front() < y->haltungen.front();
                   });
  for (const Schachtfehler* f : schleifen)
    fehler.push_back("Eine Schleife: die Haltungen " + Namensliste(f->haltungen, b) +
                     " fließen in sich zurück.");
  return netz;
}

// The rising reaches, refused with both inverts: the table holds a reach's
// fall as its slope, which takes no value below 0.05 per mille, and the
// method computes gravity flow down a falling pipe; the least slope in
// place of the rise would redraw the lower invert by the rise without a
// word, and so the stock's levels are to be checked first.
void SteigendeHaltungen(const Bestand& b, std::vector<std::string>& fehler) {
  for (const Haltung& h : b.haltungen) {
    if (!Steigend(h)) continue;
    std::string z = "Haltung " + h.name + " steigt: Sohle oben " + Punkthoehe(*h.sohleOben) +
                    ", unten " + Punkthoehe(*h.sohleUnten);
    if (h.laenge) {
      z += " (";
      ZahlAnhaengen(z, *h.sohleUnten - *h.sohleOben, 0, 3, Konsolenform.dezimalzeichen);
      z += " m höher auf ";
      ZahlAnhaengen(z, *h.laenge, 0, 2, Konsolenform.dezimalzeichen);
      z += " m)";
    }
    fehler.push_back(z +
                     ". Die Entwurfstabelle nimmt kein Gefälle unter 0.05 ‰, das Verfahren "
                     "rechnet keine steigende Haltung; bitte die Sohlhöhen in der Datei prüfen.");
  }
}

// The cells of the levels the design will take from the table: where the
// file's levels are those the design proposes itself (the crown of a reach
// without inflows at 2.20 m below the ground, the slope down to the
// proposed lower pipe level), the cell stays empty, so that the design
// proposes them again to the last digit; otherwise the value stands. The
// reaches are followed in the network room's flow order in a project value
// of their own, reach i + 1 the i-th of the file, each with the pipe levels
// the design gives it.
struct Hoehenzellen {
  std::vector<std::string> rohrOben, gefaelle;
  std::vector<std::string> fehler;  // the upper ends that lie above their inflows
};

// A reach whose upper end lies above its inflows in the file: its crown
// above the lowest inflow's lower crown and its invert above the lowest
// lower invert. The table would be refused; the stock's levels are to be
// checked first.
std::string UeberZufluessen(const Bestand& b, const std::vector<std::size_t>& zu, std::size_t i) {
  const Haltung& h = b.haltungen[i];
  std::string z = "Haltung " + h.name + " liegt oben über ihren Zuflüssen: Sohle oben " +
                  Punkthoehe(*h.sohleOben) + ", Rohr oben " +
                  Punkthoehe(*h.sohleOben + h.dn / Tausend) + ";";
  for (std::size_t j : zu) {
    const Haltung& o = b.haltungen[j];
    if (!o.sohleUnten) continue;
    z += " " + o.name + " Sohle unten " + Punkthoehe(*o.sohleUnten) + ", Rohr unten " +
         Punkthoehe(*o.sohleUnten + o.dn / Tausend) + ";";
  }
  return z + " das Wasser stiege im Schacht; bitte die Sohlhöhen in der Datei prüfen.";
}

// Reach i of `projekt` with the file's values and the levels the design
// gives it, its cells where they differ from the design's proposal.
void Pegel(const Bestand& b, const std::vector<std::size_t>& zu, std::size_t i, Projekt& projekt,
           Hoehenzellen& z) {
  const Haltung& h = b.haltungen[i];
  Kanal& k = projekt.Kanaele(static_cast<int>(i) + 1);
  const Knoten& oben = b.knoten.at(h.oben);
  const Knoten& unten = b.knoten.at(h.unten);
  k.DN = Float48(h.dn / Tausend);
  k.Laenge = Float48(h.laenge.value_or(0));
  if (oben.gelaende) k.Gel_o = Float48(*oben.gelaende);
  if (unten.gelaende) k.Gel_u = Float48(*unten.gelaende);
  k.AnzZufluesse = static_cast<std::int16_t>(zu.size());
  for (std::size_t j = 0; j < zu.size(); ++j)
    k.Zufluss[j + 1] = static_cast<std::int16_t>(zu[j] + 1);
  if (!h.sohleOben || !h.sohleUnten || !(k.Laenge > 0)) return;
  if (zu.empty()) {
    const long double krone = *h.sohleOben + h.dn / Tausend;
    const Float48 vorschlag = entwurf::RohrObenVorschlag(k);
    if (oben.gelaende && std::round(vorschlag * 1000) == std::round(krone * 1000)) {
      k.Rohr_o = vorschlag;
    } else {
      z.rohrOben[i] = Hoehe(krone);
      k.Rohr_o = Float48(*LiesReal(Fest(krone, 0, 3)));
    }
  } else {
    // The crowns' join of the dialogue, or the file's level where it is
    // not the join to the digits the cell writes (a drop, an invert join).
    k.Rohr_o = projekt.Kanaele(static_cast<int>(zu.front()) + 1).Rohr_u;
    for (std::size_t j : zu)
      if (projekt.Kanaele(static_cast<int>(j) + 1).Rohr_u < k.Rohr_o)
        k.Rohr_o = projekt.Kanaele(static_cast<int>(j) + 1).Rohr_u;
    const long double krone = *h.sohleOben + h.dn / Tausend;
    const std::string text = Hoehe(krone);
    const int stellen = static_cast<int>(text.size() - text.find(',') - 1);
    if (Fest(k.Rohr_o, 0, stellen) != Fest(krone, 0, stellen)) {
      z.rohrOben[i] = text;
      k.Rohr_o = Float48(*LiesReal(Fest(krone, 0, stellen)));
      if (entwurf::UeberDenZufluessen(projekt, k)) z.fehler.push_back(UeberZufluessen(b, zu, i));
    }
  }
  Kanal probe = k;
  entwurf::GefaelleVorschlag(projekt, probe);
  const long double sohle = probe.Rohr_o - probe.Js * probe.Laenge - k.DN;
  // A level reach stands at the least slope in its cell, as its note says.
  if (unten.gelaende && !Waagerecht(h) &&
      std::round(sohle * 1000) == std::round(*h.sohleUnten * 1000)) {
    k.Js = probe.Js;
  } else {
    // The fall from the upper invert the design lays to the file's lower one.
    const Promille s = Waagerecht(h) ? Promille{KleinstesGefaelle, 2}
                                     : Gefaelle(k.Rohr_o - k.DN, *h.sohleUnten, *h.laenge);
    z.gefaelle[i] = Zahltext(s.wert, s.stellen, ',');
    k.Js = Float48(*LiesReal(Fest(s.wert, 0, s.stellen)) / Tausend);
  }
  k.Rohr_u = k.Rohr_o - k.Js * k.Laenge;
}

Hoehenzellen HoehenAbgleichen(const Bestand& b, const Schachtzufluesse& netz) {
  Hoehenzellen z{std::vector<std::string>(b.haltungen.size()),
                 std::vector<std::string>(b.haltungen.size()), {}};
  Zuflussgraph graph;
  for (std::size_t i = 0; i < b.haltungen.size(); ++i) {
    graph.vorhanden[i + 1] = true;
    for (std::size_t zu : netz.zufluesse[i])
      graph.zufluesse[i + 1].push_back(static_cast<int>(zu) + 1);
  }
  Projekt projekt;  // the design's view of the file, on a value of its own
  for (int nr : Flussfolge(graph)) {
    const auto i = static_cast<std::size_t>(nr - 1);
    Pegel(b, netz.zufluesse[i], i, projekt, z);
  }
  return z;
}

// The reach table, ";" and the decimal comma.
std::string Haltungstabelle(const Bestand& b, const Hoehenzellen& z) {
  constexpr char Trenner = ';';
  std::string s;
  const Feld spalten[] = {Feld::Laenge, Feld::DN,  Feld::Gel_o, Feld::Rohr_o,
                          Feld::Gel_u,  Feld::Js,  Feld::kb,    Feld::Fl2,
                          Feld::Fl3,    Feld::Fl4, Feld::EW,    Feld::Qsg};
  s += std::string(SpalteHaltung) + Trenner + std::string(SpalteSchachtOben) + Trenner +
       std::string(SpalteSchachtUnten) + Trenner + std::string(SpalteMaterial);
  for (Feld f : spalten) s += std::string(1, Trenner) + Angaben(f).kopf;
  s += "\r\n";
  auto feld = [&s](const std::string& text) {
    s += Trenner;
    const std::size_t an = s.size();
    s += text;
    CsvFeldQuoten(s, an, Trenner);
  };
  for (std::size_t nr = 0; nr < b.haltungen.size(); ++nr) {
    const Haltung& h = b.haltungen[nr];
    const Knoten& oben = b.knoten.at(h.oben);
    const Knoten& unten = b.knoten.at(h.unten);
    s += CsvFeld(h.name, Trenner);
    feld(h.oben);
    feld(h.unten);
    feld(h.material);
    feld(h.laenge ? Zahltext(*h.laenge, 2, ',') : "");
    feld(std::to_string(h.dn));
    feld(oben.gelaende ? Hoehe(*oben.gelaende) : "");
    feld(z.rohrOben[nr]);
    feld(unten.gelaende ? Hoehe(*unten.gelaende) : "");
    feld(z.gefaelle[nr]);
    feld(h.kb ? Zahltext(*h.kb, 4, ',') : "");
    for (std::size_t c = 2; c <= 4; ++c) feld(h.mitFlaeche ? Zahltext(h.flaeche[c], 4, ',') : "");
    feld("");
    feld("");
    s += "\r\n";
  }
  return s;
}

// The manhole table: the nodes of the reaches that have a place; those
// without one in `ohneOrt`.
std::string Schachttabelle(const Bestand& b, std::vector<std::string>& ohneOrt) {
  Register r;
  std::set<std::string> genommen;
  for (const Haltung& h : b.haltungen)
    for (const std::string* n : {&h.oben, &h.unten}) {
      if (!genommen.insert(*n).second) continue;
      const Knoten& k = b.knoten.at(*n);
      if (!k.rechtswert) {
        ohneOrt.push_back(*n);
        continue;
      }
      Schacht sch;
      sch.name = *n;
      sch.rechtswert = Float48(*k.rechtswert);
      sch.hochwert = Float48(*k.hochwert);
      if (k.gelaende) sch.deckel = Float48(*k.gelaende);
      r.schaechte.push_back(std::move(sch));
    }
  return SchachtCsv(r, false);
}

// Every level reach with both inverts, and its fall at the least slope
// beside the file's.
void WaagerechteHinweise(const Bestand& b, std::vector<std::string>& hinweise) {
  for (const Haltung& h : b.haltungen) {
    if (!Waagerecht(h)) continue;
    const bool gleich = std::round(*h.sohleOben * 1000) == std::round(*h.sohleUnten * 1000);
    std::string z =
        "Haltung " + h.name + (gleich ? " liegt waagerecht" : " fällt um weniger als 0.05 ‰") +
        " (Sohle oben " + Punkthoehe(*h.sohleOben) + ", unten " + Punkthoehe(*h.sohleUnten) +
        "): Js 0.05 ‰ geschrieben, das kleinste Gefälle des Verfahrens; die Sohle "
        "fällt damit auf ";
    ZahlAnhaengen(z, *h.laenge, 0, 2, Konsolenform.dezimalzeichen);
    z += " m um ";
    ZahlAnhaengen(z, KleinstesGefaelle * *h.laenge, 0, 1, Konsolenform.dezimalzeichen);
    z += " mm, in der Datei um ";
    ZahlAnhaengen(z, (*h.sohleOben - *h.sohleUnten) * Tausend, 0, 1, Konsolenform.dezimalzeichen);
    hinweise.push_back(z + " mm.");
  }
}

// Every manhole of the reaches read whose cover and Schachttiefe disagree
// by more than 0.10 m: the depth from its cover (DMP) to its sole, the
// point SMP where the file has one, else the lowest invert of its reaches.
void DeckelHinweise(const Bestand& b, std::vector<std::string>& hinweise) {
  std::map<std::string, long double> tiefste;
  std::vector<std::string> folge;
  for (const Haltung& h : b.haltungen)
    for (auto [knoten, sohle] :
         {std::pair{&h.oben, h.sohleOben}, std::pair{&h.unten, h.sohleUnten}}) {
      if (!sohle) continue;
      auto [it, neu] = tiefste.try_emplace(*knoten, *sohle);
      if (neu) folge.push_back(*knoten);
      it->second = std::min(it->second, *sohle);
    }
  for (const std::string& name : folge) {
    const Knoten& k = b.knoten.at(name);
    if (!k.schachttiefe || !k.gelaende) continue;
    const long double sohle = k.sohle.value_or(tiefste.at(name));
    if (!(std::fabs(*k.gelaende - sohle - *k.schachttiefe) > 0.10L + 1e-9L)) continue;
    std::string z = "Schacht " + name + ": der Deckel " + Punkthoehe(*k.gelaende) + " liegt ";
    ZahlAnhaengen(z, *k.gelaende - sohle, 0, 3, Konsolenform.dezimalzeichen);
    z += std::string(" m über der ") + (k.sohle ? "Schachtsohle " : "tiefsten Sohle ") +
         Punkthoehe(sohle) + ", die Schachttiefe ist ";
    ZahlAnhaengen(z, *k.schachttiefe, 0, 2, Konsolenform.dezimalzeichen);
    hinweise.push_back(z + " m; Gel_o und Gel_u stehen wie der Deckel der Datei, bitte prüfen.");
  }
}

// The areas at reaches read whose class cannot be derived: counted, their
// sum, each named with its region and reach.
void FlaechenHinweis(const Bestand& b, std::vector<std::string>& hinweise) {
  if (b.restflaechen.empty()) return;
  long double summe = 0;
  std::string namen;
  for (const Restflaeche& f : b.restflaechen) {
    summe += f.groesse;
    namen +=
        (namen.empty() ? "" : ", ") + Sichtbar(f.bezeichnung) + " (" +
        (f.gebiet.empty() ? std::string("ohne Gebietskennung") : "Gebiet " + Sichtbar(f.gebiet)) +
        ", an " + f.haltung + ")";
  }
  std::string z = std::to_string(b.restflaechen.size()) + " Flächen an Haltungen (";
  ZahlAnhaengen(z, summe, 0, 4, Konsolenform.dezimalzeichen);
  hinweise.push_back(
      z + " ha) ohne ableitbare Abflussklasse nicht in Fl2 bis Fl4 übernommen: " + namen + ".");
}

// The message of a file without a reach of the system asked for: the
// systems it holds, with their counts.
std::string OhneHaltung(const Bestand& b, std::string_view art) {
  std::string z = "Die Datei hat keine Haltung der Entwässerungsart " + std::string(art);
  if (b.arten.empty()) return z + ".";
  z += "; sie hat ";
  std::size_t i = 0;
  for (const auto& [code, zahl] : b.arten) {
    z += i == 0 ? "" : i + 1 == b.arten.size() ? " und " : ", ";
    z += std::to_string(zahl) +
         (i > 0       ? ""
          : zahl == 1 ? " Haltung"
                      : " Haltungen") +
         (code.empty() ? std::string(" ohne Entwässerungsart")
                       : " der Entwässerungsart " + Sichtbar(code));
    ++i;
  }
  return z + " (zu lesen mit --art).";
}

// What was read, what was left out and what is missing.
std::vector<std::string> Hinweise(const Bestand& b, std::string_view art,
                                  const std::vector<std::string>& ohneOrt) {
  std::set<std::string> ohneHoehe;
  for (const Haltung& h : b.haltungen)
    for (const std::string* n : {&h.oben, &h.unten})
      if (!b.knoten.at(*n).gelaende) ohneHoehe.insert(*n);
  auto namen = [](const auto& menge) {
    std::string z;
    for (const std::string& n : menge) z += (z.empty() ? "" : ", ") + n;
    return z;
  };
  std::vector<std::string> hinweise;
  hinweise.push_back(std::to_string(b.haltungen.size()) + " Haltungen der Entwässerungsart " +
                     std::string(art) + " gelesen.");
  if (b.leitungen)
    hinweise.push_back(std::to_string(b.leitungen) +
                       " Anschlussleitungen (KantenTyp 1) ausgelassen.");
  if (b.rinnen) hinweise.push_back(std::to_string(b.rinnen) + " Rinnen und Gerinne ausgelassen.");
  if (b.andereArt)
    hinweise.push_back(std::to_string(b.andereArt) +
                       " Haltungen anderer Entwässerungsart ausgelassen (--art).");
  if (!ohneHoehe.empty())
    hinweise.push_back("Ohne Geländehöhe (DMP, bei Bauwerken SBD), die Zellen bleiben leer: " +
                       namen(ohneHoehe) + ".");
  if (!ohneOrt.empty())
    hinweise.push_back("Ohne Koordinaten, nicht in der Schachttabelle: " + namen(ohneOrt) + ".");
  WaagerechteHinweise(b, hinweise);
  DeckelHinweise(b, hinweise);
  FlaechenHinweis(b, hinweise);
  return hinweise;
}

}  // namespace

// Read, check, build the network, report: each phase a function above.
IsybauTabellen IsybauLesen(std::string_view xml, std::string_view art) {
  IsybauTabellen t;
  Dokument d;
  const xmlNode* wurzel = Wurzel(xml, d, t.fehler);
  if (!wurzel) return t;
  Bestand b;
  const xmlNode* kollektive = Kind(wurzel, "Datenkollektive");
  StammdatenLesen(kollektive, art, b, t.fehler);
  HydraulikdatenLesen(kollektive, b);
  const Schachtzufluesse netz = NetzBilden(b, t.fehler);
  SteigendeHaltungen(b, t.fehler);
  if (!t.fehler.empty()) return t;
  if (b.haltungen.empty()) {
    t.fehler.push_back(OhneHaltung(b, art));
    return t;
  }
  const Hoehenzellen zellen = HoehenAbgleichen(b, netz);
  if (!zellen.fehler.empty()) {
    t.fehler = zellen.fehler;
    return t;
  }
  t.haltungen = Haltungstabelle(b, zellen);
  std::vector<std::string> ohneOrt;
  t.schaechte = Schachttabelle(b, ohneOrt);
  t.hinweise = Hinweise(b, art, ohneOrt);
  return t;
}

}  // namespace kanalnetz::plan
