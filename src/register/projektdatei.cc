#include "register/projektdatei.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "console/fehler.h"
#include "files/dateisystem.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "project/zahlen.h"
#include "register/jsontext.h"

namespace kanalnetz::plan {

namespace {

using Json = nlohmann::ordered_json;

// The ISYBAU 2013 material list G102 (1302-referenzlisten.xsd, MaterialType),
// codes and meanings as the schema gives them (its spelling mistakes
// mended: Asbestzement, Nichtidentifiziertes).
constexpr Material Liste[] = {
    {"AZ", "Asbestzement"},
    {"B", "Beton"},
    {"BS", "Betonsegmente"},
    {"CNS", "Edelstahl"},
    {"EIS", "Nichtidentifiziertes Eisen und Stahl"},
    {"FZ", "Faserzement"},
    {"GFK", "Glasfaserverstärkter Kunststoff"},
    {"GG", "Grauguss"},
    {"GGG", "Duktiles Gusseisen"},
    {"KST", "Nichtidentifizierter Kunststoff"},
    {"MA", "Mauerwerk"},
    {"OB", "Ortbeton"},
    {"P", "Porosit"},
    {"PC", "Polymerbeton"},
    {"PCC", "Polymermodifizierter Zementbeton"},
    {"PE", "Polyethylen"},
    {"PEHD", "Polyethylen hoher Dichte"},
    {"PH", "Polyesterharz"},
    {"PHB", "Polyesterharzbeton"},
    {"PP", "Polypropylen"},
    {"PVC", "Polyvinylchlorid"},
    {"PVCU", "Polyvinylchlorid hart"},
    {"SFB", "Stahlfaserbeton"},
    {"SPB", "Spannbeton"},
    {"SB", "Stahlbeton"},
    {"ST", "Stahl"},
    {"STZ", "Steinzeug"},
    {"SZB", "Spritzbeton"},
    {"W", "Nichtidentifizierter Werkstoff"},
    {"ZG", "Ziegelwerk"},
    {"MIX", "unterschiedliche Werkstoffe"},
    {"BOD", "unbefestigt, anstehender Boden"},
    {"RAS", "Rasen"},
    {"PFL", "Pflaster"},
};

constexpr Titelfeld Titelliste[] = {
    {"titel", "Titel", &Titelangaben::titel},
    {"projektnummer", "Projektnummer", &Titelangaben::projektnummer},
    {"auftraggeber", "Vorhabenträger / Auftraggeber", &Titelangaben::auftraggeber},
    {"verfasser", "Verfasser", &Titelangaben::verfasser},
    {"gemeinde", "Gemeinde", &Titelangaben::gemeinde},
    {"planungsphase", "Planungsphase", &Titelangaben::planungsphase},
    {"anlage", "Anlage", &Titelangaben::anlage},
};

// A coordinate or level in the file: the stored value as a number; a
// Float48 converts to a double and back without loss.
void Zahl(Json& j, const char* name, const std::optional<Float48>& wert) {
  if (wert) j[name] = static_cast<double>(wert->wert());
}

std::optional<Float48> ZahlLesen(const Json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw std::invalid_argument(std::string(name) + " ist keine Zahl");
  const long double wert = it->get<double>();
  if (!Passt48(wert))
    throw std::invalid_argument(std::string(name) + " liegt außerhalb des Zahlenbereichs");
  return Float48(wert);
}

// A whole number within `von` to `bis`: a number with a fraction, or one
// beyond an int, is a damaged entry, never converted.
int GanzLesen(const Json& wert, const char* name, long long von, long long bis) {
  if (!wert.is_number_integer())
    throw std::invalid_argument(std::string(name) + " ist keine ganze Zahl");
  const auto ausserhalb = [&](const std::string& zahl) {
    return std::invalid_argument(std::string(name) + " " + zahl + " liegt außerhalb von " +
                                 std::to_string(von) + " bis " + std::to_string(bis));
  };
  if (wert.is_number_unsigned()) {
    const std::uint64_t u = wert.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(bis) || static_cast<long long>(u) < von)
      throw ausserhalb(std::to_string(u));
    return static_cast<int>(u);
  }
  const std::int64_t n = wert.get<std::int64_t>();
  if (n < von || n > bis) throw ausserhalb(std::to_string(n));
  return static_cast<int>(n);
}

// The checksum of a work file: 64-bit FNV-1a over its bytes, written as
// sixteen hexadecimal digits.
std::uint64_t Pruefsumme(std::string_view inhalt) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : inhalt) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(std::uint64_t x) {
  static constexpr char Ziffern[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, x >>= 4) text[static_cast<std::size_t>(i)] = Ziffern[x & 0xF];
  return text;
}

