#include "exchange/isybau.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
    Flaeche{4, 1e2L}, Beiwert{2, 1e2L}, Dichte{2, 1e3L};

// The schema's longest names and texts used here, in characters.
constexpr std::size_t ObjektbezeichnungHoechstens = 30;
constexpr std::size_t LiegenschaftsnummerHoechstens = 20;
constexpr std::size_t LiegenschaftsbezeichnungHoechstens = 255;
constexpr std::size_t RechenlaufHoechstens = 30;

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
    w.Text("Belastung", "false");
    w.Text("Berechnung", "true");
    w.Zu("Hydraulikdaten");
  }
  w.Zu("Kollektiveigenschaft");
  w.Ganz("Regelwerk", 5);  // Arbeitshilfen Abwasser (ISYBAU 2013)
  w.Text("Bearbeitungsstand", o.datum);
  w.Zu("Kollektiv");
}

void Punkt(Schreiber& w, const Netzschacht& s, long double hoehe, const char* attribut) {
  w.Auf("Punkt");
  if (s.rechtswert && s.hochwert) {
    w.Zahl("Rechtswert", s.rechtswert->wert(), Rechtswert, "Schacht " + s.name);
    w.Zahl("Hochwert", s.hochwert->wert(), Hochwert, "Schacht " + s.name);
  }
  w.Zahl("Punkthoehe", hoehe, Hoehe, "Schacht " + s.name);
  w.Text("PunktattributAbwasser", attribut);
  w.Zu("Punkt");
}

void Schachtanlage(Schreiber& w, const Netzschacht& s, const Register& r) {
  w.Auf("AbwassertechnischeAnlage");
  w.Text("Objektbezeichnung", s.name);
  w.Ganz("Objektart", 2);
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
  Punkt(w, s, s.gelaende, "DMP");
  Punkt(w, s, s.tiefsteSohle, "SMP");
  w.Zu("Knoten");
  w.Zu("Geometriedaten");
  if (s.rechtswert && r.epsg) w.Text("CRSLage", "EPSG:" + std::to_string(*r.epsg));
  w.Zu("Geometrie");
  w.Zu("AbwassertechnischeAnlage");
}

void Haltungsanlage(Schreiber& w, const Projekt& p, const Netzhaltung& h) {
  const Kanal& k = p.Kanaele(h.kanal);
  const std::string objekt = "Haltung " + h.haltung;
  w.Auf("AbwassertechnischeAnlage");
  w.Text("Objektbezeichnung", h.haltung);
  w.Ganz("Objektart", 1);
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
  w.Zu("HydraulikObjekte");
  w.Zu("Rechennetz");

  // The runoff classes as regions with their settlement density.
  w.Auf("Gebiete");
  for (int c = 2; c <= 4; ++c) {
    w.Auf("Gebiet");
    w.Text("Gebietskennung", Klassen[c]);
    w.Text("Gebietsname", std::string("Abflussklasse ") + Klassen[c]);
    w.Zahl("Einwohnerdichte", p.Siedlungsdichte[c].wert(), Dichte,
           std::string("Klasse ") + Klassen[c]);
    w.Zu("Gebiet");
  }
  w.Zu("Gebiete");
  bool flaechen = false;
  for (const Netzhaltung& h : netz.haltungen) {
    const Kanal& k = p.Kanaele(h.kanal);
    for (const Float48* f : {&k.Fl2, &k.Fl3, &k.Fl4}) flaechen = flaechen || f->wert() > 0;
  }
  if (flaechen) {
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
    }
    w.Zu("Flaechen");
  }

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
  for (const Netzschacht& s : netz.schaechte) Schachtanlage(w, s, r);
  for (const Netzhaltung& h : netz.haltungen) Haltungsanlage(w, p, h);
  w.Zu("Stammdatenkollektiv");
  Hydraulik(w, p, netz, o, Haltungsnamen(r), e.hinweise);
  w.Zu("Datenkollektive");
  w.Zu("Identifikation");
  if (!e.fehler.empty()) return e;
  e.xml = std::move(w.text());
  return e;
}

}  // namespace kanalnetz::plan
