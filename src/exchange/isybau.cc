#include "exchange/isybau.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "drawing/xmltext.h"
#include "files/arbeitsdateien.h"
#include "network/netz.h"
#include "network/pruefung.h"
#include "project/zahlen.h"
#include "register/schachtnetz.h"

namespace kanalnetz::plan {

namespace {

// A decimal of the schema: its decimals and the bound its digits set
// (|x| below it).
struct Dezimalfeld {
  int stellen;
  long double grenze;
};
constexpr Dezimalfeld Rechtswert{3, 1e8L}, Hochwert{3, 1e7L}, Hoehe{3, 1e4L}, Tiefe{2, 1e3L},
    Laenge{2, 1e4L}, Rauheit{4, 1e3L}, Abfluss{3, 1e3L}, Geschwindigkeit{2, 1e2L}, Prozent{1, 1e3L},
    Flaeche{4, 1e2L}, Beiwert{2, 1e2L}, Dichte{2, 1e3L}, Einwohnerwerte{2, 1e4L},
    Zufluss{1, 1e3L};

// The schema's longest names and texts used here, in characters.
constexpr std::size_t ObjektbezeichnungHoechstens = 30;
constexpr std::size_t LiegenschaftsnummerHoechstens = 20;
constexpr std::size_t LiegenschaftsbezeichnungHoechstens = 255;
constexpr std::size_t RechenlaufHoechstens = 30;
constexpr std::size_t CrsLageHoechstens = 30, CrsHoeheHoechstens = 20;

// A text of the title page on one line: each line break (and any other
// control character) as one blank. The municipality may stand on the
// title page in lines; as the Liegenschaftsbezeichnung it is one name.
std::string EineZeile(std::string_view text) {
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    s += c < ' ' || c == 0x7F ? ' ' : text[i];
  }
  return s;
}

// The data state: the planning stage the title page names, else the design
// stage (Entwurfsplanung).
int Datenstatus(const std::string& phase) {
  if (phase.find("Genehmigung") != std::string::npos) return 5;
  if (phase.find("Ausführung") != std::string::npos) return 6;
  if (phase.find("Vorplanung") != std::string::npos || phase.find("Generell") != std::string::npos)
    return 3;
  return 4;
}

// Whether x, rounded to the field's places, lies within its range.
bool Darstellbar(long double x, Dezimalfeld f) {
  const std::string text = Fest(x, 0, f.stellen);
  return std::isfinite(x) && std::fabs(std::strtold(text.c_str(), nullptr)) < f.grenze;
}

}  // namespace

namespace {

class Schreiber {
 public:
  explicit Schreiber(IsybauErgebnis& e) : e_(e) {}

  void Auf(const char* element, std::string_view attribute = {}) {
    Einzug();
    s_ += '<';
    s_ += element;
    s_ += attribute;
    s_ += ">\n";
    ++tiefe_;
  }
  void Zu(const char* element) {
    --tiefe_;
    Einzug();
    s_ += "</";
    s_ += element;
    s_ += ">\n";
  }
  void Text(const char* element, std::string_view text) {
    Einzug();
    s_ += '<';
    s_ += element;
    s_ += '>';
    XmlTextAnhaengen(s_, text);
    s_ += "</";
    s_ += element;
    s_ += ">\n";
  }
  void Ganz(const char* element, long long n) { Text(element, std::to_string(n)); }
  // A decimal rounded to the field's places; outside its range an error
  // naming `objekt`.
  void Zahl(const char* element, long double x, Dezimalfeld f, const std::string& objekt) {
    const std::string text = Fest(x, 0, f.stellen);
    if (!Darstellbar(x, f)) {
      e_.fehler.push_back(objekt + ": " + element + " " + Fest(x, 0, f.stellen) +
                          " liegt außerhalb dessen, was ISYBAU erlaubt (unter " +
                          Fest(f.grenze, 0, 0) + ").");
      return;
    }
    Text(element, text);
  }
  // A name within the schema's length and on one line, else an error
  // naming it.
  bool Name(const std::string& name, std::size_t hoechstens, const std::string& was) {
    if (Zeichenzahl(name) <= hoechstens && !name.empty() && !MitSteuerzeichen(name)) return true;
    e_.fehler.push_back(name.empty() ? was + " ist leer."
                        : MitSteuerzeichen(name)
                            ? was + " \"" + Sichtbar(name) + "\" enthält ein Steuerzeichen."
                            : was + " \"" + name + "\" ist länger als " +
                                  std::to_string(hoechstens) + " Zeichen, wie ISYBAU sie erlaubt.");
    return false;
  }
  void Fehler(std::string z) { e_.fehler.push_back(std::move(z)); }
  std::string& text() { return s_; }