Json Dateikennung(std::uint64_t bytes, std::uint64_t summe) {
  Json j;
  j["bytes"] = bytes;
  j["fnv1a64"] = Hex(summe);
  return j;
}

void DateikennungLesen(const Json& j, const char* name, std::uint64_t& bytes,
                       std::uint64_t& summe) {
  const Json& d = j.at(name);
  const Json& b = d.at("bytes");
  if (!b.is_number_unsigned() && !(b.is_number_integer() && b.get<std::int64_t>() >= 0))
    throw std::invalid_argument(std::string("arbeitsdateien: ") + name + ": bytes ist keine Länge");
  bytes = b.get<std::uint64_t>();
  const Json& h = d.at("fnv1a64");
  const std::string text = h.is_string() ? h.get<std::string>() : std::string();
  if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
    throw std::invalid_argument(std::string("arbeitsdateien: ") + name +
                                ": fnv1a64 ist keine Prüfsumme");
  summe = std::stoull(text, nullptr, 16);
}

std::string TextLesen(const Json& j, const std::string& name) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return {};
  if (!it->is_string()) throw std::invalid_argument(name + " ist kein Text");
  return it->get<std::string>();
}

// A name or a material of the file (the entry `name` of `j`, called `vorne`
// and `was` in the message, "Kanal 3, " "haltung"): a text without control
// characters.
std::string NameLesen(const Json& j, const std::string& name, std::string_view was,
                      std::string_view vorne = {}) {
  std::string text = TextLesen(j, name);
  if (MitSteuerzeichen(text))
    throw std::invalid_argument(std::string(vorne) + std::string(was) + " \"" + Sichtbar(text) +
                                "\" enthält ein Steuerzeichen");
  return text;
}

// The revision table of the title page; a file of an older kanalplan has
// none.
std::vector<Indexzeile> IndizesLesen(const Json& projekt) {
  std::vector<Indexzeile> indizes;
  auto is = projekt.find("indizes");
  if (is == projekt.end() || is->is_null()) return indizes;
  for (const Json& k : is->get_ref<const Json::array_t&>()) {
    Indexzeile z{NameLesen(k, "index", "Index"), NameLesen(k, "datum", "Datum eines Index"),
                 TextLesen(k, "text")};
    if (z.index.empty()) throw std::invalid_argument("eine Zeile der Indizes ohne Index");
    indizes.push_back(std::move(z));
  }
  return indizes;
}

// The flow-time method: its name, the rain's source, the Anlaufzeit and
// each duration of the series with its depth and yield.
Json VerfahrenJson(const Fliesszeitverfahren& v) {
  Json j;
  j["name"] = "fliesszeit";
  j["ausgabe"] = v.regen.ausgabe;
  j["zelle"] = v.regen.zelle;
  j["wiederkehrzeit"] = v.regen.jahre;
  Zahl(j, "anlaufzeit", v.anlaufzeit);
  Json stufen = Json::array();
  for (const KostraStufe& s : v.regen.stufen) {
    Json k;
    k["dauer"] = s.dauer;
    Zahl(k, "hn", s.hoehe);
    Zahl(k, "rn", s.regenspende);
    stufen.push_back(std::move(k));
  }
  j["dauern"] = std::move(stufen);
  return j;
}

Float48 NoetigeZahl(const Json& j, const char* name) {
  std::optional<Float48> wert = ZahlLesen(j, name);
  if (!wert) throw std::invalid_argument(std::string("verfahren: ") + name + " fehlt");
  return *wert;
}

