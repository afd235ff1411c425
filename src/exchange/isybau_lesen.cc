#include "exchange/isybau_lesen.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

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

// ---- the network as the file gives it ---------------------------------

struct Knoten {
  std::string name;
  int typ = 0;
  std::optional<long double> gelaende, rechtswert, hochwert;
  // A manhole's depth from its cover, and its sole (the point SMP).
  std::optional<long double> schachttiefe, sohle;
  std::optional<int> status;  // G105, where the file gives one
};

struct Haltung {
  std::string name, oben, unten, material;
  std::optional<long double> sohleOben, sohleUnten, laenge, kb;
  long long dn = 0;
  std::array<long double, 5> flaeche{};  // by runoff class 2..4, ha
  bool mitFlaeche = false;
  std::optional<int> status;                // G105, where the file gives one
  std::optional<long double> einwohner;     // from the regions of its areas
  std::optional<long double> gewerbe;       // commercial and industrial inflow, l/s
};

// The status of an object (G105, 0 to 6) where the file gives one other
// than 1: geplant is the status of a design, which the export writes for
// every object without one, so that a design read back stays one.
std::optional<int> StatusLesen(const xmlNode* anlage) {
  const std::string t = TextOder(anlage, "Status");
  if (t.size() != 1 || t[0] < '0' || t[0] > '6' || t[0] == '1') return std::nullopt;
  return t[0] - '0';
}