 private:
  void Einzug() { s_.append(static_cast<std::size_t>(2 * tiefe_), ' '); }

  IsybauErgebnis& e_;
  std::string s_;
  int tiefe_ = 0;
};

constexpr const char* Stammkennung = "STA01";
// The system the method designs: the combined sewer in closed pipes.
constexpr const char* Mischsystem = "KM";
constexpr const char* Hydraulikkennung = "HYD01";
constexpr const char* Klassen[] = {"", "", "II", "III", "IV"};

void Kollektiv(Schreiber& w, const char* kennung, int art, const IsybauOptionen& o,
               bool geometrie) {
  w.Auf("Kollektiv");
  w.Text("Kennung", kennung);
  w.Ganz("Kollektivart", art);
  w.Auf("Kollektiveigenschaft");
  if (art == 1) {
    w.Auf("Stammdaten");
    w.Ganz("Stammdatentyp", 1);  // the structural stock, as designed
    w.Text("Bautechnik", "true");
    w.Text("Geometrie", geometrie ? "true" : "false");
    w.Text("Sanierung", "false");
    w.Text("Umfeld", "false");
    w.Zu("Stammdaten");
  } else {
    w.Auf("Hydraulikdaten");
    w.Text("Verfahren", "false");
    w.Text("Rechennetz", "true");
    w.Text("Gebiet", "true");
    w.Text("Flaechen", "true");
    w.Text("Belastung", "true");
    w.Text("Berechnung", "true");
    w.Zu("Hydraulikdaten");
  }
  w.Zu("Kollektiveigenschaft");
  w.Ganz("Regelwerk", 5);  // Arbeitshilfen Abwasser (ISYBAU 2013)
  w.Text("Bearbeitungsstand", o.datum);
  w.Zu("Kollektiv");
}

// The reference system of position the file names, and how it writes the
// eastings: the name the stock data gave it where the project was read from
// them, else the name of the project's EPSG code (its code where it has no
// name), none without either.
struct Ortsbezug {
  std::string name;                  // CRSLage, empty where the project has none
  const Lagebezug* bezug = nullptr;  // its zone or strip, where the name is known
  bool zoneAbgezogen = false;        // a UTM zone taken off an easting
};

Ortsbezug OrtsbezugDes(const Register& r) {
  Ortsbezug o;
  if (!r.lagebezug.empty()) {
    o.name = r.lagebezug;
  } else if (r.epsg) {
    const Lagebezug* l = LagebezugZumCode(*r.epsg);
    o.name = l ? std::string(l->name) : "EPSG:" + std::to_string(*r.epsg);
  }
  o.bezug = LagebezugNamens(o.name);
  return o;
}

// The easting as the file's reference system holds it. A UTM easting with
// its zone in front (32500000 in ETRS89_UTM32, as surveys often hand them)
// is written without it, as the system defines it; one with another zone in
// front, a UTM easting outside its zone (100 000 to 900 000 m) and a
// Gauss-Krüger easting outside its strip are errors naming the manhole:
// a GIS would place them elsewhere.
long double Ostwert(Schreiber& w, long double e, Ortsbezug& o, const std::string& schacht) {
  if (!o.bezug) return e;
  std::string fehler;
  e = OstwertImBezug(e, *o.bezug, o.zoneAbgezogen, fehler);
  if (!fehler.empty()) w.Fehler(OstwertFehler(schacht, e, fehler, *o.bezug));
  return e;
}

// A point with its height, and its place where the manhole has one.
void Punkt(Schreiber& w, const Netzschacht& s, long double hoehe, const char* attribut,
           Ortsbezug& o) {
  w.Auf("Punkt");
  if (s.rechtswert && s.hochwert) {
    w.Zahl("Rechtswert", Ostwert(w, s.rechtswert->wert(), o, s.name), Rechtswert,
           "Schacht " + s.name);
    w.Zahl("Hochwert", s.hochwert->wert(), Hochwert, "Schacht " + s.name);
  }
  w.Zahl("Punkthoehe", hoehe, Hoehe, "Schacht " + s.name);
  w.Text("PunktattributAbwasser", attribut);
  w.Zu("Punkt");
}

// The status of the stock (G105) where the object came with one, else 1
// (geplant), the status of a design.
int StatusOder(const std::optional<int>& status) {
  return status.value_or(1);
}

void Schachtanlage(Schreiber& w, const Netzschacht& s, const Register& r, Ortsbezug& o) {
  const Schacht* eintrag = r.SchachtNamens(s.name);
  w.Auf("AbwassertechnischeAnlage");
  w.Text("Objektbezeichnung", s.name);
  w.Ganz("Objektart", 2);
  w.Ganz("Status", StatusOder(eintrag ? eintrag->status : std::nullopt));
  w.Text("Entwaesserungsart", Mischsystem);
  w.Auf("Knoten");
  w.Ganz("KnotenTyp", 0);
  w.Auf("Schacht");
  w.Zahl("Schachttiefe", s.gelaende - s.tiefsteSohle, Tiefe, "Schacht " + s.name);
  w.Zu("Schacht");
  w.Zu("Knoten");
  // The levels always, the place where the project has it.
  w.Auf("Geometrie");
  w.Text("GeoObjekttyp", "P");
  w.Auf("Geometriedaten");
  w.Auf("Knoten");
  Punkt(w, s, s.gelaende, "DMP", o);
  Punkt(w, s, s.tiefsteSohle, "SMP", o);
  w.Zu("Knoten");
  w.Zu("Geometriedaten");
  if (s.rechtswert && !o.name.empty()) w.Text("CRSLage", o.name);
  w.Zu("Geometrie");
  w.Zu("AbwassertechnischeAnlage");
}

const Netzschacht& SchachtIm(const Schachtnetz& netz, const std::string& name) {
  for (const Netzschacht& s : netz.schaechte)
    if (s.name == name) return s;
  return netz.schaechte.front();  // every reach's manholes are in the network
}

// The reach as a line from the centre of its upper manhole to that of its
// lower one, each end with its invert: Start and Ende of one Kante.
void Haltungslinie(Schreiber& w, const Netzhaltung& h, const Schachtnetz& netz, Ortsbezug& o) {
  const Netzschacht& oben = SchachtIm(netz, h.oben);
  const Netzschacht& unten = SchachtIm(netz, h.unten);
  w.Auf("Geometrie");
  w.Ganz("GeoObjektart", 4);  // Haltung
  w.Text("GeoObjekttyp", "L");
  w.Auf("Geometriedaten");
  w.Auf("Kanten");
  w.Auf("Kante");
  for (auto [element, s, sohle] : {std::tuple{"Start", &oben, h.sohleOben},
                                   std::tuple{"Ende", &unten, h.sohleUnten}}) {
    w.Auf(element);
    if (s->rechtswert && s->hochwert) {
      w.Zahl("Rechtswert", Ostwert(w, s->rechtswert->wert(), o, s->name), Rechtswert,
             "Schacht " + s->name);
      w.Zahl("Hochwert", s->hochwert->wert(), Hochwert, "Schacht " + s->name);
    }
    w.Zahl("Punkthoehe", sohle, Hoehe, "Haltung " + h.haltung);
    w.Text("PunktattributAbwasser", "SMP");
    w.Zu(element);
  }
  w.Zu("Kante");
  w.Zu("Kanten");
  w.Zu("Geometriedaten");
  if (oben.rechtswert && unten.rechtswert && !o.name.empty()) w.Text("CRSLage", o.name);
  w.Zu("Geometrie");
}

void Haltungsanlage(Schreiber& w, const Projekt& p, const Register& r, const Netzhaltung& h,
                    const Schachtnetz& netz, Ortsbezug& o) {
  const Kanal& k = p.Kanaele(h.kanal);
  const Haltungsangaben* eintrag = r.Kanal(h.kanal);
  const std::string objekt = "Haltung " + h.haltung;
  w.Auf("AbwassertechnischeAnlage");
  w.Text("Objektbezeichnung", h.haltung);
  w.Ganz("Objektart", 1);
  w.Ganz("Status", StatusOder(eintrag ? eintrag->status : std::nullopt));
  w.Text("Entwaesserungsart", Mischsystem);
  w.Auf("Kante");
  w.Ganz("KantenTyp", 0);
  w.Text("KnotenZulauf", h.oben);
  w.Ganz("KnotenZulaufTyp", 0);
  w.Text("KnotenAblauf", h.unten);
  w.Ganz("KnotenAblaufTyp", 0);
  w.Zahl("SohlhoeheZulauf", h.sohleOben, Hoehe, objekt);
  w.Zahl("SohlhoeheAblauf", h.sohleUnten, Hoehe, objekt);
  w.Zahl("Laenge", k.Laenge.wert(), Laenge, objekt);
  // Only a code of the list G102 (a project file edited by hand may hold
  // another); IsybauSchreiben says which it left out.
  if (MaterialZumCode(h.material)) w.Text("Material", h.material);
  w.Auf("Profil");
  w.Text("SonderprofilVorhanden", "false");
  w.Ganz("Profilart", 0);  // the circle
  const long long dn = std::llroundl(k.DN.wert() * Tausend);
  w.Ganz("Profilbreite", dn);
  w.Ganz("Profilhoehe", dn);
  w.Zu("Profil");
  w.Auf("Haltung");
  w.Ganz("HaltungsFunktion", 1);  // a transport sewer
  w.Zu("Haltung");
  w.Zu("Kante");
  Haltungslinie(w, h, netz, o);
  w.Zu("AbwassertechnischeAnlage");
}

void Objektbezug(Schreiber& w, const char* element, const std::string& haltung) {
  w.Auf(element);
  w.Text("Objektbezeichnung", haltung);
  w.Ganz("HydObjektTyp", 1);
  w.Zu(element);
}

// The one Berechnung: the run and every reach's results. The overloaded
// reaches and a utilisation beyond the schema are named in `hinweise`.
void Ergebnisse(Schreiber& w, const Projekt& p, const Schachtnetz& netz, const IsybauOptionen& o,
                const Kanalnamen& namen, std::vector<std::string>& hinweise) {
  std::vector<int> ohneWasserstand;
  std::string ohneGrad;  // the reaches at 1000 % or more, with their utilisation
  w.Auf("Berechnungen");
  w.Auf("Berechnung");
  w.Auf("BerechnungInfo");
  w.Text("Rechenlaufkennung", o.projekt);
  w.Ganz("ArtErgebnisse", 1);
  w.Text("DatumBerechnung", o.datum);
  w.Text("Berechnungsmodell", o.programm);
  w.Ganz("Berechnungsverfahrenallgemein", 1);  // simplified network calculation
  // H501: 2 the time-coefficient method; the flow-time method is the
  // simplified calculation along the strands, reach by reach in flow order
  // with the rain of the flow time (1).
  w.Ganz("Berechnungsverfahren", p.fliesszeit ? 1 : 2);
  w.Zu("BerechnungInfo");
  for (const Netzhaltung& h : netz.haltungen) {
    const Kanal& k = p.Kanaele(h.kanal);
    const std::string objekt = "Haltung " + h.haltung;
    w.Auf("HydraulikObjekt");
    w.Text("Objektbezeichnung", h.haltung);
    w.Ganz("HydObjektTyp", 1);
    w.Auf("Haltung");
    w.Zahl("Vollfuellleistung", k.Qvoll.wert(), Abfluss, objekt);
    w.Zahl("Vollfuellgeschw", k.vvoll.wert(), Geschwindigkeit, objekt);
    w.Zahl("Trockenwetterabfluss", k.Qtr.wert(), Abfluss, objekt);
    w.Zahl("Trockenwettergeschw", k.vtr.wert(), Geschwindigkeit, objekt);
    w.Zahl("TwWasserstandOben", h.sohleOben + k.htr.wert(), Hoehe, objekt);
    w.Zahl("TwWasserstandUnten", h.sohleUnten + k.htr.wert(), Hoehe, objekt);
    w.Zahl("maxAbfluss", k.Qgesamt.wert(), Abfluss, objekt);
    w.Zahl("maxGeschw", k.vges.wert(), Geschwindigkeit, objekt);
    // An overloaded reach runs under pressure; the design holds its
    // water level at the crown and knows no pressure line, so it gives
    // none.
    if (!Ueberlastet(k)) {
      w.Zahl("maxWasserstandOben", h.sohleOben + k.hges.wert(), Hoehe, objekt);
      w.Zahl("maxWasserstandUnten", h.sohleUnten + k.hges.wert(), Hoehe, objekt);
    } else {
      ohneWasserstand.push_back(h.kanal);
    }
    // The Auslastungsgrad is optional: one of 1000 % or more, beyond the
    // schema's digits, is left out of that reach and the reach named, so
    // that the overloaded stock network is still handed on.
    if (k.Qvoll.wert() > 0) {
      const long double grad = k.Qgesamt.wert() / k.Qvoll.wert() * 100;
      if (Darstellbar(grad, Prozent)) {
        w.Zahl("Auslastungsgrad", grad, Prozent, objekt);
      } else {
        ohneGrad += ohneGrad.empty() ? " Kanal " : ", Kanal ";
        KanalnameAnhaengen(ohneGrad, h.kanal, namen);
        ohneGrad += " mit ";
        ZahlAnhaengen(ohneGrad, grad, 0, Prozent.stellen, Konsolenform.dezimalzeichen);
        ohneGrad += " %";
      }
    }
    w.Zu("Haltung");
    w.Zu("HydraulikObjekt");
  }
  w.Zu("Berechnung");
  w.Zu("Berechnungen");
  if (!ohneGrad.empty())
    hinweise.push_back(
        "Ohne Auslastungsgrad in der Datei (ISYBAU erlaubt ihn unter 1000 %):" + ohneGrad + ".");
  if (ohneWasserstand.empty()) return;
  std::string z =
      "Überlastet, ohne maximalen Wasserstand in der Datei (die Bemessung kennt keine "
      "Drucklinie):";
  for (std::size_t i = 0; i < ohneWasserstand.size(); ++i) {
    z += i ? ", Kanal " : " Kanal ";
    KanalnameAnhaengen(z, ohneWasserstand[i], namen);
  }
  hinweise.push_back(z + ".");
}

// The region that carries a reach's inhabitants: "E" and the reach number
// in two digits of base 36 (E07, E5K for reach 200), within the three
// characters of a Gebietskennung and apart from the classes' II, III, IV.
std::string Einwohnergebiet(int kanal) {
  constexpr const char* Ziffern = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return std::string("E") + Ziffern[kanal / 36 % 36] + Ziffern[kanal % 36];
}

// The runoff classes as regions with their settlement density, and every
// reach's inhabitants as a region of its own with its Einwohnerwerte.
void Gebiete(Schreiber& w, const Projekt& p, const Schachtnetz& netz) {
  w.Auf("Gebiete");
  for (int c = 2; c <= 4; ++c) {
    w.Auf("Gebiet");
    w.Text("Gebietskennung", Klassen[c]);
    w.Text("Gebietsname", std::string("Abflussklasse ") + Klassen[c]);
    w.Zahl("Einwohnerdichte", p.Siedlungsdichte[c].wert(), Dichte,
           std::string("Klasse ") + Klassen[c]);
    w.Zu("Gebiet");
  }
  for (const Netzhaltung& h : netz.haltungen) {
    w.Auf("Gebiet");
    w.Text("Gebietskennung", Einwohnergebiet(h.kanal));
    w.Text("Gebietsname", "Einwohner Kanal " + std::to_string(h.kanal));
    w.Zahl("Einwohnerwerte", p.Kanaele(h.kanal).EW.wert(), Einwohnerwerte,
           "Haltung " + h.haltung);
    w.Zu("Gebiet");
  }
  w.Zu("Gebiete");
}

// The areas of every reach by runoff class, each with its class's Psi, and
// for every reach an area of 0 ha in the region of its inhabitants, which
// ties them to the reach.
void Flaechen(Schreiber& w, const Projekt& p, const Schachtnetz& netz) {
  w.Auf("Flaechen");
  long long nummer = 0;
  for (const Netzhaltung& h : netz.haltungen) {
    const Kanal& k = p.Kanaele(h.kanal);
    const Float48* fl[] = {nullptr, nullptr, &k.Fl2, &k.Fl3, &k.Fl4};
    for (int c = 2; c <= 4; ++c) {
      if (!(fl[c]->wert() > 0)) continue;
      w.Auf("Flaeche");
      w.Ganz("Flaechennummer", ++nummer);
      w.Text("Flaechenbezeichnung", "Kanal " + std::to_string(h.kanal) + " Klasse " + Klassen[c]);
      w.Zahl("Flaechengroesse", fl[c]->wert(), Flaeche, "Haltung " + h.haltung);
      w.Zahl("Abflussbeiwert", p.Psi[c].wert(), Beiwert, std::string("Klasse ") + Klassen[c]);
      w.Text("Gebietskennung", Klassen[c]);
      Objektbezug(w, "HydraulikObjekt", h.haltung);
      w.Zu("Flaeche");
    }
    w.Auf("Flaeche");
    w.Ganz("Flaechennummer", ++nummer);
    w.Text("Flaechenbezeichnung", "Kanal " + std::to_string(h.kanal) + " Einwohner");
    w.Text("Flaechengroesse", "0.0000");
    w.Text("Gebietskennung", Einwohnergebiet(h.kanal));
    Objektbezug(w, "HydraulikObjekt", h.haltung);
    w.Zu("Flaeche");
  }
  w.Zu("Flaechen");
}

// Every reach's commercial waste water (Qsg) as a single discharger at the
// reach, its commercial inflow in l/s with the one decimal the format
// holds; a Qsg with more digits is named in `hinweise`.
void Einleiter(Schreiber& w, const Projekt& p, const Schachtnetz& netz, const Kanalnamen& namen,
               std::vector<std::string>& hinweise) {
  std::string gerundet;
  bool offen = false;
  for (const Netzhaltung& h : netz.haltungen) {
    const long double qsg = p.Kanaele(h.kanal).Qsg.wert() * Tausend;
    if (!(qsg > 0)) continue;
    if (!offen) {
      w.Auf("Systembelastungen");
      w.Auf("Einleiterkollektive");
      w.Auf("Einleiterkollektiv");
      w.Text("Einleiterkollektivkennung", "GEW");
      w.Auf("ListeEinzeleinleiter");
      offen = true;
    }
    if (std::fabs(qsg * 10 - std::round(qsg * 10)) > 1e-6L) {
      gerundet += gerundet.empty() ? " Kanal " : ", Kanal ";
      KanalnameAnhaengen(gerundet, h.kanal, namen);
    }
    w.Auf("Einzeleinleiter");
    Objektbezug(w, "HydraulikObjekt", h.haltung);
    w.Auf("Trockenwetter");
    w.Auf("TrwEinzelwerte");
    w.Auf("Schmutzwasser");
    w.Auf("SwEinzelwerte");
    w.Zahl("GewerblicherZufluss", qsg, Zufluss, "Haltung " + h.haltung);
    w.Zu("SwEinzelwerte");
    w.Zu("Schmutzwasser");
    w.Zu("TrwEinzelwerte");
    w.Zu("Trockenwetter");
    w.Zu("Einzeleinleiter");
  }
  if (!offen) return;
  w.Zu("ListeEinzeleinleiter");
  w.Zu("Einleiterkollektiv");
  w.Zu("Einleiterkollektive");
  w.Zu("Systembelastungen");
  if (!gerundet.empty())
    hinweise.push_back("Qsg auf 0.1 l/s gerundet (ISYBAU hält den gewerblichen Zufluss so):" +
                       gerundet + ".");
}

void Hydraulik(Schreiber& w, const Projekt& p, const Schachtnetz& netz, const IsybauOptionen& o,
               const Kanalnamen& namen, std::vector<std::string>& hinweise) {
  w.Auf("Hydraulikdatenkollektiv");
  w.Text("Kennung", Hydraulikkennung);
  w.Auf("Rechennetz");
  w.Text("Stammdatenkennung", Stammkennung);
  w.Auf("HydraulikObjekte");
  for (const Netzhaltung& h : netz.haltungen) {
    const Kanal& k = p.Kanaele(h.kanal);
    w.Auf("HydraulikObjekt");
    w.Text("Objektbezeichnung", h.haltung);
    w.Ganz("HydObjektTyp", 1);
    w.Auf("Haltung");
    w.Ganz("Rauigkeitsansatz", 1);  // Prandtl-Colebrook
    w.Zahl("RauigkeitsbeiwertKb", k.kb.wert() * Tausend, Rauheit, "Haltung " + h.haltung);
    w.Zahl("Berechnungslaenge", k.Laenge.wert(), Laenge, "Haltung " + h.haltung);
    w.Zu("Haltung");
    w.Zu("HydraulikObjekt");
  }
  // Every outlet a node of the network: a free outlet, where the water
  // leaves the network designed.
  for (const Netzschacht& s : netz.schaechte) {
    if (!s.auslass) continue;
    w.Auf("HydraulikObjekt");
    w.Text("Objektbezeichnung", s.name);
    w.Ganz("HydObjektTyp", 10);
    w.Auf("FreierAuslass");
    w.Zu("FreierAuslass");
    w.Zu("HydraulikObjekt");
  }
  w.Zu("HydraulikObjekte");
  w.Zu("Rechennetz");
  Gebiete(w, p, netz);
  Flaechen(w, p, netz);
  Einleiter(w, p, netz, namen, hinweise);
  Ergebnisse(w, p, netz, o, namen, hinweise);
  w.Zu("Hydraulikdatenkollektiv");
}

}  // namespace