Fliesszeitverfahren VerfahrenLesen(const Json& j) {
  if (!j.is_object() || TextLesen(j, "name") != "fliesszeit")
    throw std::invalid_argument("verfahren: ein Bemessungsverfahren, das kanalplan nicht kennt");
  Fliesszeitverfahren v;
  v.regen.ausgabe = TextLesen(j, "ausgabe");
  v.regen.zelle = GanzLesen(j.at("zelle"), "zelle", 0, 999999999);
  v.regen.jahre = GanzLesen(j.at("wiederkehrzeit"), "wiederkehrzeit", 1, 100000);
  v.anlaufzeit = NoetigeZahl(j, "anlaufzeit");
  if (v.anlaufzeit < 0.0L) throw std::invalid_argument("verfahren: anlaufzeit unter 0");
  for (const Json& k : j.at("dauern").get_ref<const Json::array_t&>()) {
    KostraStufe s;
    s.dauer = GanzLesen(k.at("dauer"), "dauer", 1, 100000);
    s.hoehe = NoetigeZahl(k, "hn");
    s.regenspende = NoetigeZahl(k, "rn");
    // The interpolation takes the logarithms of D and hN, by rising D.
    if (!(s.hoehe > 0.0L) || (!v.regen.stufen.empty() && s.dauer <= v.regen.stufen.back().dauer))
      throw std::invalid_argument("verfahren: Dauern nicht steigend oder eine Höhe nicht über 0");
    v.regen.stufen.push_back(s);
  }
  if (v.regen.stufen.size() < 2) throw std::invalid_argument("verfahren: weniger als zwei Dauern");
  return v;
}

}  // namespace