Knoten KnotenLesen(const xmlNode* anlage, const std::string& name) {
  Knoten k;
  k.name = name;
  k.typ = std::atoi(TextOder(Kind(anlage, "Knoten"), "KnotenTyp").c_str());
  k.status = StatusLesen(anlage);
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
// the file writes, by a rise its slope tells (one of less than half a
// millimetre over a long reach is a level one).
bool Steigend(const Haltung& h) {
  return h.sohleOben && h.sohleUnten && h.laenge && *h.laenge > 0 &&
         std::round(*h.sohleUnten * 1000) > std::round(*h.sohleOben * 1000) &&
         Gefaelle(*h.sohleOben, *h.sohleUnten, *h.laenge).wert < 0;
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

// A reason a reach of the system asked for is refused, with the node it
// flows to (empty where its nodes are not read), so that the network
// upstream of one outlet is refused only for its own reaches.
struct Haltungsfehler {
  std::string text, unten;
};

// An area at a reach in a region that carries inhabitants (Einwohnerwerte):
// the region's inhabitants go to the reaches of its areas by their size.
struct Einwohnerflaeche {
  std::size_t kollektiv;
  std::string gebiet, haltung;
  long double groesse = 0;
};

struct Bestand {
  std::map<std::string, Knoten> knoten;
  std::vector<Haltung> haltungen;
  std::map<std::string, std::size_t> haltungNr;
  int leitungen = 0, rinnen = 0, andereArt = 0;
  std::map<std::string, int> arten;  // the reaches (KantenTyp 0) of every system by its code
  std::vector<Restflaeche> restflaechen;
  std::vector<Haltungsfehler> haltungsfehler;  // in file order
  int andererAuslass = 0;  // reaches of the system upstream of other outlets, left out
  // The regions with inhabitants by collective and Kennung, and their areas.
  std::map<std::pair<std::size_t, std::string>, long double> einwohnergebiete;
  std::vector<Einwohnerflaeche> einwohnerflaechen;
  // The reference systems: the first CRSLage of a node, the file's CRSHoehe.
  std::string lagebezug, hoehenbezug;
};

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

// One AbwassertechnischeAnlage of a Stammdatenkollektiv: a node, a reach
// of the system asked for, or an edge left out and counted.
void AnlageLesen(const xmlNode* a, std::string_view art, Bestand& b) {
  const std::string name = TextOder(a, "Objektbezeichnung");
  const std::string objektart = TextOder(a, "Objektart");
  if (objektart == "2") {
    b.knoten[name] = KnotenLesen(a, name);
    // A reference system goes on into the tables: one on more than one line
    // is no name and is not taken.
    if (std::string crs = TextOder(Kind(a, "Geometrie"), "CRSLage");
        b.lagebezug.empty() && !MitSteuerzeichen(crs))
      b.lagebezug = crs;
    return;
  }
  const xmlNode* kante = Kind(a, "Kante");
  if (objektart != "1" || !kante) return;
  const std::string kantentyp = TextOder(kante, "KantenTyp");
  if (kantentyp == "1") {
    ++b.leitungen;
    return;
  }
  if (kantentyp != "0") {
    ++b.rinnen;
    return;
  }
  ++b.arten[TextOder(a, "Entwaesserungsart")];
  if (TextOder(a, "Entwaesserungsart") != art) {
    ++b.andereArt;
    return;
  }
  Haltung h;
  h.status = StatusLesen(a);
  std::vector<std::string> fehler;
  const bool gelesen = HaltungLesen(kante, name, h, fehler);
  if (gelesen && b.haltungNr.count(name))
    fehler.push_back("Haltung " + name + " steht zweimal in der Datei.");
  for (std::string& f : fehler) b.haltungsfehler.push_back({std::move(f), h.unten});
  if (!gelesen || !fehler.empty()) return;
  b.haltungNr[name] = b.haltungen.size();
  b.haltungen.push_back(std::move(h));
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

// The roughness of a reach read, from its HydraulikObjekt.
void HydraulikObjektLesen(const xmlNode* o, Bestand& b) {
  auto it = b.haltungNr.find(TextOder(o, "Objektbezeichnung"));
  const xmlNode* h = Kind(o, "Haltung");
  if (it == b.haltungNr.end() || TextOder(o, "HydObjektTyp") != "1" || !h) return;
  if (TextOder(h, "Rauigkeitsansatz") == "1")
    b.haltungen[it->second].kb = Zahl(Kind(h, "RauigkeitsbeiwertKb"));
}

// A Gebiet of a Hydraulikdatenkollektiv whose name names a class, into
// the collective's regions.
// A region with inhabitants (Einwohnerwerte) into those of the Bestand.
void GebietLesen(const xmlNode* g, std::map<std::string, int>& gebiete, std::size_t kollektiv,
                 Bestand& b) {
  if (int k = Klasse(TextOder(g, "Gebietsname"))) gebiete[TextOder(g, "Gebietskennung")] = k;
  if (auto ew = Zahl(Kind(g, "Einwohnerwerte")))
    b.einwohnergebiete[{kollektiv, TextOder(g, "Gebietskennung")}] = *ew;
}

// An area at a reach read, by the class of its region (`gebiete`, those
// of its collective).
void FlaecheLesen(const xmlNode* f, const std::map<std::string, int>& gebiete,
                  std::size_t kollektiv, Bestand& b) {
  const xmlNode* bezug = Kind(f, "HydraulikObjekt");
  auto it = b.haltungNr.find(TextOder(bezug, "Objektbezeichnung"));
  const std::string gebiet = TextOder(f, "Gebietskennung");
  const int klasse = Flaechenklasse(gebiet, gebiete);
  const auto groesse = Zahl(Kind(f, "Flaechengroesse"));
  if (it == b.haltungNr.end() || TextOder(bezug, "HydObjektTyp") != "1" || !groesse) return;
  const bool mitEinwohnern = b.einwohnergebiete.count({kollektiv, gebiet}) > 0;
  if (mitEinwohnern)
    b.einwohnerflaechen.push_back({kollektiv, gebiet, b.haltungen[it->second].name, *groesse});
  // An area of 0 ha only ties a region's inhabitants to its reach.
  if (mitEinwohnern && !klasse && !(*groesse > 0)) return;
  if (!klasse) {
    b.restflaechen.push_back(
        {TextOder(f, "Flaechenbezeichnung"), gebiet, b.haltungen[it->second].name, *groesse});
    return;
  }
  b.haltungen[it->second].flaeche[static_cast<std::size_t>(klasse)] += *groesse;
  b.haltungen[it->second].mitFlaeche = true;
}

// A single discharger at a reach read: its commercial and industrial inflow
// (l/s) added to the reach's Qsg.
void EinleiterLesen(const xmlNode* e, Bestand& b) {
  const xmlNode* bezug = Kind(e, "HydraulikObjekt");
  auto it = b.haltungNr.find(TextOder(bezug, "Objektbezeichnung"));
  if (it == b.haltungNr.end() || TextOder(bezug, "HydObjektTyp") != "1") return;
  const xmlNode* einzeln =
      Pfad(e, {"Trockenwetter", "TrwEinzelwerte", "Schmutzwasser", "SwEinzelwerte"});
  for (const char* art : {"GewerblicherZufluss", "IndustriellerZufluss"})
    if (auto q = Zahl(Kind(einzeln, art)))
      b.haltungen[it->second].gewerbe = b.haltungen[it->second].gewerbe.value_or(0) + *q;
}

// The inhabitants of every region that carries them, to the reaches of its
// areas by their size (in equal parts where they are all of 0 ha).
void EinwohnerVerteilen(Bestand& b) {
  std::map<std::pair<std::size_t, std::string>, std::pair<long double, int>> summe;
  for (const Einwohnerflaeche& f : b.einwohnerflaechen) {
    auto& [flaeche, zahl] = summe[{f.kollektiv, f.gebiet}];
    flaeche += f.groesse;
    ++zahl;
  }
  for (const Einwohnerflaeche& f : b.einwohnerflaechen) {
    const auto& [flaeche, zahl] = summe.at({f.kollektiv, f.gebiet});
    const long double anteil = flaeche > 0 ? f.groesse / flaeche : 1.0L / zahl;
    Haltung& h = b.haltungen[b.haltungNr.at(f.haltung)];
    h.einwohner = h.einwohner.value_or(0) + b.einwohnergebiete.at({f.kollektiv, f.gebiet}) * anteil;
  }
}

// ---- the file read object by object -------------------------------------

// The parts of the file a pass reads: the Stammdaten, the regions of the
// Hydraulikdaten, and their objects and areas. One pass takes all three
// from a file in the format's order; a file that has a Stammdatenkollektiv
// after Hydraulikdaten, or a collective's Gebiete after its Flaechen, is
// read in two (Stammdaten and regions, then objects and areas), so that
// every object finds the reaches and regions of the whole file.
enum Teil : unsigned {
  TeilStamm = 1,
  TeilGebiete = 2,
  TeilHydraulik = 4,
  TeileAlle = 7,
};

// The bytes for the reader, counted against IsybauHoechstens.
struct Zufuhr {
  const Isybauquelle* quelle = nullptr;
  std::size_t gelesen = 0;
  bool zuGross = false, lesefehler = false;
};

int ZufuhrLesen(void* kontext, char* puffer, int laenge) {
  Zufuhr& z = *static_cast<Zufuhr*>(kontext);
  if (z.zuGross || z.lesefehler) return -1;
  const long n = z.quelle->lesen(puffer, static_cast<std::size_t>(laenge));
  if (n < 0) {
    z.lesefehler = true;
    return -1;
  }
  z.gelesen += static_cast<std::size_t>(n);
  if (z.gelesen > IsybauHoechstens) {
    z.zuGross = true;
    return -1;
  }
  return static_cast<int>(n);
}

// The rest of a file whose reading stopped at a fault, counted, so that a
// file larger than IsybauHoechstens is named as such whatever it holds.
void Auszaehlen(Zufuhr& z) {
  std::vector<char> puffer(std::size_t{1} << 16);
  while (ZufuhrLesen(&z, puffer.data(), static_cast<int>(puffer.size())) > 0) {
  }
}

// What a pass found beside the objects: the checks of the root, made once
// the document has been read to its end.
struct Durchgang {
  bool wurzel = false;        // a root element
  bool dtd = false;           // a document type declaration
  bool fremdeWurzel = false;  // the root is no Identifikation of ISYBAU
  bool versionGelesen = false;
  std::string version;
  bool ungeordnet = false;  // collectives out of the format's order (a single pass only)
  bool fehlerhaft = false;  // not well-formed, or not read whole
  int zeile = 0;            // the line of the fault, 0 where none is known
};

// Where a pass stands in the containers it walks into: the first
// Datenkollektive, each Stammdaten- and Hydraulikdatenkollektiv, and in
// the latter its first Rechennetz with its first HydraulikObjekte, its
// first Gebiete and its first Flaechen.
struct Stand {
  bool kollektive = false, hydraulik = false;
  bool rechennetz = false, objekte = false, gebiete = false, flaechen = false;
  std::size_t hydNr = 0;  // the Hydraulikdatenkollektiv in which the pass stands, from 1
};

// What the pass does with the element it stands on: walks into it, reads
// it whole as one object, or passes over it.
enum class Schritt { Hinein, Objekt, Vorbei };

Schritt Einordnen(const xmlNode* n, int tiefe, unsigned teile, Stand& s, Durchgang& d) {
  const xmlNode* eltern = n->parent;
  auto erstes = [](bool& gesehen) { return !std::exchange(gesehen, true); };
  if (tiefe == 1) {
    if (Ist(n, "Version")) return erstes(d.versionGelesen) ? Schritt::Objekt : Schritt::Vorbei;
    if (Ist(n, "Admindaten") && teile & TeilStamm) return Schritt::Objekt;
    return Ist(n, "Datenkollektive") && erstes(s.kollektive) ? Schritt::Hinein : Schritt::Vorbei;
  }
  if (tiefe == 2 && Ist(n, "Stammdatenkollektiv")) {
    if (s.hydraulik && teile == TeileAlle) d.ungeordnet = true;
    return teile & TeilStamm ? Schritt::Hinein : Schritt::Vorbei;
  }
  if (tiefe == 2 && Ist(n, "Hydraulikdatenkollektiv")) {
    s = {.kollektive = true, .hydraulik = true, .hydNr = s.hydNr + 1};
    return teile & (TeilGebiete | TeilHydraulik) ? Schritt::Hinein : Schritt::Vorbei;
  }
  if (tiefe == 3 && Ist(eltern, "Stammdatenkollektiv"))
    return Ist(n, "AbwassertechnischeAnlage") ? Schritt::Objekt : Schritt::Vorbei;
  if (tiefe == 3 && Ist(n, "Gebiete") && erstes(s.gebiete)) {
    if (s.flaechen && teile == TeileAlle) d.ungeordnet = true;
    return teile & TeilGebiete ? Schritt::Hinein : Schritt::Vorbei;
  }
  const bool hydraulisch = teile & TeilHydraulik;
  if (tiefe == 3 && Ist(n, "Rechennetz"))
    return erstes(s.rechennetz) && hydraulisch ? Schritt::Hinein : Schritt::Vorbei;
  if (tiefe == 3 && Ist(n, "Flaechen"))
    return erstes(s.flaechen) && hydraulisch ? Schritt::Hinein : Schritt::Vorbei;
  if (tiefe == 4 && Ist(eltern, "Rechennetz"))
    return Ist(n, "HydraulikObjekte") && erstes(s.objekte) ? Schritt::Hinein : Schritt::Vorbei;
  // The single dischargers of every Einleiterkollektiv.
  if ((tiefe == 3 && Ist(n, "Systembelastungen")) || (tiefe == 4 && Ist(n, "Einleiterkollektive")) ||
      (tiefe == 5 && Ist(n, "Einleiterkollektiv")) || (tiefe == 6 && Ist(n, "ListeEinzeleinleiter")))
    return hydraulisch && Ist(eltern, tiefe == 3   ? "Hydraulikdatenkollektiv"
                                      : tiefe == 4 ? "Systembelastungen"
                                      : tiefe == 5 ? "Einleiterkollektive"
                                                   : "Einleiterkollektiv")
               ? Schritt::Hinein
               : Schritt::Vorbei;
  if (tiefe == 7 && Ist(n, "Einzeleinleiter")) return Schritt::Objekt;
  if ((tiefe == 5 && Ist(n, "HydraulikObjekt")) ||
      (tiefe == 4 && Ist(eltern, "Gebiete") && Ist(n, "Gebiet")) ||
      (tiefe == 4 && Ist(eltern, "Flaechen") && Ist(n, "Flaeche")))
    return Schritt::Objekt;
  return Schritt::Vorbei;
}

// One object read whole, handed to its reader: the element as the tree of
// the document has it, its children complete.
void ObjektLesen(const xmlNode* o, std::string_view art, const Stand& s, Bestand& b,
                 std::vector<std::map<std::string, int>>& gebiete, Durchgang& d) {
  if (Ist(o, "Version")) {
    d.version = Text(o).value_or("");
    return;
  }
  if (Ist(o, "AbwassertechnischeAnlage")) return AnlageLesen(o, art, b);
  if (Ist(o, "Admindaten")) {
    b.hoehenbezug = TextOder(Kind(o, "Geometrie"), "CRSHoehe");
    if (MitSteuerzeichen(b.hoehenbezug)) b.hoehenbezug.clear();
    return;
  }
  if (gebiete.size() < s.hydNr) gebiete.resize(s.hydNr);
  if (Ist(o, "HydraulikObjekt")) return HydraulikObjektLesen(o, b);
  if (Ist(o, "Gebiet")) return GebietLesen(o, gebiete[s.hydNr - 1], s.hydNr, b);
  if (Ist(o, "Einzeleinleiter")) return EinleiterLesen(o, b);
  FlaecheLesen(o, gebiete[s.hydNr - 1], s.hydNr, b);
}

// The reader of libxml2 over the bytes of `zufuhr`: no network, no DTD
// loaded, no entity replaced, so that a file names nothing that is fetched
// or expanded.
struct Leser {
  xmlTextReaderPtr r = nullptr;
  explicit Leser(Zufuhr& zufuhr)
      : r(xmlReaderForIO(ZufuhrLesen, nullptr, &zufuhr, nullptr, nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
  ~Leser() {
    if (r) xmlFreeTextReader(r);
  }
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;
};

// One pass through the document: every element walked into, read as an
// object or passed over as Einordnen says, one object in memory at a time
// (the reader frees what it has passed). After a DTD, a root of another
// format or a version that is not read, the rest is only read through
// for its form.
void Durchgehen(Zufuhr& zufuhr, unsigned teile, std::string_view art, Bestand& b,
                std::vector<std::map<std::string, int>>& gebiete, Durchgang& d) {
  Leser leser(zufuhr);
  xmlTextReaderPtr r = leser.r;
  Stand s;
  int rc = r ? xmlTextReaderRead(r) : -1;
  while (rc == 1 && !d.ungeordnet) {
    const int typ = xmlTextReaderNodeType(r);
    if (typ == XML_READER_TYPE_DOCUMENT_TYPE) d.dtd = true;
    const int tiefe = xmlTextReaderDepth(r);
    const xmlNode* n = xmlTextReaderCurrentNode(r);
    if (typ != XML_READER_TYPE_ELEMENT || !n) {
      rc = xmlTextReaderRead(r);
      continue;
    }
    if (tiefe == 0) {
      d.wurzel = true;
      d.fremdeWurzel = !Ist(n, "Identifikation");
    }
    const bool abgelehnt = d.dtd || d.fremdeWurzel || std::atoi(d.version.c_str()) >= 2017;
    const Schritt schritt = tiefe == 0  ? Schritt::Hinein
                            : abgelehnt ? Schritt::Vorbei
                                        : Einordnen(n, tiefe, teile, s, d);
    if (schritt == Schritt::Hinein) {
      rc = xmlTextReaderRead(r);
      continue;
    }
    if (schritt == Schritt::Objekt) {
      const xmlNode* o = xmlTextReaderExpand(r);
      if (!o) {
        rc = -1;
        break;
      }
      ObjektLesen(o, art, s, b, gebiete, d);
    }
    rc = xmlTextReaderNext(r);
  }
  if (rc == -1 || !d.wurzel) {
    d.fehlerhaft = true;
    const xmlError* f = xmlGetLastError();
    // An empty file has no line at fault.
    d.zeile =
        rc == -1 && f && zufuhr.gelesen > 0 && !zufuhr.lesefehler && !zufuhr.zuGross ? f->line : 0;
  }
}

// The document read into `b`, in one pass or, for a file out of the
// format's order, in two. False with the reason in `fehler`, in the order
// of the checks: the size, the form, a DTD, the root, the version.
bool Einlesen(const Isybauquelle& quelle, std::string_view art, Bestand& b,
              std::vector<std::string>& fehler) {
  xmlResetLastError();
  Zufuhr zufuhr{.quelle = &quelle};
  std::vector<std::map<std::string, int>> gebiete;
  Durchgang d;
  Durchgehen(zufuhr, TeileAlle, art, b, gebiete, d);
  if (d.ungeordnet) {
    b = {};
    gebiete.clear();
    for (unsigned teile : {TeilStamm | TeilGebiete, unsigned{TeilHydraulik}}) {
      d = {};
      zufuhr = {.quelle = &quelle};
      if (!quelle.vonVorn || !quelle.vonVorn()) zufuhr.lesefehler = true;
      if (!zufuhr.lesefehler) Durchgehen(zufuhr, teile, art, b, gebiete, d);
      if (d.fehlerhaft || zufuhr.lesefehler) break;
    }
  }
  if (d.fehlerhaft && !zufuhr.lesefehler) Auszaehlen(zufuhr);
  if (zufuhr.zuGross) {
    fehler.push_back("Die Datei ist größer als 256 MiB.");
  } else if (zufuhr.lesefehler) {
    fehler.push_back("Die Datei kann nicht ganz gelesen werden.");
  } else if (d.fehlerhaft) {
    fehler.push_back(std::string("Die Datei ist kein wohlgeformtes XML") +
                     (d.zeile ? " (Zeile " + std::to_string(d.zeile) + ")" : std::string()) + ".");
  } else if (d.dtd) {
    fehler.push_back(
        "Die Datei hat eine Dokumenttypdeklaration (DTD); ISYBAU-Dateien haben "
        "keine, sie wird nicht gelesen.");
  } else if (d.fremdeWurzel) {
    fehler.push_back(std::string("Keine ISYBAU-Datei im Format 2013: das Wurzelelement ist "
                                 "nicht Identifikation im Namensraum ") +
                     IsybauNamensraum + ".");
  } else if (std::atoi(d.version.c_str()) >= 2017) {
    fehler.push_back("ISYBAU " + d.version +
                     " wird noch nicht gelesen: Namensraum und Aufbau ab 2017 weichen von "
                     "2013 ab; nur das Format 2013 (und 2006) wird gelesen.");
  }
  return fehler.empty();
}

std::string Namensliste(const std::vector<std::size_t>& nummern, const Bestand& b) {
  std::string s;
  for (std::size_t i : nummern) s += (s.empty() ? "" : ", ") + b.haltungen[i].name;
  return s;
}

// ---- the network upstream of one outlet ---------------------------------

// The reaches arriving at every node, by their place.
std::map<std::string, std::vector<std::size_t>> Ankommend(const Bestand& b) {
  std::map<std::string, std::vector<std::size_t>> an;
  for (std::size_t i = 0; i < b.haltungen.size(); ++i) an[b.haltungen[i].unten].push_back(i);
  return an;
}

// The reaches whose water reaches the node `auslass`, marked by their
// place, and the nodes it comes from (`auslass` among them).
std::vector<bool> Oberhalb(const Bestand& b,
                           const std::map<std::string, std::vector<std::size_t>>& ankommend,
                           const std::string& auslass, std::set<std::string>& knoten) {
  std::vector<bool> drin(b.haltungen.size());
  knoten = {auslass};
  std::vector<std::string> offen{auslass};
  while (!offen.empty()) {
    const auto it = ankommend.find(offen.back());
    offen.pop_back();
    if (it == ankommend.end()) continue;
    for (std::size_t i : it->second) {
      drin[i] = true;
      if (knoten.insert(b.haltungen[i].oben).second) offen.push_back(b.haltungen[i].oben);
    }
  }
  return drin;
}

// The outlets of the reaches read, in the order of the first reach that
// arrives at each: the nodes where reaches arrive and none leaves, each
// with the reaches upstream of it, one line each after the line that says
// how to read one of them.
void AuslaesseNennen(const Bestand& b, std::vector<std::string>& fehler) {
  const auto ankommend = Ankommend(b);
  std::set<std::string> abgehend, genannt, knoten;
  for (const Haltung& h : b.haltungen) abgehend.insert(h.oben);
  std::vector<std::string> zeilen;
  for (const Haltung& h : b.haltungen) {
    if (abgehend.count(h.unten) || !genannt.insert(h.unten).second) continue;
    const std::vector<bool> drin = Oberhalb(b, ankommend, h.unten, knoten);
    const auto zahl = std::count(drin.begin(), drin.end(), true);
    zeilen.push_back("Auslass " + h.unten + ": " + std::to_string(zahl) +
                     (zahl == 1 ? " Haltung" : " Haltungen") + ".");
  }
  fehler.push_back("Das Netz oberhalb eines Auslasses liest --auslass SCHACHT; die Datei hat " +
                   std::to_string(zeilen.size()) +
                   (zeilen.size() == 1 ? " Auslass:" : " Auslässe:"));
  fehler.insert(fehler.end(), zeilen.begin(), zeilen.end());
}

// The network upstream of the node `auslass` alone: the other reaches of
// the system left out and counted, with the reasons of refused reaches
// that do not flow into it. False, with the outlets named, where no reach
// of the system arrives at the node.
bool NetzOberhalb(Bestand& b, const std::string& auslass, std::string_view art,
                  std::vector<std::string>& fehler) {
  std::set<std::string> knoten;
  const std::vector<bool> drin = Oberhalb(b, Ankommend(b), auslass, knoten);
  std::erase_if(b.haltungsfehler, [&knoten](const Haltungsfehler& f) {
    return !f.unten.empty() && !knoten.count(f.unten);
  });
  if (std::find(drin.begin(), drin.end(), true) == drin.end() && b.haltungsfehler.empty()) {
    fehler.push_back("Am Knoten " + Sichtbar(auslass) +
                     " kommt keine Haltung der Entwässerungsart " + std::string(art) +
                     " an (--auslass).");
    AuslaesseNennen(b, fehler);
    return false;
  }
  std::vector<Haltung> haltungen;
  std::set<std::string> namen;
  b.haltungNr.clear();
  for (std::size_t i = 0; i < b.haltungen.size(); ++i) {
    if (!drin[i]) {
      ++b.andererAuslass;
      continue;
    }
    namen.insert(b.haltungen[i].name);
    b.haltungNr[b.haltungen[i].name] = haltungen.size();
    haltungen.push_back(std::move(b.haltungen[i]));
  }
  b.haltungen = std::move(haltungen);
  std::erase_if(b.restflaechen, [&namen](const Restflaeche& f) { return !namen.count(f.haltung); });
  return true;
}

// The network the design can take, by the manhole rules of the design
// table: at most 200 reaches (the outlets named where the file has more
// and none was asked for), every node in the file, at most three reaches
// arriving at a manhole, one leaving it, no loop (a reach within one manhole
// flows back into itself). The inflows of every reach by its place, or the
// reasons in `fehler`.
Schachtzufluesse NetzBilden(const Bestand& b, std::string_view auslass,
                            std::vector<std::string>& fehler) {
  if (b.haltungen.size() > static_cast<std::size_t>(MaxKanaele)) {
    fehler.push_back((auslass.empty() ? std::string("Die Datei")
                                      : "Das Netz oberhalb von " + std::string(auslass)) +
                     " hat " + std::to_string(b.haltungen.size()) + " Haltungen; " +
                     "das Verfahren rechnet höchstens " + std::to_string(MaxKanaele) + ".");
    if (auslass.empty()) AuslaesseNennen(b, fehler);
  }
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

// The rising reaches, each with both inverts: the table keeps its levels,
// the upper one and a slope below 0 to the lower one, and the design
// computes it at the least slope, which `pruefen` names as a fault of the
// stock to be mended.
void SteigendeHinweise(const Bestand& b, std::vector<std::string>& hinweise) {
  for (const Haltung& h : b.haltungen) {
    if (!Steigend(h)) continue;
    std::string z = "Haltung " + h.name + " steigt: Sohle oben " + Punkthoehe(*h.sohleOben) +
                    ", unten " + Punkthoehe(*h.sohleUnten) + " (";
    ZahlAnhaengen(z, *h.sohleUnten - *h.sohleOben, 0, 3, Konsolenform.dezimalzeichen);
    z += " m höher auf ";
    ZahlAnhaengen(z, *h.laenge, 0, 2, Konsolenform.dezimalzeichen);
    hinweise.push_back(z +
                       " m): beide Sohlhöhen geschrieben, Js unter 0; entwerfen rechnet sie mit "
                       "dem kleinsten Gefälle 0.05 ‰, pruefen nennt sie; bitte die Sohlhöhen in "
                       "der Datei prüfen.");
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
    // The fall from the upper invert the design lays to the file's lower
    // one (below 0 where the reach rises).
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

// Inhabitants as the table writes them: whole where they are, else with
// the two decimals of the format.
std::string Einwohnertext(long double ew) {
  return Zahltext(ew, std::fabs(ew - std::round(ew)) < 1e-9L ? 0 : 2, ',');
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
  const bool mitStatus = std::any_of(b.haltungen.begin(), b.haltungen.end(),
                                     [](const Haltung& h) { return h.status.has_value(); });
  if (mitStatus) s += std::string(1, Trenner) + std::string(SpalteStatus);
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
    feld(h.einwohner ? Einwohnertext(*h.einwohner) : "");
    feld(h.gewerbe ? Zahltext(*h.gewerbe, 1, ',') : "");
    if (mitStatus) feld(h.status ? std::to_string(*h.status) : "");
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
      sch.status = k.status;
      r.schaechte.push_back(std::move(sch));
    }
  if (!r.schaechte.empty()) {
    r.lagebezug = b.lagebezug;
    r.hoehenbezug = b.hoehenbezug;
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
  if (b.andererAuslass)
    hinweise.push_back(std::to_string(b.andererAuslass) +
                       " Haltungen oberhalb anderer Auslässe ausgelassen (--auslass).");
  if (!ohneHoehe.empty())
    hinweise.push_back("Ohne Geländehöhe (DMP, bei Bauwerken SBD), die Zellen bleiben leer: " +
                       namen(ohneHoehe) + ".");
  if (!ohneOrt.empty())
    hinweise.push_back("Ohne Koordinaten, nicht in der Schachttabelle: " + namen(ohneOrt) + ".");
  WaagerechteHinweise(b, hinweise);
  SteigendeHinweise(b, hinweise);
  DeckelHinweise(b, hinweise);
  FlaechenHinweis(b, hinweise);
  return hinweise;
}

}  // namespace

// Read, check, build the network, report: each phase a function above.
IsybauTabellen IsybauLesen(const Isybauquelle& quelle, std::string_view art,
                           std::string_view auslass) {
  IsybauTabellen t;
  Bestand b;
  if (!Einlesen(quelle, art, b, t.fehler)) return t;
  EinwohnerVerteilen(b);
  if (!auslass.empty() && !b.haltungen.empty() &&
      !NetzOberhalb(b, std::string(auslass), art, t.fehler))
    return t;
  for (const Haltungsfehler& f : b.haltungsfehler) t.fehler.push_back(f.text);
  const Schachtzufluesse netz = NetzBilden(b, auslass, t.fehler);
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

IsybauTabellen IsybauLesen(std::string_view xml, std::string_view art, std::string_view auslass) {
  if (xml.size() > IsybauHoechstens) {
    IsybauTabellen t;
    t.fehler.push_back("Die Datei ist größer als 256 MiB.");
    return t;
  }
  std::size_t an = 0;
  const Isybauquelle quelle{
      .lesen =
          [&](char* puffer, std::size_t n) {
            n = std::min(n, xml.size() - an);
            std::copy_n(xml.data() + an, n, puffer);
            an += n;
            return static_cast<long>(n);
          },
      .vonVorn =
          [&] {
            an = 0;
            return true;
          },
  };
  return IsybauLesen(quelle, art, auslass);
}

}  // namespace kanalnetz::plan