IsybauErgebnis IsybauSchreiben(const Projekt& p, const Register& r, const IsybauOptionen& o) {
  IsybauErgebnis e;
  Schachtnetz netz;
  if (!SchachtnetzFuerDieAusgabe(r, p, "keine ISYBAU-Datei", netz, e.fehler, e.hinweise)) return e;
  Schreiber w(e);
  const std::string bezeichnung =
      r.titel.gemeinde.empty() ? o.projekt : EineZeile(r.titel.gemeinde);
  w.Name(o.liegenschaft, LiegenschaftsnummerHoechstens, "Die Liegenschaftsnummer");
  w.Name(bezeichnung, LiegenschaftsbezeichnungHoechstens, "Die Liegenschaftsbezeichnung");
  w.Name(o.projekt, RechenlaufHoechstens, "Der Projektname (Rechenlaufkennung)");
  for (const Netzhaltung& h : netz.haltungen)
    w.Name(h.haltung, ObjektbezeichnungHoechstens,
           "Die Haltung von Kanal " + std::to_string(h.kanal));
  for (const Netzschacht& s : netz.schaechte)
    w.Name(s.name, ObjektbezeichnungHoechstens, "Der Schacht");
  for (const Netzhaltung& h : netz.haltungen)
    if (!h.material.empty() && !MaterialZumCode(h.material))
      e.hinweise.push_back("Kanal " + std::to_string(h.kanal) + ": \"" + Sichtbar(h.material) +
                           "\" ist kein Material der ISYBAU-Liste G102 (etwa STZ Steinzeug, B "
                           "Beton, PVCU, PP, GGG); die Haltung steht ohne Material in der "
                           "Datei.");
  const bool geometrie = std::any_of(netz.schaechte.begin(), netz.schaechte.end(),
                                     [](const Netzschacht& s) { return s.rechtswert.has_value(); });

  w.text() = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  w.Auf("Identifikation", std::string(" xmlns=\"") + IsybauNamensraum + "\"");
  w.Text("Version", IsybauVersion);
  w.Auf("Admindaten");
  w.Auf("Liegenschaft");
  w.Text("Liegenschaftsnummer", o.liegenschaft);
  w.Text("Liegenschaftsbezeichnung", bezeichnung);
  w.Zu("Liegenschaft");
  if (!r.hoehenbezug.empty()) {
    w.Name(r.hoehenbezug, CrsHoeheHoechstens, "Der Höhenbezug");
    w.Auf("Geometrie");
    w.Text("CRSHoehe", r.hoehenbezug);
    w.Zu("Geometrie");
  }
  w.Zu("Admindaten");
  w.Auf("Datenkollektive");
  w.Ganz("Datenstatus", Datenstatus(r.titel.planungsphase));
  w.Text("Erstellungsdatum", o.datum);
  w.Auf("Kennungen");
  Kollektiv(w, Stammkennung, 1, o, geometrie);
  Kollektiv(w, Hydraulikkennung, 3, o, geometrie);
  w.Zu("Kennungen");
  w.Auf("Stammdatenkollektiv");
  w.Text("Kennung", Stammkennung);
  Ortsbezug ort = OrtsbezugDes(r);
  if (!ort.name.empty()) w.Name(ort.name, CrsLageHoechstens, "Der Lagebezug");
  for (const Netzschacht& s : netz.schaechte) Schachtanlage(w, s, r, ort);
  for (const Netzhaltung& h : netz.haltungen) Haltungsanlage(w, p, r, h, netz, ort);
  w.Zu("Stammdatenkollektiv");
  Hydraulik(w, p, netz, o, Haltungsnamen(r), e.hinweise);
  w.Zu("Datenkollektive");
  w.Zu("Identifikation");
  if (ort.zoneAbgezogen) e.hinweise.push_back(ZoneAbgezogenHinweis(*ort.bezug));
  if (!e.fehler.empty()) return e;
  e.xml = std::move(w.text());
  return e;
}

}  // namespace kanalnetz::plan