bool MitSteuerzeichen(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

std::string Sichtbar(std::string_view text) {
  constexpr std::size_t Gezeigt = 40;  // characters, as a table's cell is quoted
  std::string aus(ErsteZeichen(text, Gezeigt));
  for (char& c : aus)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  if (aus.size() < text.size()) aus += "...";
  return aus;
}

std::span<const Material> Materialien() {
  return Liste;
}

const Material* MaterialZumCode(std::string_view code) {
  for (const Material& m : Liste)
    if (m.code == code) return &m;
  return nullptr;
}

bool Register::leer() const {
  return !epsg && lagebezug.empty() && hoehenbezug.empty() && !regen && !fliesszeit && kanaele.empty() && schaechte.empty() && begruendungen.empty() &&
         titel.indizes.empty() &&
         std::all_of(std::begin(Titelliste), std::end(Titelliste),
                     [&](const Titelfeld& f) { return (titel.*f.feld).empty(); });
}

std::span<const Titelfeld> Titelfelder() {
  return Titelliste;
}

std::string_view Titelbezeichnung(std::string Titelangaben::*feld) {
  for (const Titelfeld& f : Titelliste)
    if (f.feld == feld) return f.bezeichnung;
  return {};
}

std::string Regenquellentext(const Regenquelle& q) {
  return q.ausgabe + ", Zelle " + std::to_string(q.zelle) + ", D = " + std::to_string(q.dauer) +
         " min, T = " + std::to_string(q.jahre) + " a" +
         (q.ausHoehe ? " (aus der Regenhöhe HN)" : "");
}

const Schacht* Register::SchachtNamens(std::string_view name) const {
  for (const Schacht& s : schaechte)
    if (s.name == name) return &s;
  return nullptr;
}

const Haltungsangaben* Register::Kanal(int i) const {
  auto it = kanaele.find(i);
  return it == kanaele.end() ? nullptr : &it->second;
}

std::string Registername(const std::string& basis) {
  return basis + ".kanalplan.json";
}

std::string RegisterText(const Register& r) {
  Json j;
  j["format"] = Registerformat;
  j["version"] = Registerversion;
  if (r.paar) {
    Json paar;
    paar["seq"] = Dateikennung(r.paar->seqBytes, r.paar->seqSumme);
    paar["dat"] = Dateikennung(r.paar->datBytes, r.paar->datSumme);
    j["arbeitsdateien"] = std::move(paar);
  }
  Json projekt = Json::object();
  if (r.epsg) projekt["epsg"] = *r.epsg;
  if (!r.lagebezug.empty()) projekt["lagebezug"] = r.lagebezug;
  if (!r.hoehenbezug.empty()) projekt["hoehenbezug"] = r.hoehenbezug;
  for (const Titelfeld& f : Titelliste)
    if (!(r.titel.*f.feld).empty()) projekt[f.schluessel] = r.titel.*f.feld;
  if (!r.titel.indizes.empty()) {
    Json indizes = Json::array();
    for (const Indexzeile& z : r.titel.indizes) {
      Json k;
      k["index"] = z.index;
      if (!z.datum.empty()) k["datum"] = z.datum;
      if (!z.text.empty()) k["text"] = z.text;
      indizes.push_back(std::move(k));
    }
    projekt["indizes"] = std::move(indizes);
  }
  if (r.regen) {
    Json regen;
    regen["ausgabe"] = r.regen->ausgabe;
    regen["zelle"] = r.regen->zelle;
    regen["dauer"] = r.regen->dauer;
    regen["wiederkehrzeit"] = r.regen->jahre;
    regen["aus_hoehe"] = r.regen->ausHoehe;
    projekt["regen"] = std::move(regen);
  }
  if (r.fliesszeit) projekt["verfahren"] = VerfahrenJson(*r.fliesszeit);
  j["projekt"] = std::move(projekt);
  Json kanaele = Json::array();
  for (const auto& [nummer, h] : r.kanaele) {
    Json k;
    k["kanal"] = nummer;
    if (!h.haltung.empty()) k["haltung"] = h.haltung;
    if (!h.schachtOben.empty()) k["schacht_oben"] = h.schachtOben;
    if (!h.schachtUnten.empty()) k["schacht_unten"] = h.schachtUnten;
    if (!h.material.empty()) k["material"] = h.material;
    if (h.status) k["status"] = *h.status;
    k["zufluesse"] = h.zufluesse;
    kanaele.push_back(std::move(k));
  }
  j["kanaele"] = std::move(kanaele);
  Json schaechte = Json::array();
  for (const Schacht& s : r.schaechte) {
    Json k;
    k["name"] = s.name;
    Zahl(k, "rechtswert", s.rechtswert);
    Zahl(k, "hochwert", s.hochwert);
    Zahl(k, "deckel", s.deckel);
    if (s.status) k["status"] = *s.status;
    schaechte.push_back(std::move(k));
  }
  j["schaechte"] = std::move(schaechte);
  if (!r.begruendungen.empty()) {
    Json begruendungen = Json::array();
    for (const Begruendung& b : r.begruendungen) {
      Json k;
      if (b.haltung.empty()) {
        k["kanal"] = b.kanal;
      } else {
        k["haltung"] = b.haltung;
      }
      k["regel"] = b.regel;
      k["text"] = b.text;
      begruendungen.push_back(std::move(k));
    }
    j["begruendungen"] = std::move(begruendungen);
  }
  // Names the user typed may hold any byte; a byte that is no UTF-8 is
  // written as U+FFFD rather than refusing the save.
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool RegisterLesen(std::string_view text, Register& r, std::string& fehler) {
  r = {};
  try {
    const Json j = JsonLesen(text);
    if (!j.is_object() || TextLesen(j, "format") != Registerformat) {
      fehler = "keine Projektdatei von kanalplan";
      return false;
    }
    auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1 ||
        version->get<std::int64_t>() > Registerversion) {
      fehler = "eine Version, die dieses kanalplan nicht kennt";
      return false;
    }
    if (auto a = j.find("arbeitsdateien"); a != j.end() && !a->is_null()) {
      Paarkennung k;
      DateikennungLesen(*a, "seq", k.seqBytes, k.seqSumme);
      DateikennungLesen(*a, "dat", k.datBytes, k.datSumme);
      r.paar = k;
    }
    if (auto p = j.find("projekt"); p != j.end() && p->is_object()) {
      if (auto e = p->find("epsg"); e != p->end() && !e->is_null())
        r.epsg = GanzLesen(*e, "epsg", 1, 999999);
      r.lagebezug = NameLesen(*p, "lagebezug", "lagebezug");
      r.hoehenbezug = NameLesen(*p, "hoehenbezug", "hoehenbezug");
      for (const Titelfeld& f : Titelliste)
        r.titel.*f.feld = TextLesen(*p, std::string(f.schluessel));
      r.titel.indizes = IndizesLesen(*p);
      if (auto g = p->find("regen"); g != p->end() && g->is_object()) {
        Regenquelle q;
        q.ausgabe = TextLesen(*g, "ausgabe");
        q.zelle = GanzLesen(g->at("zelle"), "zelle", 0, 999999999);
        q.dauer = GanzLesen(g->at("dauer"), "dauer", 1, 100000);
        q.jahre = GanzLesen(g->at("wiederkehrzeit"), "wiederkehrzeit", 1, 100000);
        if (auto h = g->find("aus_hoehe"); h != g->end()) {
          if (!h->is_boolean()) throw std::invalid_argument("aus_hoehe ist kein Wahrheitswert");
          q.ausHoehe = h->get<bool>();
        }
        r.regen = q;
      }
      if (auto v = p->find("verfahren"); v != p->end() && !v->is_null())
        r.fliesszeit = VerfahrenLesen(*v);
    }
    if (auto ks = j.find("kanaele"); ks != j.end()) {
      for (const Json& k : *ks) {
        const Json& kanal = k.at("kanal");
        if (kanal.is_number_integer() &&
            (kanal.get<std::int64_t>() < 1 || kanal.get<std::int64_t>() > MaxKanaele))
          throw std::invalid_argument("Kanal " + kanal.dump() +
                                      " ist keine Kanalnummer von 1 bis 200");
        const int nummer = GanzLesen(kanal, "kanal", 1, MaxKanaele);
        Haltungsangaben h;
        const std::string kanalText = "Kanal " + std::to_string(nummer) + ", ";
        h.haltung = NameLesen(k, "haltung", "haltung", kanalText);
        h.schachtOben = NameLesen(k, "schacht_oben", "schacht_oben", kanalText);
        h.schachtUnten = NameLesen(k, "schacht_unten", "schacht_unten", kanalText);
        h.material = NameLesen(k, "material", "material", kanalText);
        if (auto st = k.find("status"); st != k.end() && !st->is_null())
          h.status = GanzLesen(*st, "status", 0, 6);
        if (auto z = k.find("zufluesse"); z != k.end())
          for (const Json& n : z->get_ref<const Json::array_t&>())
            h.zufluesse.push_back(GanzLesen(n, "zufluesse", 1, MaxKanaele));
        r.kanaele[nummer] = std::move(h);
      }
    }
    if (auto ss = j.find("schaechte"); ss != j.end()) {
      for (const Json& k : *ss) {
        Schacht s;
        s.name = NameLesen(k, "name", "Schacht");
        s.rechtswert = ZahlLesen(k, "rechtswert");
        s.hochwert = ZahlLesen(k, "hochwert");
        s.deckel = ZahlLesen(k, "deckel");
        if (auto st = k.find("status"); st != k.end() && !st->is_null())
          s.status = GanzLesen(*st, "status", 0, 6);
        r.schaechte.push_back(std::move(s));
      }
    }
    if (auto bs = j.find("begruendungen"); bs != j.end()) {
      for (const Json& k : bs->get_ref<const Json::array_t&>()) {
        Begruendung b;
        b.haltung = TextLesen(k, "haltung");
        if (b.haltung.empty()) b.kanal = GanzLesen(k.at("kanal"), "kanal", 1, MaxKanaele);
        b.regel = TextLesen(k, "regel");
        b.text = TextLesen(k, "text");
        if (b.regel.empty() || b.text.empty())
          throw std::invalid_argument("eine Begründung ohne Regel oder Text");
        r.begruendungen.push_back(std::move(b));
      }
    }
  } catch (const nlohmann::json::parse_error& e) {
    r = {};
    fehler = text.empty() ? "leer"
             : e.byte > text.size()
                 ? "kein gültiges JSON (bricht nach Byte " + std::to_string(text.size()) + " ab)"
                 : "kein gültiges JSON (Byte " + std::to_string(e.byte) + ")";
    return false;
  } catch (const nlohmann::json::exception&) {
    r = {};
    fehler = "beschädigt: ein Eintrag fehlt oder hat die falsche Art";
    return false;
  } catch (const std::invalid_argument& e) {
    r = {};
    fehler = "beschädigt: " + std::string(e.what());
    return false;
  }
  return true;
}

int RegisterLaden(const std::string& basis, Register& r, std::string& fehler) {
  r = {};
  std::string text;
  // A register of 200 reaches and their manholes has some 60 KiB.
  constexpr std::size_t Hoechstens = std::size_t{16} << 20;
  int nr = DateiLesen(Registername(basis), text, Hoechstens + 1);
  if (nr == 2) return 2;  // a project without names
  if (nr) {
    fehler = Fehlerangabe(nr);
    return nr;
  }
  if (text.size() > Hoechstens) {
    fehler = "größer als 16 MiB";
    return 106;
  }
  return RegisterLesen(text, r, fehler) ? 0 : 106;
}

std::string RegisterAbgleichen(Register& r, const Projekt& p, const std::string& basis) {
  std::vector<int> fehlen, anders;
  for (auto it = r.kanaele.begin(); it != r.kanaele.end();) {
    const int i = it->first;
    if (!Erfasst(p, i)) {
      fehlen.push_back(i);
    } else if (!(GenannteZufluesse(p, i) == it->second.zufluesse)) {
      anders.push_back(i);
    } else {
      ++it;
      continue;
    }
    it = r.kanaele.erase(it);
  }
  if (fehlen.empty() && anders.empty()) return {};
  std::string zeile = Registername(basis) + " passt nicht mehr zu den Arbeitsdateien: ";
  if (!fehlen.empty()) {
    zeile += fehlen.size() == 1 ? "Kanal " : "Kanäle ";
    KanallisteAnhaengen(zeile, fehlen);
    zeile += fehlen.size() == 1 ? " fehlt" : " fehlen";
  }
  if (!anders.empty()) {
    if (!fehlen.empty()) zeile += ", ";
    zeile += anders.size() == 1 ? "Kanal " : "Kanäle ";
    KanallisteAnhaengen(zeile, anders);
    zeile += anders.size() == 1 ? " hat andere Zuflüsse" : " haben andere Zuflüsse";
  }
  return zeile + "; deren Namen bleiben ungenutzt (neu setzen: kanalplan entwerfen).";
}

Paarkennung PaarkennungAus(std::string_view seq, std::string_view dat) {
  return {seq.size(), Pruefsumme(seq), dat.size(), Pruefsumme(dat)};
}

std::string PaarAbgleichen(const Register& r, const std::string& basis) {
  if (!r.paar) return {};
  // Each read one byte beyond the length recorded, so a longer file shows;
  // a work file that cannot be read is the load's to report.
  const auto lesen = [](const std::string& name, std::uint64_t laenge, std::string& inhalt) {
    constexpr std::uint64_t Grenze = std::uint64_t{1} << 20;
    return DateiLesen(name, inhalt, static_cast<std::size_t>(std::min(laenge, Grenze) + 1)) == 0;
  };
  std::string seq, dat;
  if (!lesen(basis + ".SEQ", r.paar->seqBytes, seq) ||
      !lesen(basis + ".DAT", r.paar->datBytes, dat))
    return {};
  if (PaarkennungAus(seq, dat) == *r.paar) return {};
  return Registername(basis) + " gehört nicht zu " + basis + ".SEQ und " + basis +
         ".DAT, wie sie jetzt sind: die Arbeitsdateien wurden ohne diese Datei ersetzt (von " +
         "kanalnetz, oder ein Ersetzen wurde unterbrochen); ihre Namen und Koordinaten können " +
         "zu einem anderen Stand gehören.";
}

std::vector<Befund> RegisterPruefen(const Register& r, const Projekt& p) {
  std::vector<Befund> befunde;
  auto befund = [&](int kanal, Befundart art, std::vector<long double> werte,
                    std::vector<int> kanaele, std::vector<std::string> namen) {
    befunde.push_back(
        Befundeintrag(kanal, art, std::move(werte), std::move(kanaele), std::move(namen)));
  };
  std::map<std::string, int> haltungVon;
  for (const auto& [i, h] : r.kanaele) {
    if (!Erfasst(p, i)) continue;
    const Schacht* oben = r.SchachtNamens(h.schachtOben);
    const Schacht* unten = r.SchachtNamens(h.schachtUnten);
    if (oben && unten && oben->rechtswert && oben->hochwert && unten->rechtswert &&
        unten->hochwert) {
      const long double dx = unten->rechtswert->wert() - oben->rechtswert->wert();
      const long double dy = unten->hochwert->wert() - oben->hochwert->wert();
      const long double abstand = std::sqrt(dx * dx + dy * dy);
      const long double laenge = p.Kanaele(i).Laenge.wert();
      const long double grenze = std::max(0.01L * abstand, 0.5L);
      // Compared as the finding shows them, to the centimetre.
      if (WieGezeigt(std::fabs(laenge - abstand), 2) > WieGezeigt(grenze, 2))
        befund(i, Befundart::LaengeZuSchaechten, {laenge, abstand, grenze}, {},
               {h.schachtOben, h.schachtUnten});
    }
    if (!h.haltung.empty()) {
      auto [wo, neu] = haltungVon.emplace(h.haltung, i);
      if (!neu) befund(i, Befundart::HaltungDoppelt, {}, {wo->second}, {h.haltung});
    }
    bool obenVomZufluss = false;
    if (!h.schachtOben.empty()) {
      for (int z : GueltigeZufluesse(p, i)) {
        const Haltungsangaben* zu = r.Kanal(z);
        if (zu && zu->schachtUnten == h.schachtOben) obenVomZufluss = true;
        if (!zu || zu->schachtUnten.empty() || zu->schachtUnten == h.schachtOben) continue;
        befund(i, Befundart::SchachtPasstNicht, {}, {z}, {h.schachtOben, zu->schachtUnten});
      }
    }
    // The ground at either end against the cover of its manhole, each
    // ground once: where an inflow ends in the upper manhole, its Gel_u is
    // the reach's Gel_o.
    const int kanal = i;  // a structured binding is not captured by every compiler
    auto deckel = [&](const Schacht* s, const Float48& gelaende, Befundart art) {
      if (!s || !s->deckel) return;
      const long double g = gelaende.wert(), d = s->deckel->wert();
      if (WieGezeigt(std::fabs(g - d), 2) > DeckelAbweichungHoechstens)
        befund(kanal, art, {g, d, DeckelAbweichungHoechstens}, {}, {s->name});
    };
    if (!obenVomZufluss) deckel(oben, p.Kanaele(i).Gel_o, Befundart::DeckelOben);
    deckel(unten, p.Kanaele(i).Gel_u, Befundart::DeckelUnten);
  }
  // A manhole named again is compared with its first entry, found by its
  // name in one pass over the register.
  std::unordered_map<std::string_view, std::size_t> ersterEintrag;
  ersterEintrag.reserve(r.schaechte.size());
  for (std::size_t a = 0; a < r.schaechte.size(); ++a) {
    const Schacht& s = r.schaechte[a];
    auto [wo, neu] = ersterEintrag.emplace(s.name, a);
    if (neu) continue;
    const Schacht& t = r.schaechte[wo->second];
    auto gleich = [](const std::optional<Float48>& x, const std::optional<Float48>& y) {
      return x.has_value() == y.has_value() && (!x || x->wert() == y->wert());
    };
    if (!gleich(s.rechtswert, t.rechtswert) || !gleich(s.hochwert, t.hochwert))
      befund(0, Befundart::SchachtDoppelt, {}, {}, {s.name});
  }
  return befunde;
}

std::vector<Begruendet> Begruendungen(const Register& r, const Projekt& p) {
  std::vector<Begruendet> liste;
  for (const Begruendung& b : r.begruendungen) {
    Begruendet g{0, b.haltung, b.regel, b.text};
    if (b.haltung.empty()) {
      g.haltung = "Kanal " + std::to_string(b.kanal);
      if (Erfasst(p, b.kanal)) g.kanal = b.kanal;
    } else {
      for (const auto& [i, h] : r.kanaele)
        if (h.haltung == b.haltung && Erfasst(p, i)) {
          g.kanal = i;
          break;
        }
    }
    liste.push_back(std::move(g));
  }
  return liste;
}

Kanalnamen Haltungsnamen(const Register& r) {
  Kanalnamen namen;
  for (const auto& [i, h] : r.kanaele)
    if (!h.haltung.empty()) namen[i] = h.haltung;
  return namen;
}

void ZufluesseFesthalten(Register& r, const Projekt& p) {
  for (auto& [i, h] : r.kanaele) h.zufluesse = GenannteZufluesse(p, i).Liste();
}

}  // namespace kanalnetz::plan
