#include "tables/entwurfstabelle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <utility>

#include "files/felder.h"
#include "network/netz.h"
#include "project/float48.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::plan {

namespace {

constexpr std::size_t Antwortlaenge = 40;  // characters of an answer that count at a prompt

// ---- Columns -------------------------------------------------------------

enum Spalte {
  Kanal_,
  Zufluss1,
  Zufluss2,
  Zufluss3,
  AnzZufluesse,
  Laenge,
  Kb,
  Fl2,
  Fl3,
  Fl4,
  EW,
  Qsg,
  Gel_o,
  Rohr_o,
  Sohle_o,
  Gel_u,
  Js,
  DN,
  Haltung_,
  SchachtOben,
  SchachtUnten,
  Material_,
  Status_,
  Spaltenzahl
};

// A column read, the field of the list whose head names it (or the name of
// a column of the register, which is no field of the work files), and
// whether a table must have it.
struct Gelesen {
  Spalte spalte;
  Feld feld;
  bool pflicht;
  std::string_view kopf = {};
};

constexpr Gelesen Gelesene[] = {
    {Kanal_, Feld::Kanal, true},
    {Zufluss1, Feld::Zufluss1, false},
    {Zufluss2, Feld::Zufluss2, false},
    {Zufluss3, Feld::Zufluss3, false},
    {AnzZufluesse, Feld::AnzZufluesse, false},
    {Laenge, Feld::Laenge, true},
    {Kb, Feld::kb, false},
    {Fl2, Feld::Fl2, true},
    {Fl3, Feld::Fl3, true},
    {Fl4, Feld::Fl4, true},
    {EW, Feld::EW, false},
    {Qsg, Feld::Qsg, false},
    {Gel_o, Feld::Gel_o, false},
    {Rohr_o, Feld::Rohr_o, false},
    {Sohle_o, Feld::Sohl_o, false, "Sohle_o"},
    {Gel_u, Feld::Gel_u, true},
    {Js, Feld::Js, false},
    {DN, Feld::DN, false},
    {Haltung_, Feld::Kanal, false, SpalteHaltung},
    {SchachtOben, Feld::Kanal, false, SpalteSchachtOben},
    {SchachtUnten, Feld::Kanal, false, SpalteSchachtUnten},
    {Material_, Feld::Kanal, false, SpalteMaterial},
    {Status_, Feld::Kanal, false, SpalteStatus},
};
// A column's entry stands at its place.
constexpr bool AnIhremPlatz() {
  for (std::size_t i = 0; i < std::size(Gelesene); ++i)
    if (Gelesene[i].spalte != static_cast<Spalte>(i)) return false;
  return std::size(Gelesene) == Spaltenzahl;
}
static_assert(AnIhremPlatz());

// A cell or a column name as a message quotes it: on one line (control
// characters shown as "?") and at most as long as a prompt takes, longer
// ones cut with "...".
std::string Gezeigt(std::string_view text) {
  std::string aus(ErsteZeichen(text, Antwortlaenge));
  for (char& c : aus)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  if (aus.size() < text.size()) aus += "...";
  return aus;
}

// A column's name as the messages write it when the table lacks it.
std::string Grossgeschrieben(const std::string& name) {
  std::string aus(name);
  if (!aus.empty() && aus[0] >= 'a' && aus[0] <= 'z')
    aus[0] = static_cast<char>(aus[0] - 'a' + 'A');
  return aus;
}

// A name as columns are compared: lower case, umlauts and ß written out
// (Länge as laenge, Zufluß as zufluss), without blanks, underscores, hyphens
// and points (Zufluss 1 as zufluss1, Gel_o as gelo).
std::string Normiert(std::string_view name) {
  std::string aus;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == 0xC3 && i + 1 < name.size()) {
      static constexpr std::pair<unsigned char, const char*> umlaute[] = {
          {0xA4, "ae"}, {0x84, "ae"}, {0xB6, "oe"}, {0x96, "oe"},
          {0xBC, "ue"}, {0x9C, "ue"}, {0x9F, "ss"}};
      bool ersetzt = false;
      for (const auto& [zweites, text] : umlaute) {
        if (static_cast<unsigned char>(name[i + 1]) != zweites) continue;
        aus += text;
        ++i;
        ersetzt = true;
        break;
      }
      if (ersetzt) continue;
    }
    if (c == ' ' || c == '_' || c == '-' || c == '.') continue;
    aus += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  }
  return aus;
}

// The name of a header field: the part before " [", without surrounding
// blanks, as it stands.
std::string_view KopfnameRoh(std::string_view kopf) {
  std::string_view name = kopf.substr(0, kopf.find(" ["));
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// ... and as columns are compared.
std::string NameDesKopfes(std::string_view kopf) {
  return Normiert(KopfnameRoh(kopf));
}

// The names a column is found by, compared as Normiert writes them: that of
// its field's head in the table `kanalplan csv` writes, so an export reads
// back as it is, and the spellings of sewer practice below. `anzeige` is the
// head's name as the export writes it.
struct Spaltenname {
  Spalte spalte;
  std::string name;
  std::string anzeige;
  bool pflicht;
};
struct Nebenname {
  Spalte spalte;
  const char* name;
};
constexpr Nebenname Nebennamen[] = {
    {Kanal_, "kanalnummer"},
    {Kanal_, "kanalnr"},
    {AnzZufluesse, "anzahlzufluesse"},
    {Laenge, "kanallaenge"},
    {Kb, "kbwert"},
    {EW, "einwohner"},
    {EW, "einwohnerzahl"},
    {Gel_o, "gelaendeoben"},
    {Gel_o, "gelaendehoeheoben"},
    {Gel_u, "gelaendeunten"},
    {Gel_u, "gelaendehoeheunten"},
    {Rohr_o, "rohrhoeheoben"},
    {Sohle_o, "sohlhoeheoben"},
    {Js, "gefaelle"},
    {Js, "sohlgefaelle"},
    {DN, "nennweite"},
    {Haltung_, "haltungsname"},
    {Haltung_, "bezeichnung"},
    {SchachtOben, "obererschacht"},
    {SchachtOben, "vonschacht"},
    {SchachtUnten, "untererschacht"},
    {SchachtUnten, "nachschacht"},
    {Material_, "werkstoff"},
};
// The columns read, in the order of Spalte, then their other names.
const std::vector<Spaltenname>& Namen() {
  static const std::vector<Spaltenname> namen = [] {
    std::vector<Spaltenname> n;
    for (const Gelesen& g : Gelesene) {
      const std::string_view kopf = g.kopf.empty() ? Angaben(g.feld).kopf : g.kopf;
      n.push_back({g.spalte, NameDesKopfes(kopf), std::string(KopfnameRoh(kopf)), g.pflicht});
    }
    for (const Nebenname& neben : Nebennamen)
      n.push_back(
          {neben.spalte, neben.name, n[static_cast<std::size_t>(neben.spalte)].anzeige, false});
    return n;
  }();
  return namen;
}

// Every column the export writes and every name a column is read by: a
// header that is none of them but lies one or two letters from one is
// taken for a misspelling of it.
struct Bekannt {
  std::string name, anzeige;
};
const std::vector<Bekannt>& Bekannte() {
  static const std::vector<Bekannt> bekannte = [] {
    std::vector<Bekannt> b;
    for (const Kanalfeld& f : Kanalfelder())
      if (f.ausgetauscht) b.push_back({NameDesKopfes(f.kopf), std::string(KopfnameRoh(f.kopf))});
    for (const Spaltenname& n : Namen()) b.push_back({n.name, n.anzeige});
    for (std::string_view kopf : {SpalteFliesszeit, SpalteRegendauer, SpalteRegenspende})
      b.push_back({NameDesKopfes(kopf), std::string(KopfnameRoh(kopf))});
    return b;
  }();
  return bekannte;
}

// The edits (a letter added, dropped, changed, or two neighbours swapped)
// that lead from one name to the other.
std::size_t Abstand(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t kosten = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + kosten});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// The known column a header name is likely a misspelling of: within one
// edit for names of up to four letters (EW, DN, Fl2), two for longer ones;
// nullptr for a name that is none.
const Bekannt* Vertippt(const std::string& name) {
  const Bekannt* bester = nullptr;
  std::size_t kleinster = 3;
  for (const Bekannt& b : Bekannte()) {
    const std::size_t grenze = std::min(name.size(), b.name.size()) <= 4 ? 1 : 2;
    // Each edit changes the length by one at most.
    const std::size_t unterschied =
        name.size() > b.name.size() ? name.size() - b.name.size() : b.name.size() - name.size();
    if (unterschied > grenze) continue;
    const std::size_t abstand = Abstand(name, b.name);
    if (abstand <= grenze && abstand < kleinster) {
      kleinster = abstand;
      bester = &b;
    }
  }
  return bester;
}

// ---- Units ---------------------------------------------------------------

// A unit a column takes, with the power of ten that brings a number given
// in it to the column's own unit, that of the dialogue's prompt and of the
// export: 5000 cm are 50 m, so "cm" of Laenge is -2.
struct Einheit {
  std::string_view name;
  int zehner;
};
constexpr Einheit Metereinheiten[] = {{"m", 0}, {"cm", -2}};
constexpr Einheit Flaecheneinheiten[] = {{"ha", 0}, {"m²", -4}, {"m2", -4}, {"a", -2}};
constexpr Einheit Nennweiteneinheiten[] = {{"mm", 0}, {"cm", 1}, {"m", 3}};
constexpr Einheit Gefaelleeinheiten[] = {{"‰", 0}, {"%", 1}, {"m/m", 3}};
constexpr Einheit Abflusseinheiten[] = {{"l/s", 0}, {"m³/s", 3}, {"m3/s", 3}};
constexpr Einheit Rauheitseinheiten[] = {{"mm", 0}};

// The units a column takes, its own first; a level may name its height
// datum after the unit ("m ü. NN", "m NHN"). A column of numbers, counts or
// names has none: what its brackets hold is a remark and passed over.
struct Spalteneinheiten {
  std::span<const Einheit> einheiten;
  bool hoehe = false;
};
Spalteneinheiten EinheitenDer(Spalte s) {
  switch (s) {
    case Laenge:
      return {Metereinheiten};
    case Gel_o:
    case Rohr_o:
    case Sohle_o:
    case Gel_u:
      return {Metereinheiten, true};
    case Fl2:
    case Fl3:
    case Fl4:
      return {Flaecheneinheiten};
    case Qsg:
      return {Abflusseinheiten};
    case Kb:
      return {Rauheitseinheiten};
    case Js:
      return {Gefaelleeinheiten};
    case DN:
      return {Nennweiteneinheiten};
    default:
      return {};
  }
}

// The unit a header gives in brackets after its name, without the blanks
// around it ("Laenge [cm]": "cm"); empty for a header without one.
std::string_view KopfEinheit(std::string_view kopf) {
  const std::size_t an = kopf.find(" [");
  if (an == std::string_view::npos) return {};
  std::string_view einheit = kopf.substr(an + 2);
  einheit = einheit.substr(0, einheit.find(']'));
  while (!einheit.empty() && einheit.front() == ' ') einheit.remove_prefix(1);
  while (!einheit.empty() && einheit.back() == ' ') einheit.remove_suffix(1);
  return einheit;
}

// The power of ten a column's number in `einheit` is shifted by: 0 for no
// unit and for the column's own; nullopt for a unit the column does not
// take.
std::optional<int> Umrechnung(const Spalteneinheiten& e, std::string_view einheit) {
  if (einheit.empty() || e.einheiten.empty()) return 0;
  // A level's unit is its first word, the height datum follows.
  const std::string_view wort = e.hoehe ? einheit.substr(0, einheit.find(' ')) : einheit;
  for (const Einheit& u : e.einheiten)
    if (u.name == wort) return u.zehner;
  return std::nullopt;
}

// The refusal of a unit a column does not take: the unit, the column by
// its name and the units it takes.
std::string EinheitAbgelehnt(std::string_view einheit, std::string_view spalte,
                             const Spalteneinheiten& e) {
  std::string text = "\"" + Gezeigt(einheit) + "\" ist keine Einheit der Spalte " +
                     std::string(spalte) + "; sie nimmt ";
  for (std::size_t i = 0; i < e.einheiten.size(); ++i) {
    if (i > 0) text += i + 1 == e.einheiten.size() ? " oder " : ", ";
    text += e.einheiten[i].name;
  }
  if (e.hoehe) text += ", auch mit dem Höhensystem dahinter (etwa m ü. NHN)";
  return text + ".";
}

// A byte of Windows-1252 as UTF-8: Latin-1 from 0xA0 on, the code page's
// own characters from 0x80 to 0x9F; empty for the five bytes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::string Windows1252Zeichen(unsigned char byte) {
  static constexpr const char* unten[32] = {"€", "",  "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š",
                                            "‹", "Œ", "",  "Ž", "",  "",  "‘", "’", "“", "”", "•",
                                            "–", "—", "˜", "™", "š", "›", "œ", "",  "ž", "Ÿ"};
  std::string als;
  if (byte >= 0xA0) {
    als += static_cast<char>(0xC0 | (byte >> 6));
    als += static_cast<char>(0x80 | (byte & 0x3F));
  } else if (byte >= 0x80) {
    als = unten[byte - 0x80];
  }
  return als;
}

// A text with the bytes that are no UTF-8 read as Windows-1252.
std::string AlsUtf8(std::string_view text) {
  std::string aus;
  for (std::size_t i = 0; i < text.size();) {
    char32_t zeichen = 0;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      aus += text[i++];
    } else if (std::size_t n = Utf8Zeichen(text, i, zeichen)) {
      aus.append(text.substr(i, n));
      i += n;
    } else {
      aus += Windows1252Zeichen(static_cast<unsigned char>(text[i++]));
    }
  }
  return aus;
}

// The first byte of a text that is no UTF-8, named with the character it
// is in Windows-1252 (the code page of a spreadsheet saved as plain CSV);
// empty for a text of UTF-8.
std::string KeinUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t zeichen = 0;
    if (std::size_t n = Utf8Zeichen(text, i, zeichen)) {
      i += n;
      continue;
    }
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string aus = "Byte 0x";
    aus += hex[byte >> 4];
    aus += hex[byte & 15];
    aus += " ist kein UTF-8";
    const std::string als = Windows1252Zeichen(byte);
    if (!als.empty()) aus += " (in Windows-1252 „" + als + "“)";
    return aus + "; bitte die Tabelle als „CSV UTF-8“ speichern.";
  }
  return "";
}

// ---- Cells ---------------------------------------------------------------

// A number in decimals, as "1e4933": sign, digits with at most one decimal
// sign `zeichen`, and an exponent of digits; whether a real can hold it is
// not asked.
bool Dezimalzahl(std::string_view t, char zeichen) {
  std::size_t i = 0;
  auto ziffern = [&]() {
    std::size_t von = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - von;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t stellen = ziffern();
  if (i < t.size() && t[i] == zeichen) {
    ++i;
    stellen += ziffern();
  }
  if (stellen == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (ziffern() == 0) return false;
  }
  return i == t.size();
}

// A number's text with its decimal sign `zeichen` moved by `zehner` places
// (to the right for a positive), so that it says in the column's own unit
// what it says in the header's: the digits as typed, without the zeros the
// move leaves before the whole part and after the fraction, the sign and
// the exponent kept. So "5000" cm reads as "50" m, the very answer typed in
// m, and the real prompt reads from it the value it reads from that answer;
// no product of binary numbers comes between. A text that is no number of
// that syntax stays as it is, to be refused as such.
std::string Verschoben(std::string_view t, int zehner, char zeichen) {
  if (!Dezimalzahl(t, zeichen)) return std::string(t);
  std::size_t i = 0;
  std::string vorzeichen;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) vorzeichen = t[i++];
  std::string ziffern;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ziffern += t[i];
  const std::size_t ganze = ziffern.size();
  if (i < t.size() && t[i] == zeichen)
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ziffern += t[i];
  const std::string_view exponent = t.substr(i);  // "E3" or nothing
  // The place of the sign among the digits after the move, zeros added
  // where it leaves them.
  long long stelle = static_cast<long long>(ganze) + zehner;
  if (stelle < 0) {
    ziffern.insert(0, static_cast<std::size_t>(-stelle), '0');
    stelle = 0;
  }
  if (static_cast<std::size_t>(stelle) > ziffern.size())
    ziffern.append(static_cast<std::size_t>(stelle) - ziffern.size(), '0');
  std::string ganz = ziffern.substr(0, static_cast<std::size_t>(stelle));
  std::string bruch = ziffern.substr(static_cast<std::size_t>(stelle));
  ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size()));
  bruch.erase(std::min(bruch.find_last_not_of('0') + 1, bruch.size()));
  if (ganz.empty()) ganz = "0";
  std::string aus = vorzeichen + ganz;
  if (!bruch.empty()) aus += zeichen + bruch;
  return aus + std::string(exponent);
}

// A cell's number as the real prompt reads it, with the table's decimal
// sign (the comma where ";" separates): the stored value, or nullopt with
// the reason it is none, "ist keine Zahl." or, for one beyond every stored
// real however far, "liegt außerhalb des Zahlenbereichs.".
std::optional<Float48> Tabellenzahl(std::string_view text, bool komma, std::string& grund) {
  const char zeichen = komma ? ',' : '.';
  std::optional<long double> wert = LiesZahl(text, zeichen);
  if (!wert && !Dezimalzahl(text, zeichen)) {
    grund = "ist keine Zahl.";
    return std::nullopt;
  }
  if (!wert || !Passt48(*wert)) {
    grund = "liegt außerhalb des Zahlenbereichs.";
    return std::nullopt;
  }
  return Float48(*wert);
}

// What keeps a text from being the name of a reach or a manhole: a byte
// that is no UTF-8, a control character, more characters than a name may
// have; empty for a name. The message quotes `zitat`, the cell as it stands.
std::string Namensfehler(std::string_view name, std::string_view zitat) {
  if (std::string kein = KeinUtf8(name); !kein.empty()) return kein;
  if (std::any_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
    return "\"" + Gezeigt(zitat) + "\" enthält ein Steuerzeichen.";
  if (Zeichenzahl(name) > NamenslaengeHoechstens)
    return "\"" + Gezeigt(zitat) + "\" ist länger als " + Ganz(NamenslaengeHoechstens) +
           " Zeichen.";
  return {};
}

// One row being read, with the place of every problem.
class Zeilenleser {
 public:
  // `zehner`: the power of ten that brings a number of each column to the
  // column's own unit (Umrechnung).
  Zeilenleser(const Datensatz& satz, const std::array<int, Spaltenzahl>& index,
              const std::array<int, Spaltenzahl>& zehner, const std::vector<std::string>& kopf,
              bool komma, std::vector<Tabellenfehler>& fehler)
      : satz_(satz), index_(index), zehner_(zehner), kopf_(kopf), komma_(komma), fehler_(fehler) {}

  const std::string& Text(Spalte s) const {
    static const std::string leer;
    int i = index_[s];
    if (i < 0 || static_cast<std::size_t>(i) >= satz_.felder.size()) return leer;
    return satz_.felder[static_cast<std::size_t>(i)];
  }
  bool Leer(Spalte s) const { return Text(s).empty(); }

  void Fehler(Spalte s, const std::string& text) {
    fehler_.push_back({satz_.zeile, Spaltenkopf(s), text});
    ++anzahl_;
  }
  void FehlerWert(Spalte s, const std::string& text) {
    Fehler(s, "\"" + Gezeigt(Text(s)) + "\" " + text);
  }
  // A number beyond a limit of its column, quoted as it stands and, given
  // in another unit, with what it is in the column's own: "0,3" (300 mm).
  void FehlerZahl(Spalte s, const std::string& text) {
    std::string zahl = "\"" + Gezeigt(Text(s)) + "\" ";
    if (zehner_[s] != 0)
      zahl += "(" + Gezeigt(Verschoben(OhneBlanks(Text(s)), zehner_[s], komma_ ? ',' : '.')) + " " +
              std::string(EinheitenDer(s).einheiten.front().name) + ") ";
    Fehler(s, zahl + text);
  }
  void Fehlt(Spalte s, const std::string& wozu = "") {
    Fehler(s, "das Feld ist leer" + wozu + ".");
  }
  int Fehlerzahl() const { return anzahl_; }

  // An integer as the integer prompt reads it; nullopt for an empty cell
  // (and when it does not convert, with the problem noted).
  std::optional<int> Ganzzahl(Spalte s, bool& falsch) {
    std::string_view text = Antwort(s, falsch);
    if (falsch || text.empty()) return std::nullopt;
    auto wert = LiesGanzzahl(text);
    if (!wert) {
      falsch = true;
      FehlerWert(s, "ist keine ganze Zahl.");
      return std::nullopt;
    }
    return *wert;
  }

  // A name (of a reach or a manhole) as it stands, without the blanks around
  // it; empty for an empty cell. Refused: a byte that is no UTF-8, a control
  // character, more characters than a name may have.
  std::string Name(Spalte s) {
    const std::string& text = Text(s);
    const std::string_view name = OhneBlanks(text);
    if (std::string fehler = Namensfehler(name, text); !fehler.empty()) {
      Fehler(s, fehler);
      return {};
    }
    return std::string(name);
  }

  // A real as the real prompt reads and stores it, in the screen unit of the
  // column (a number in another unit of the header as typed in that one);
  // nullopt for an empty cell (and when it does not convert).
  std::optional<Float48> Real(Spalte s, bool& falsch) {
    std::string_view text = Antwort(s, falsch);
    if (falsch || text.empty()) return std::nullopt;
    std::string grund;
    std::optional<Float48> wert = Tabellenzahl(
        zehner_[s] == 0 ? std::string(text) : Verschoben(text, zehner_[s], komma_ ? ',' : '.'),
        komma_, grund);
    if (!wert) {
      falsch = true;
      FehlerWert(s, grund);
    }
    return wert;
  }

  // The decimals of a cell's number in the column's own unit (a number
  // with an exponent as many as a real holds).
  int Stellen(Spalte s) const {
    const char zeichen = komma_ ? ',' : '.';
    const std::string t =
        Verschoben(OhneBlanks(Text(s)), zehner_[s], zeichen);
    if (t.find_first_of("Ee") != std::string::npos) return 9;
    const std::size_t an = t.find(zeichen);
    return an == std::string::npos ? 0 : static_cast<int>(t.size() - an - 1);
  }
  // A column as the messages name it.
  std::string Spaltenkopf(Spalte s) const {
    return index_[s] >= 0 ? Gezeigt(kopf_[static_cast<std::size_t>(index_[s])])
                          : Grossgeschrieben(Namen()[static_cast<std::size_t>(s)].anzeige);
  }

  // A cell that is empty or holds a number equal to 0.
  bool NullOderLeer(Spalte s) const {
    const std::string& feld = Text(s);
    // Without an exponent a digit other than 0 makes a number other than 0,
    // and most cells are told apart by that alone.
    if (feld.find_first_of("Ee") == std::string::npos &&
        feld.find_first_of("123456789") != std::string::npos)
      return false;
    // Zero with the table's decimal sign, or with the point.
    std::string_view t = OhneBlanks(feld);
    if (t.empty()) return true;
    auto wert = LiesZahl(t, komma_ ? ',' : '.', true);
    return wert && *wert == 0.0L;
  }

 private:
  // The answer as a prompt takes it: leading blanks dropped; an answer
  // longer than a prompt takes is refused rather than cut.
  std::string_view Antwort(Spalte s, bool& falsch) {
    const std::string& text = Text(s);
    if (std::string kein = KeinUtf8(text); !kein.empty()) {
      falsch = true;
      Fehler(s, kein);
      return {};
    }
    const std::string_view antwort = OhneBlanks(text);
    if (Zeichenzahl(antwort) > Antwortlaenge) {
      falsch = true;
      FehlerWert(s, "ist länger als " + Ganz(Antwortlaenge) + " Zeichen.");
      return {};
    }
    return antwort;
  }
  // Blanks before and after a number.
  static std::string_view OhneBlanks(std::string_view t) {
    auto i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return {};
    return t.substr(i, t.find_last_not_of(' ') - i + 1);
  }

  const Datensatz& satz_;
  const std::array<int, Spaltenzahl>& index_;
  const std::array<int, Spaltenzahl>& zehner_;
  const std::vector<std::string>& kopf_;
  bool komma_;
  std::vector<Tabellenfehler>& fehler_;
  int anzahl_ = 0;
};

// ---- Reading: the header and the columns -----------------------------------

// The table as its header reads it: the records from the header on (the
// header first), the header's fields, the field of every column read (-1
// where the table lacks it) and what the header tells of the rows.
struct Tabellenkopf {
  std::vector<Datensatz> saetze;
  std::vector<std::string> kopf;
  std::array<int, Spaltenzahl> index{};
  std::array<int, Spaltenzahl> zehner{};  // the unit of each column read (Umrechnung)
  int kopfNummer = 0;                     // the header's line in the file
  bool komma = false;                     // ";" and the decimal comma, else "," and the point
  // The topology from the manhole names: both manhole columns and no inflow
  // column. Then the reach numbers may be left out as well.
  bool ausNamen = false;
  bool ohneNummern = false;

  // A column as the messages name it: its head as the table writes it, or
  // the name of one the table lacks.
  std::string Spaltenname(Spalte sp) const {
    return index[sp] >= 0 ? Gezeigt(kopf[static_cast<std::size_t>(index[sp])])
                          : Grossgeschrieben(Namen()[static_cast<std::size_t>(sp)].anzeige);
  }
};

// Whether a header field's name (as NameDesKopfes writes it) names the
// column a header line is known by.
using Kopfkennung = bool (*)(const std::string& name);

// The reach table's header names its reaches, by number or by name
// (Kanal or Haltung, in any of their spellings).
bool NenntKanaele(const std::string& name) {
  for (const Spaltenname& n : Namen())
    if ((n.spalte == Kanal_ || n.spalte == Haltung_) && n.name == name) return true;
  return false;
}

// A line that holds a column `gesucht` among its fields, split at any
// separator, quotes and blanks around a field dropped.
bool NenntSpalte(std::string_view zeile, Kopfkennung gesucht) {
  for (std::size_t f = 0; f <= zeile.size();) {
    const std::size_t bis = std::min(zeile.find_first_of(";,\t", f), zeile.size());
    std::string_view feld = zeile.substr(f, bis - f);
    while (!feld.empty() && (feld.front() == '"' || feld.front() == ' ')) feld.remove_prefix(1);
    while (!feld.empty() && (feld.back() == '"' || feld.back() == ' ' || feld.back() == '\r'))
      feld.remove_suffix(1);
    if (gesucht(NameDesKopfes(feld))) return true;
    f = bis + 1;
  }
  return false;
}

// Where the header begins and its line: the first line that holds a
// column `gesucht`; a title and empty lines above it are passed over.
// Without one, the first line that holds anything is taken, and says what
// it lacks. npos for a table of nothing.
std::pair<std::size_t, int> KopfzeileFinden(std::string_view inhalt, Kopfkennung gesucht) {
  std::size_t ersteAn = std::string_view::npos;
  int ersteNummer = 0;
  for (std::size_t an = 0, nummer = 1; an < inhalt.size(); ++nummer) {
    const std::size_t ende = std::min(inhalt.find('\n', an), inhalt.size());
    const std::string_view zeile = inhalt.substr(an, ende - an);
    if (ersteAn == std::string_view::npos &&
        zeile.find_first_not_of(" ;,\t\r\"") != std::string_view::npos) {
      ersteAn = an;
      ersteNummer = static_cast<int>(nummer);
    }
    if (NenntSpalte(zeile, gesucht)) return {an, static_cast<int>(nummer)};
    an = ende + 1;
  }
  return {ersteAn, ersteNummer};
}

// The records of the table from its header on (the first line that holds
// a column `gesucht`), with the lines as the file counts them, and the
// convention the header tells; false with the problem noted for a table
// saved as no CSV, without a header, or one that cannot be split into
// records.
bool Zerlegen(std::string_view inhalt, Kopfkennung gesucht, Tabellenkopf& k,
              std::vector<Tabellenfehler>& fehler) {
  // Excel's "Unicode-Text" is UTF-16, which holds a zero byte in every
  // character of the Latin alphabet; no CSV holds one.
  if (inhalt.substr(0, 2) == "\xFF\xFE" || inhalt.substr(0, 2) == "\xFE\xFF" ||
      inhalt.substr(0, 4096).find('\0') != std::string_view::npos) {
    fehler.push_back(
        {0, "",
         "Die Tabelle ist in UTF-16 gespeichert (in Excel „Unicode-Text“); bitte als „CSV "
         "UTF-8 (durch Trennzeichen getrennt)“ speichern."});
    return false;
  }
  if (inhalt.substr(0, 3) == "\xEF\xBB\xBF") inhalt.remove_prefix(3);
  const auto [kopfAn, kopfNummer] = KopfzeileFinden(inhalt, gesucht);
  if (kopfAn == std::string_view::npos) {
    fehler.push_back({1, Feldnummer(1), "die Kopfzeile mit den Spaltennamen fehlt."});
    return false;
  }
  inhalt.remove_prefix(kopfAn);
  k.kopfNummer = kopfNummer;
  const int versatz = kopfNummer - 1;

  // The header line tells the convention: ";" and the decimal comma, or ","
  // and the point. A tab between the fields is Excel's tab-separated text.
  std::string_view kopfzeile = inhalt.substr(0, inhalt.find('\n'));
  k.komma = kopfzeile.find(';') != std::string_view::npos;
  if (!k.komma && kopfzeile.find(',') == std::string_view::npos &&
      kopfzeile.find('\t') != std::string_view::npos) {
    fehler.push_back({0, "",
                      "Die Tabelle trennt ihre Felder mit Tabulatoren (in Excel „Text "
                      "(Tabstopp-getrennt)“); bitte als „CSV UTF-8 (durch Trennzeichen getrennt)“ "
                      "speichern, mit \";\" oder \",\" zwischen den Feldern."});
    return false;
  }

  const bool zerlegt = CsvZerlegen(inhalt, k.komma ? ';' : ',', k.saetze, fehler);
  // Lines as the file counts them.
  for (Datensatz& satz : k.saetze) satz.zeile += versatz;
  for (Tabellenfehler& f : fehler) f.zeile += versatz;
  if (!zerlegt) return false;
  if (k.saetze.empty() || k.saetze.front().zeile != kopfNummer) {
    fehler.push_back({kopfNummer, Feldnummer(1), "die Kopfzeile mit den Spaltennamen fehlt."});
    return false;
  }
  k.kopf = k.saetze.front().felder;
  return true;
}

// The column of the header's field i: a column read given twice, a head
// saved in Windows-1252 that names a column read, one that is likely a
// misspelling of a known column are noted; any other is passed over.
void KopffeldLesen(Tabellenkopf& k, std::size_t i, std::vector<Tabellenfehler>& fehler) {
  const std::string& feld = k.kopf[i];
  if (std::string kein = KeinUtf8(feld); !kein.empty()) {
    // A head saved in Windows-1252 ("L\xE4nge"): an error where it names a
    // column read here, passed over like any other column where not.
    const std::string name = NameDesKopfes(AlsUtf8(feld));
    bool gelesen = Vertippt(name) != nullptr;
    for (const Spaltenname& n : Namen()) gelesen = gelesen || n.name == name;
    if (gelesen) fehler.push_back({k.kopfNummer, Feldnummer(i + 1), kein});
    return;
  }
  std::string name = NameDesKopfes(feld);
  bool gefunden = false;
  for (const Spaltenname& n : Namen()) {
    if (name != n.name) continue;
    gefunden = true;
    if (k.index[n.spalte] >= 0) {
      fehler.push_back({k.kopfNummer, Gezeigt(feld),
                        "die Spalte steht schon in Feld " + Ganz(k.index[n.spalte] + 1) + "."});
    } else {
      k.index[n.spalte] = static_cast<int>(i);
    }
  }
  if (gefunden || name.empty()) return;
  bool bekannt = false;
  for (const Bekannt& b : Bekannte()) bekannt = bekannt || b.name == name;
  if (bekannt) return;
  if (const Bekannt* gemeint = Vertippt(name))
    fehler.push_back({k.kopfNummer, Gezeigt(feld),
                      "keine bekannte Spalte; gemeint ist wohl " + gemeint->anzeige + "."});
}

// The units in the brackets of the columns read: each converts a number to
// the column's own unit (the power of ten in k.zehner), or, one the column
// does not take, is noted with the units it takes, in the order of the
// header. The Js and DN columns that `neuBemessen` passes over are not
// asked.
void EinheitenLesen(Tabellenkopf& k, bool neuBemessen, std::vector<Tabellenfehler>& fehler) {
  std::vector<int> spalten;
  for (int sp = 0; sp < Spaltenzahl; ++sp)
    if (k.index[sp] >= 0 && !(neuBemessen && (sp == Js || sp == DN))) spalten.push_back(sp);
  std::sort(spalten.begin(), spalten.end(), [&](int a, int b) { return k.index[a] < k.index[b]; });
  for (int sp : spalten) {
    const Spalteneinheiten e = EinheitenDer(static_cast<Spalte>(sp));
    const std::string& feld = k.kopf[static_cast<std::size_t>(k.index[sp])];
    const std::string_view einheit = KopfEinheit(feld);
    if (std::optional<int> zehner = Umrechnung(e, einheit))
      k.zehner[sp] = *zehner;
    else
      fehler.push_back(
          {k.kopfNummer, Gezeigt(feld),
           EinheitAbgelehnt(einheit, Namen()[static_cast<std::size_t>(sp)].anzeige, e)});
  }
}

// The header read: the records, the columns by their heads and the columns
// the table lacks. False when the table has a problem there (noted); the
// rows are not read then.
bool KopfLesen(std::string_view inhalt, bool neuBemessen, Tabellenkopf& k,
               std::vector<Tabellenfehler>& fehler) {
  if (!Zerlegen(inhalt, NenntKanaele, k, fehler)) return false;
  k.index.fill(-1);
  for (std::size_t i = 0; i < k.kopf.size(); ++i) KopffeldLesen(k, i, fehler);
  EinheitenLesen(k, neuBemessen, fehler);
  const auto& index = k.index;
  k.ausNamen = index[SchachtOben] >= 0 && index[SchachtUnten] >= 0 && index[Zufluss1] < 0 &&
               index[Zufluss2] < 0 && index[Zufluss3] < 0 && index[AnzZufluesse] < 0;
  k.ohneNummern = k.ausNamen && index[Kanal_] < 0;
  for (const Spaltenname& n : Namen())
    if (n.pflicht && index[n.spalte] < 0 && !(n.spalte == Kanal_ && k.ohneNummern))
      fehler.push_back({k.kopfNummer, Grossgeschrieben(n.anzeige), "die Spalte fehlt."});
  if (neuBemessen) k.index[Js] = k.index[DN] = -1;
  return fehler.empty();
}

// ---- Checking: the rows, one by one ----------------------------------------

// Where a reach's inflows stand in its row, for the checks across rows.
struct Ort {
  int zeile;
  std::array<std::string, 4> zuflussText;
  std::array<std::string, 4> zuflussKopf;
};

// A row that names both its manholes, as the manhole rules get it, with its
// line and the cell of its lower manhole as it stands.
struct Schachtzeile {
  int zeile;
  std::string untenZelle;
};

// What the rows tell beyond their reaches, for the checks across rows.
struct Zeilenbefund {
  std::map<int, int> zeileVon;  // reach number to the line that gives it
  std::vector<int> ohneKb;      // the lines of rows without a kb value
  bool einKb = false;           // a row gives one (or one that is refused)
  // The places of the reaches of the table, in table order, and where each
  // reach number stands among them: a table of a few reaches holds a few.
  std::vector<Ort> orte;
  std::array<int, MaxKanaele + 1> ortVon{};
  std::vector<bool> ohneGelO;  // by place in the table's reaches
  // The Gel_o a row gives, as typed and read, by place: for a reach that
  // turns out to have inflows the dialogue takes its first inflow's Gel_u.
  std::vector<std::optional<std::pair<std::string, Float48>>> gelO;
  // The rows naming both their manholes where the topology comes from them,
  // each as the manhole rules take it and where it stands.
  std::vector<Haltungsenden> enden;
  std::vector<Schachtzeile> schachtzeilen;

  const Ort& OrtVon(int nummer) const {
    return orte[static_cast<std::size_t>(ortVon[static_cast<std::size_t>(nummer)])];
  }
};

// A row with filled fields beyond the header's, noted; it is not read.
bool Ueberzaehlig(const Datensatz& satz, std::size_t felder, std::vector<Tabellenfehler>& fehler) {
  if (satz.felder.size() <= felder) return false;
  bool ueberzaehlig = false;
  for (std::size_t f = felder; f < satz.felder.size(); ++f)
    if (!satz.felder[f].empty()) ueberzaehlig = true;
  if (ueberzaehlig)
    fehler.push_back(
        {satz.zeile, Feldnummer(felder + 1),
         Ganz(satz.felder.size()) + " Felder, die Kopfzeile hat " + Ganz(felder) + "."});
  return ueberzaehlig;
}

// The reach number, 0 when the row gives none that can be used; in a table
// without numbers, for now its place among the `gelesen` reaches before it
// (they are numbered in flow order once all are read).
int KanalnummerLesen(Zeilenleser& z, bool ohneNummern, std::size_t gelesen,
                     std::map<int, int>& zeileVon, int zeile) {
  bool falsch = false;
  int nummer = 0;
  if (ohneNummern) {
    if (gelesen >= static_cast<std::size_t>(MaxKanaele)) {
      z.Fehler(Laenge, "mehr als " + Ganz(MaxKanaele) + " Kanäle hat kein Projekt.");
    } else {
      nummer = static_cast<int>(gelesen) + 1;
    }
  } else if (std::optional<int> wert = z.Ganzzahl(Kanal_, falsch)) {
    nummer = *wert;
    if (!GueltigeKanalnummer(nummer)) {
      z.FehlerWert(Kanal_, "ist keine Kanalnummer von 1 bis 200.");
      nummer = 0;
    }
  } else if (!falsch) {
    z.Fehlt(Kanal_);
  }
  if (nummer != 0) {
    auto [wo, neu] = zeileVon.emplace(nummer, zeile);
    if (!neu) {
      z.FehlerWert(Kanal_, "steht schon in Zeile " + Ganz(wo->second) + ".");
      nummer = 0;
    }
  }
  return nummer;
}

// A number skipped during entry, as an export writes it: every read value
// empty or 0. The length comes first: a reach has one above 0.
bool Uebersprungen(const Zeilenleser& z) {
  if (!z.NullOderLeer(Laenge)) return false;
  for (int sp = Zufluss1; sp < Spaltenzahl; ++sp)
    if (!z.NullOderLeer(static_cast<Spalte>(sp))) return false;
  return true;
}

// The inflows of a row: the filled slots from the first on, each a reach
// number other than the row's own, where they stand in `ort`; `falsch` when
// one is refused (the upper end cannot be told then).
struct Zuflussfelder {
  int gefuellt = 0;
  bool falsch = false;
};
Zuflussfelder ZufluesseLesen(Zeilenleser& z, const Tabellenkopf& k, entwurf::Antworten& a,
                             Ort& ort) {
  Zuflussfelder zf;
  bool luecke = false;
  for (int j = 1; j <= 3; ++j) {
    const Spalte sp = static_cast<Spalte>(Zufluss1 + j - 1);
    bool f = false;
    std::optional<int> zu = z.Ganzzahl(sp, f);
    if (f) {
      zf.falsch = true;
      continue;
    }
    if (!zu || *zu == 0) {
      luecke = true;
      continue;
    }
    const char* grund = luecke                      ? "folgt auf ein leeres Zuflussfeld."
                        : !GueltigeKanalnummer(*zu) ? "ist keine Kanalnummer von 1 bis 200."
                        : *zu == a.Kanalnummer      ? "ist der Kanal selbst."
                                                    : nullptr;
    if (grund) {
      z.FehlerWert(sp, grund);
      zf.falsch = true;
      continue;
    }
    const auto slot = static_cast<std::size_t>(++zf.gefuellt);
    a.Zufluss[slot] = static_cast<std::int16_t>(*zu);
    ort.zuflussText[slot] = z.Text(sp);
    ort.zuflussKopf[slot] = k.index[sp] >= 0 ? k.Spaltenname(sp) : "";
  }
  a.AnzZufluesse = static_cast<std::int16_t>(zf.gefuellt);
  bool f = false;
  std::optional<int> anzahl = z.Ganzzahl(AnzZufluesse, f);
  if (anzahl && *anzahl != zf.gefuellt && z.Fehlerzahl() == 0)
    z.FehlerWert(AnzZufluesse,
                 "passt nicht zu " + Ganz(zf.gefuellt) +
                     (zf.gefuellt == 1 ? " genanntem Zufluss." : " genannten Zuflüssen."));
  return zf;
}

// The length, the roughness, the areas, the inhabitants and the commercial
// flow of a row, each checked against the limits of its prompt; whether the
// row gives a kb value goes to `b`.
void WerteLesen(Zeilenleser& z, bool komma, entwurf::Antworten& a, Zeilenbefund& b, int zeile) {
  bool f = false;
  if (auto laenge = z.Real(Laenge, f)) {
    if (!entwurf::LaengeZulaessig(*laenge)) z.FehlerZahl(Laenge, "ist keine Länge über 0.");
    a.Laenge = *laenge;
  } else if (!f) {
    z.Fehlt(Laenge);
  }

  f = false;
  a.kb = z.Real(Kb, f);
  if (a.kb && !RauheitZulaessig(*a.kb)) z.FehlerWert(Kb, "ist ein kb-Wert unter 0.");
  if (a.kb || f) b.einKb = true;
  if (!a.kb && !f) b.ohneKb.push_back(zeile);

  bool flaechen = true;
  for (Spalte sp : {Fl2, Fl3, Fl4}) {
    f = false;
    std::optional<Float48> fl = z.Real(sp, f);
    if (!fl) {
      if (!f) z.Fehlt(sp);
      flaechen = false;
      continue;
    }
    (sp == Fl2 ? a.Fl2 : sp == Fl3 ? a.Fl3 : a.Fl4) = *fl;
  }
  if (flaechen) {
    Kanal k;
    k.Fl2 = a.Fl2;
    k.Fl3 = a.Fl3;
    k.Fl4 = a.Fl4;
    if (!entwurf::FlaechenZulaessig(k))
      z.Fehler(Fl2, "die Flächensumme " + Zahltext(a.Fl2 + a.Fl3 + a.Fl4, 2, komma ? ',' : '.') +
                        " ha (Fl2 + Fl3 + Fl4) ist nicht größer als 0.");
  }

  // A negative count of inhabitants or commercial flow is a typo far more
  // often than a withdrawal; the dialogue would take it.
  f = false;
  a.EW = z.Real(EW, f);
  if (a.EW && *a.EW < 0.0L) z.FehlerWert(EW, "ist eine Einwohnerzahl unter 0.");
  f = false;
  a.Qsg = z.Real(Qsg, f);
  if (a.Qsg && *a.Qsg < 0.0L)
    z.FehlerZahl(Qsg, "ist ein gewerblicher Schmutzwasserabfluss unter 0.");
}

// The levels a table takes, in m: those of Germany's land and sea floor
// with room to spare. A level beyond them is a unit slipped (cm typed in a
// column of m), not a place; the dialogue keeps its own rules.
constexpr long double HoeheMindestens = -500.0L, HoeheHoechstens = 9000.0L;
bool HoeheZulaessig(long double hoehe) {
  return hoehe >= HoeheMindestens && hoehe <= HoeheHoechstens;
}
constexpr const char* HoeheAbgelehnt = "ist keine Höhe von -500 bis 9000 m.";

// The diameters a table takes, in mm: from a house connection to the
// largest sewer; below or above is a unit slipped (m typed in a column of
// mm).
constexpr long double NennweiteMindestens = 100.0L, NennweiteHoechstens = 4000.0L;

// A level of a row, nullopt for an empty cell; one beyond the levels a
// table takes is noted (and kept, the row designs nothing then).
std::optional<Float48> HoeheLesen(Zeilenleser& z, Spalte s, bool& falsch) {
  std::optional<Float48> hoehe = z.Real(s, falsch);
  if (hoehe && !HoeheZulaessig(*hoehe)) z.FehlerZahl(s, HoeheAbgelehnt);
  return hoehe;
}

// The upper pipe level of a row given as Rohr_o or as its invert Sohle_o
// (Rohr_o = Sohle_o + DN, so only beside a DN), with the decimals it was
// given with and its cell for the messages; `sohle` and `rohrFalsch` as
// read (the levels are read in the order of their columns, the sum once the
// DN is).
void ObenLesen(Zeilenleser& z, std::optional<Float48> sohle, bool rohrFalsch,
               entwurf::Antworten& a, Tabellenkanal& t) {
  if (a.Rohr_o) {
    a.Rohr_oStellen = z.Stellen(Rohr_o);
    t.obenSpalte = z.Spaltenkopf(Rohr_o);
    t.obenZelle = Gezeigt(z.Text(Rohr_o));
  }
  if (!sohle) return;
  if (a.Rohr_o || rohrFalsch) {
    z.FehlerWert(Sohle_o, "steht neben Rohr_o; eine der beiden Höhen genügt.");
  } else if (!a.DN) {
    z.FehlerWert(Sohle_o,
                 "braucht einen DN in der Zeile: das Rohr oben liegt um DN über der Sohle.");
  } else {
    // The level typed as the sum of the two answers, in decimals.
    const int stellen = std::max(z.Stellen(Sohle_o), z.Stellen(DN) + 3);
    a.Rohr_o = Float48(*LiesReal(Fest(*sohle + *a.DN / Tausend, 0, stellen)));
    a.Rohr_oStellen = stellen;
    t.obenSpalte = z.Spaltenkopf(Sohle_o);
    t.obenZelle = Gezeigt(z.Text(Sohle_o));
  }
}

// The levels of a row, the slope and the diameter; Gel_o for a reach
// `ohneZufluss` only. Returns whether Gel_o is given (or refused, and so
// named already).
bool HoehenLesen(Zeilenleser& z, bool ohneZufluss, bool ausNamen, bool komma,
                 entwurf::Antworten& a, Tabellenkanal& t) {
  // With the inflows from the names, whether a reach has any is known
  // only when all rows are read: the upper levels are read now and
  // required or dropped there.
  bool gelOGegeben = false;
  bool f = false;
  if (ohneZufluss) {
    if (auto gel = HoeheLesen(z, Gel_o, f)) {
      a.Gel_o = *gel;
      gelOGegeben = true;
    } else if (!f && !ausNamen) {
      z.Fehlt(Gel_o, ", für einen Kanal ohne Zufluss ist ein Wert nötig");
    }
    gelOGegeben = gelOGegeben || f;  // a refused value is named already
  }
  bool rohrFalsch = false, sohleFalsch = false;
  a.Rohr_o = HoeheLesen(z, Rohr_o, rohrFalsch);
  const std::optional<Float48> sohle = HoeheLesen(z, Sohle_o, sohleFalsch);

  f = false;
  if (auto gel = HoeheLesen(z, Gel_u, f)) {
    a.Gel_u = *gel;
  } else if (!f) {
    z.Fehlt(Gel_u);
  }

  f = false;
  a.Js = z.Real(Js, f);
  // A slope below 0 is a reach of the stock that rises: its levels stand,
  // and the check names it.
  if (a.Js && !(*a.Js < 0.0L) && !entwurf::GefaelleZulaessig(*a.Js))
    z.FehlerZahl(Js, "ist ein Gefälle unter " + Zahltext(0.05L, 2, komma ? ',' : '.') + " ‰.");
  f = false;
  a.DN = z.Real(DN, f);
  if (a.DN && (*a.DN < NennweiteMindestens || *a.DN > NennweiteHoechstens))
    z.FehlerZahl(DN, "ist keine Nennweite von 100 bis 4000 mm.");
  ObenLesen(z, sohle, rohrFalsch, a, t);
  return gelOGegeben;
}

// The designation, the manholes and the material of a row; with the topology
// from the names both manholes are required (the manhole rules check them
// once all rows are read).
Haltungsangaben NamenLesen(Zeilenleser& z, bool ausNamen) {
  Haltungsangaben namen;
  namen.haltung = z.Name(Haltung_);
  namen.schachtOben = z.Name(SchachtOben);
  namen.schachtUnten = z.Name(SchachtUnten);
  if (std::string code = z.Name(Material_); !code.empty()) {
    std::string gross = code;
    for (char& c : gross)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (MaterialZumCode(gross)) {
      namen.material = gross;
    } else {
      z.FehlerWert(Material_,
                   "ist kein Material der ISYBAU-Liste (etwa STZ Steinzeug, B Beton, PVCU, "
                   "PP, GGG).");
    }
  }
  if (std::string status = z.Name(Status_); !status.empty()) {
    const std::optional<std::int32_t> code = LiesGanzzahl(status);
    if (code && *code >= 0 && *code <= 6)
      namen.status = *code;
    else
      z.FehlerWert(Status_, "ist kein Status der ISYBAU-Liste (0 vorhanden, 1 geplant bis 6).");
  }
  if (ausNamen) {
    if (namen.schachtOben.empty() && z.Fehlerzahl() == 0) z.Fehlt(SchachtOben);
    if (namen.schachtUnten.empty() && z.Fehlerzahl() == 0) z.Fehlt(SchachtUnten);
  }
  return namen;
}

// One row read: its reach, where it is one and has a number, into the
// table, what the checks across rows need into `b`, every problem of the
// row noted.
void ZeileLesen(const Datensatz& satz, const Tabellenkopf& k, Entwurfstabelle& tabelle,
                Zeilenbefund& b) {
  if (Ueberzaehlig(satz, k.kopf.size(), tabelle.fehler)) return;
  Zeilenleser z(satz, k.index, k.zehner, k.kopf, k.komma, tabelle.fehler);
  const int nummer =
      KanalnummerLesen(z, k.ohneNummern, tabelle.kanaele.size(), b.zeileVon, satz.zeile);
  if (Uebersprungen(z)) return;

  entwurf::Antworten a;
  a.Kanalnummer = static_cast<std::int16_t>(nummer);
  Ort ort{satz.zeile, {}, {}};
  const Zuflussfelder zu = ZufluesseLesen(z, k, a, ort);
  WerteLesen(z, k.komma, a, b, satz.zeile);
  Tabellenkanal t;
  t.zeile = satz.zeile;
  const bool gelOGegeben =
      HoehenLesen(z, zu.gefuellt == 0 && !zu.falsch, k.ausNamen, k.komma, a, t);
  // The Gel_o of a row, kept for the note that the first inflow's holds
  // where the reach has inflows; beside inflow numbers it is not asked, so
  // a cell there that is no number is passed over as before.
  std::optional<std::pair<std::string, Float48>> gelO;
  {
    std::vector<Tabellenfehler> uebergangen;
    Zeilenleser still(satz, k.index, k.zehner, k.kopf, k.komma, uebergangen);
    bool f = false;
    if (std::optional<Float48> wert = still.Real(Gel_o, f))
      gelO.emplace(Gezeigt(z.Text(Gel_o)), *wert);
  }
  Haltungsangaben namen = NamenLesen(z, k.ausNamen);
  if (k.ausNamen && !namen.schachtOben.empty() && !namen.schachtUnten.empty()) {
    b.enden.push_back({namen.schachtOben, namen.schachtUnten});
    b.schachtzeilen.push_back({satz.zeile, z.Text(SchachtUnten)});
  }

  if (a.Kanalnummer == 0) return;  // a number refused above
  b.ortVon[static_cast<std::size_t>(a.Kanalnummer)] = static_cast<int>(b.orte.size());
  b.orte.push_back(std::move(ort));
  t.antwort = a;
  t.namen = std::move(namen);
  tabelle.kanaele.push_back(std::move(t));
  b.ohneGelO.push_back(!gelOGegeben);
  b.gelO.push_back(std::move(gelO));
}

// ---- The network: from the manhole names -----------------------------------

// A reach whose upper manhole is its lower manhole, at its row and with the
// other problems of the rows.
void EinSchachtMelden(const Schachtzufluesse& netz, const Zeilenbefund& b, const Tabellenkopf& k,
                      std::vector<Tabellenfehler>& fehler) {
  for (const Schachtfehler& f : netz.fehler) {
    if (f.art != Schachtfehlerart::ObenGleichUnten) continue;
    const Schachtzeile& s = b.schachtzeilen[f.haltungen.front()];
    fehler.push_back({s.zeile, k.Spaltenname(SchachtUnten),
                      "\"" + Gezeigt(s.untenZelle) + "\" ist auch der obere Schacht des Kanals."});
  }
}

// The manholes with two reaches leaving (each after the first, at its line)
// and with more than three arriving (at the line of the fourth).
void VerzweigungenMelden(Entwurfstabelle& tabelle, const Schachtzufluesse& netz,
                         const Tabellenkopf& k) {
  const auto zeile = [&](std::size_t haltung) { return tabelle.kanaele[haltung].zeile; };
  for (const Schachtfehler& f : netz.fehler) {
    if (f.art != Schachtfehlerart::ZweiAbgehend) continue;
    for (std::size_t n = 1; n < f.haltungen.size(); ++n)
      tabelle.fehler.push_back(
          {zeile(f.haltungen[n]), k.Spaltenname(SchachtOben),
           "\"" + Gezeigt(f.schacht) + "\": aus dem Schacht geht schon der Kanal der Zeile " +
               Ganz(zeile(f.haltungen.front())) + " ab; ein Schacht hat einen Ablauf."});
  }
  for (const Schachtfehler& f : netz.fehler) {
    if (f.art != Schachtfehlerart::MehrAlsDreiAnkommend) continue;
    std::string zeilen;
    for (std::size_t h : f.haltungen) zeilen += (zeilen.empty() ? "" : ", ") + Ganz(zeile(h));
    tabelle.fehler.push_back({zeile(f.haltungen[3]), k.Spaltenname(SchachtUnten),
                              "\"" + Gezeigt(f.schacht) + "\": " + Ganz(f.haltungen.size()) +
                                  " Kanäle kommen im Schacht an (Zeilen " + zeilen +
                                  "); ein Kanal hat höchstens drei Zuflüsse."});
  }
}

// A loop, at the line and upper manhole of its reach of the smallest number;
// in a table without numbers (the numbers are the rows' places) named by
// its lines, else by its reach numbers.
void SchleifenMelden(Entwurfstabelle& tabelle, const Schachtzufluesse& netz,
                     const Tabellenkopf& k) {
  for (const Schachtfehler& f : netz.fehler) {
    if (f.art != Schachtfehlerart::Schleife) continue;
    std::vector<int> nummern, zeilen;
    const Tabellenkanal* erster = nullptr;
    for (std::size_t h : f.haltungen) {
      const Tabellenkanal& t = tabelle.kanaele[h];
      nummern.push_back(t.antwort.Kanalnummer);
      zeilen.push_back(t.zeile);
      if (!erster || t.antwort.Kanalnummer < erster->antwort.Kanalnummer) erster = &t;
    }
    std::sort(nummern.begin(), nummern.end());
    std::sort(zeilen.begin(), zeilen.end());
    std::string text =
        "\"" + Gezeigt(erster->namen.schachtOben) + "\" schließt eine Schleife über ";
    if (k.ohneNummern) {
      text += "die Zeilen ";
      for (std::size_t z = 0; z < zeilen.size(); ++z) text += (z ? ", " : "") + Ganz(zeilen[z]);
    } else {
      text += "die Kanäle ";
      KanallisteAnhaengen(text, nummern);
    }
    tabelle.fehler.push_back({erster->zeile, k.Spaltenname(SchachtOben), text + "."});
  }
}

// The inflows of a table that names the manholes and no inflows, as the
// manhole rules tell them (the reaches of the table are those of the rules,
// place by place, for a table whose rows have no problem), each refusal at
// its line and manhole. Then the upper levels, asked of a reach without
// inflows only. Returns whether the inflows were taken: a tree, no loop.
bool NetzAusNamen(Entwurfstabelle& tabelle, const Schachtzufluesse& netz, const Tabellenkopf& k,
                  const std::vector<bool>& ohneGelO) {
  VerzweigungenMelden(tabelle, netz, k);
  bool genommen = false;
  if (tabelle.fehler.empty()) {
    for (std::size_t h = 0; h < tabelle.kanaele.size(); ++h) {
      entwurf::Antworten& a = tabelle.kanaele[h].antwort;
      int n = 0;
      for (std::size_t zu : netz.zufluesse[h])
        a.Zufluss[static_cast<std::size_t>(++n)] = tabelle.kanaele[zu].antwort.Kanalnummer;
      a.AnzZufluesse = static_cast<std::int16_t>(n);
    }
    SchleifenMelden(tabelle, netz, k);
    genommen = tabelle.fehler.empty();
  }
  for (std::size_t h = 0; h < tabelle.kanaele.size(); ++h) {
    entwurf::Antworten& a = tabelle.kanaele[h].antwort;
    if (a.AnzZufluesse > 0) {
      a.Gel_o = Float48();  // not asked for a reach with inflows
    } else if (ohneGelO[h]) {
      tabelle.fehler.push_back(
          {tabelle.kanaele[h].zeile, k.Spaltenname(Gel_o),
           "das Feld ist leer, für einen Kanal ohne Zufluss ist ein Wert nötig."});
    }
  }
  return genommen;
}

// ---- The network: from the inflow columns ----------------------------------

// Manhole names beside inflow columns must tell the same: each inflow ends
// in the upper manhole of the reach it flows into.
void NamenGegenZufluesse(Entwurfstabelle& tabelle, const std::array<std::string, 4>& spalte) {
  std::array<const Tabellenkanal*, MaxKanaele + 1> nach{};
  for (const Tabellenkanal& t : tabelle.kanaele)
    nach[static_cast<std::size_t>(t.antwort.Kanalnummer)] = &t;
  for (const Tabellenkanal& t : tabelle.kanaele) {
    if (t.namen.schachtOben.empty()) continue;
    for (int j = 1; j <= t.antwort.AnzZufluesse; ++j) {
      const Tabellenkanal* zu =
          nach[static_cast<std::size_t>(t.antwort.Zufluss[static_cast<std::size_t>(j)])];
      if (!zu || zu->namen.schachtUnten.empty() || zu->namen.schachtUnten == t.namen.schachtOben)
        continue;
      tabelle.fehler.push_back({t.zeile, spalte[static_cast<std::size_t>(j)],
                                "Kanal " + Ganz(zu->antwort.Kanalnummer) + " endet im Schacht \"" +
                                    Gezeigt(zu->namen.schachtUnten) +
                                    "\", nicht im oberen Schacht \"" +
                                    Gezeigt(t.namen.schachtOben) + "\" dieses Kanals."});
    }
  }
}

// Inflows that name a reach of the table, and no loop: each inflow that
// names none at its cell, a loop at the cell of the inflow that closes it
// in its reach of the smallest number.
void ZufluesseAusNummern(Entwurfstabelle& tabelle, const Zeilenbefund& b) {
  Zuflussgraph graph;
  for (const Tabellenkanal& t : tabelle.kanaele)
    graph.vorhanden[static_cast<std::size_t>(t.antwort.Kanalnummer)] = true;
  for (const Tabellenkanal& t : tabelle.kanaele) {
    const entwurf::Antworten& a = t.antwort;
    std::vector<int>& liste = graph.zufluesse[static_cast<std::size_t>(a.Kanalnummer)];
    for (int j = 1; j <= a.AnzZufluesse; ++j) {
      int zu = a.Zufluss[static_cast<std::size_t>(j)];
      if (graph.vorhanden[static_cast<std::size_t>(zu)]) {
        liste.push_back(zu);
      } else {
        const Ort& ort = b.OrtVon(a.Kanalnummer);
        tabelle.fehler.push_back({t.zeile, ort.zuflussKopf[static_cast<std::size_t>(j)],
                                  "\"" + ort.zuflussText[static_cast<std::size_t>(j)] +
                                      "\" ist kein Kanal der Tabelle."});
      }
    }
  }
  for (const std::vector<int>& gruppe : Schleifen(graph)) {
    const int erster = gruppe.front();
    const Ort& ort = b.OrtVon(erster);
    const auto& liste = graph.zufluesse[static_cast<std::size_t>(erster)];
    auto* t = std::find_if(tabelle.kanaele.data(), tabelle.kanaele.data() + tabelle.kanaele.size(),
                           [&](const Tabellenkanal& k) { return k.antwort.Kanalnummer == erster; });
    for (int j = 1; j <= t->antwort.AnzZufluesse; ++j) {
      int zu = t->antwort.Zufluss[static_cast<std::size_t>(j)];
      if (std::find(gruppe.begin(), gruppe.end(), zu) == gruppe.end() ||
          std::find(liste.begin(), liste.end(), zu) == liste.end())
        continue;
      std::string text = "\"" + ort.zuflussText[static_cast<std::size_t>(j)] +
                         "\" schließt eine Schleife über die Kanäle ";
      KanallisteAnhaengen(text, gruppe);
      text += '.';
      tabelle.fehler.push_back(
          {ort.zeile, ort.zuflussKopf[static_cast<std::size_t>(j)], std::move(text)});
      break;
    }
  }
}

// ---- The manholes: the manhole table, or a typo that splits the network ----

// The name of `namen` nearest to `name` by Abstand, the first of the
// nearest; empty for no names.
std::string_view NaechsterName(std::string_view name, std::span<const std::string_view> namen) {
  std::string_view bester;
  std::size_t kleinster = 0;
  for (std::string_view n : namen) {
    const std::size_t abstand = Abstand(name, n);
    if (bester.empty() || abstand < kleinster) {
      bester = n;
      kleinster = abstand;
    }
  }
  return bester;
}

// With a manhole table (entwerfen --schaechte) every manhole a row names
// stands in it: one that does not is refused at its cell, with the nearest
// name of the table, so a typed S3O4 cannot become a manhole of its own.
void SchaechteGegenTabelle(Entwurfstabelle& tabelle, const Tabellenkopf& k,
                           std::span<const Schacht> schaechte) {
  std::vector<std::string_view> namen;
  std::set<std::string_view> bekannt;
  for (const Schacht& s : schaechte)
    if (bekannt.insert(s.name).second) namen.push_back(s.name);
  for (const Tabellenkanal& t : tabelle.kanaele) {
    for (Spalte sp : {SchachtOben, SchachtUnten}) {
      const std::string& name = sp == SchachtOben ? t.namen.schachtOben : t.namen.schachtUnten;
      if (name.empty() || bekannt.count(name)) continue;
      const std::string_view naechster = NaechsterName(name, namen);
      tabelle.fehler.push_back(
          {t.zeile, k.Spaltenname(sp),
           "\"" + Gezeigt(name) + "\" ist kein Schacht der Schachttabelle" +
               (naechster.empty() ? std::string(", die keinen Schacht nennt.")
                                  : "; am nächsten kommt \"" + Gezeigt(naechster) + "\".")});
    }
  }
}

// Without a manhole table, in a network from the manhole names: the lower
// manhole of an outlet one edit (Abstand) from a manhole of another part of
// the network, at the same ground, was most likely typed for it (S3O4 for
// S304 makes an outlet that exists nowhere and splits the network); refused
// at the outlet's row, naming both, each pair once. A manhole upstream of
// the outlet is no such candidate, nor one whose ground lies more than
// DeckelAbweichungHoechstens from the outlet's: numbered names (S06, S07)
// differ by one edit all along a network, and across its parts.
void AuslassVertippt(Entwurfstabelle& tabelle, const Schachtzufluesse& netz, const Tabellenkopf& k,
                     const Zeilenbefund& b) {
  const std::size_t n = tabelle.kanaele.size();
  // Each reach's outlet, followed down the network (a tree: no loop, one
  // way out of every manhole).
  std::vector<std::size_t> ab(n, n), teil(n);
  for (std::size_t h = 0; h < n; ++h)
    for (std::size_t zu : netz.zufluesse[h]) ab[zu] = h;
  for (std::size_t h = 0; h < n; ++h) {
    std::size_t u = h;
    for (std::size_t schritt = 0; ab[u] != n && schritt < n; ++schritt) u = ab[u];
    teil[h] = u;
  }
  // The manholes in the order they first appear, each with its line, the
  // outlets of the parts it belongs to and its ground: the Gel_u of the
  // first reach arriving, else the Gel_o given of the one leaving.
  struct Lage {
    int zeile;
    std::set<std::size_t> teile;
    std::optional<long double> gelaende;
  };
  std::vector<std::string_view> reihe;
  std::map<std::string_view, Lage> orte;
  for (std::size_t h = 0; h < n; ++h) {
    const Tabellenkanal& t = tabelle.kanaele[h];
    for (const std::string* name : {&t.namen.schachtOben, &t.namen.schachtUnten}) {
      auto [wo, neu] = orte.try_emplace(*name, Lage{t.zeile, {}, {}});
      if (neu) reihe.push_back(*name);
      wo->second.teile.insert(teil[h]);
    }
  }
  for (std::size_t h = 0; h < n; ++h) {
    Lage& unten = orte.at(tabelle.kanaele[h].namen.schachtUnten);
    if (!unten.gelaende) unten.gelaende = tabelle.kanaele[h].antwort.Gel_u.wert();
  }
  for (std::size_t h = 0; h < n; ++h) {
    Lage& oben = orte.at(tabelle.kanaele[h].namen.schachtOben);
    if (!oben.gelaende && b.gelO[h]) oben.gelaende = b.gelO[h]->second.wert();
  }
  auto gleichesGelaende = [](const Lage& x, const Lage& y) {
    return !x.gelaende || !y.gelaende ||
           WieGezeigt(std::fabs(*x.gelaende - *y.gelaende), 2) <= DeckelAbweichungHoechstens;
  };
  std::set<std::pair<std::string_view, std::string_view>> gemeldet;
  for (std::size_t o = 0; o < n; ++o) {
    if (ab[o] != n) continue;
    const std::string_view auslass = tabelle.kanaele[o].namen.schachtUnten;
    for (std::string_view name : reihe) {
      const std::size_t laenge =
          std::max(name.size(), auslass.size()) - std::min(name.size(), auslass.size());
      const Lage& dort = orte.at(name);
      if (name == auslass || laenge > 1 || dort.teile.count(o) ||
          !gleichesGelaende(orte.at(auslass), dort) || Abstand(auslass, name) != 1 ||
          !gemeldet.insert(std::minmax(auslass, name)).second)
        continue;
      tabelle.fehler.push_back(
          {tabelle.kanaele[o].zeile, k.Spaltenname(SchachtUnten),
           "\"" + Gezeigt(auslass) +
               "\" ist ein Auslass und nur ein Zeichen anders als der Schacht \"" + Gezeigt(name) +
               "\" der Zeile " + Ganz(dort.zeile) +
               ": vertippt? Sind es zwei Schächte, nennt sie die Schachttabelle (--schaechte)."});
    }
  }
}

// ---- The upper ground of a reach with inflows ------------------------------

// A Gel_o given for a reach with inflows is not asked: the dialogue takes
// the Gel_u of its first inflow. One that differs is a note, at its cell,
// that the inflow's holds.
void GelOHinweise(Entwurfstabelle& tabelle, const Zeilenbefund& b, const Tabellenkopf& k) {
  std::map<int, const Tabellenkanal*> nach;
  for (const Tabellenkanal& t : tabelle.kanaele) nach[t.antwort.Kanalnummer] = &t;
  for (std::size_t h = 0; h < tabelle.kanaele.size(); ++h) {
    const Tabellenkanal& t = tabelle.kanaele[h];
    if (t.antwort.AnzZufluesse < 1 || !b.gelO[h]) continue;
    auto erster = nach.find(t.antwort.Zufluss[1]);
    if (erster == nach.end()) continue;
    const Float48& gelU = erster->second->antwort.Gel_u;
    if (b.gelO[h]->second.wert() == gelU.wert()) continue;
    tabelle.hinweise.push_back({t.zeile, k.Spaltenname(Gel_o),
                                "\"" + b.gelO[h]->first + "\" ist nicht Gel_u " +
                                    Zahltext(gelU, 2, k.komma ? ',' : '.') +
                                    " des ersten Zuflusses (Zeile " + Ganz(erster->second->zeile) +
                                    "); es gilt der Wert des Zuflusses, wie im Dialog."});
  }
}

// ---- Building: the numbers in flow order -----------------------------------

// A table without reach numbers: the reaches numbered in flow order, each
// after its inflows, in the order of the table among those ready.
void InFlussordnungNummerieren(Entwurfstabelle& tabelle) {
  std::array<int, MaxKanaele + 1> neu{};
  int n = 0;
  for (const Tabellenkanal* t : Flussordnung(tabelle))
    neu[static_cast<std::size_t>(t->antwort.Kanalnummer)] = ++n;
  for (Tabellenkanal& t : tabelle.kanaele) {
    t.antwort.Kanalnummer =
        static_cast<std::int16_t>(neu[static_cast<std::size_t>(t.antwort.Kanalnummer)]);
    for (int j = 1; j <= t.antwort.AnzZufluesse; ++j) {
      auto& z = t.antwort.Zufluss[static_cast<std::size_t>(j)];
      z = static_cast<std::int16_t>(neu[static_cast<std::size_t>(z)]);
    }
  }
}

// ---- The manhole table -----------------------------------------------------

// The manhole table's header names its manholes.
bool NenntSchaechte(const std::string& name) {
  return name == Normiert(SpalteSchacht);
}

// The manhole table as its header reads it: the records and, for each of
// its columns (Schacht, Rechtswert, Hochwert, Deckel), the field and the
// unit (-1 for a column the table lacks).
struct Schachtspalte {
  std::string_view name;
  bool pflicht;
  Spalteneinheiten einheiten;
  int index = -1;
  int zehner = 0;
};
// A cell without the blanks around it.
std::string_view Gestutzt(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

struct Schachtkopf {
  Tabellenkopf tabelle;
  std::array<Schachtspalte, 4> spalten = {{{SpalteSchacht, true, {}},
                                           {SpalteRechtswert, true, {Metereinheiten}},
                                           {SpalteHochwert, true, {Metereinheiten}},
                                           {SpalteDeckel, false, {Metereinheiten, true}}}};
  // The columns of text: Status, Lagebezug, Hoehenbezug; -1 where missing.
  std::array<int, 3> texte = {-1, -1, -1};

  // A column as the messages name it: its head as the table writes it.
  std::string Spaltenname(std::size_t sp) const {
    return Gezeigt(tabelle.kopf[static_cast<std::size_t>(spalten[sp].index)]);
  }
};

// The columns by their names, compared as those of the reach table, and
// their units; false with the columns missing and the units refused noted.
bool SchachtspaltenLesen(Schachtkopf& k, std::vector<Tabellenfehler>& fehler) {
  const std::vector<std::string>& kopf = k.tabelle.kopf;
  for (std::size_t i = 0; i < kopf.size(); ++i)
    for (Schachtspalte& sp : k.spalten)
      if (NameDesKopfes(kopf[i]) == Normiert(sp.name) && sp.index < 0)
        sp.index = static_cast<int>(i);
  const std::string_view textnamen[] = {SpalteStatus, SpalteLagebezug, SpalteHoehenbezug};
  for (std::size_t i = 0; i < kopf.size(); ++i)
    for (std::size_t t = 0; t < k.texte.size(); ++t)
      if (NameDesKopfes(kopf[i]) == Normiert(textnamen[t]) && k.texte[t] < 0)
        k.texte[t] = static_cast<int>(i);
  for (const Schachtspalte& sp : k.spalten)
    if (sp.pflicht && sp.index < 0)
      fehler.push_back({k.tabelle.kopfNummer, std::string(sp.name), "die Spalte fehlt."});
  for (Schachtspalte& sp : k.spalten) {
    if (sp.index < 0) continue;
    const std::string& feld = kopf[static_cast<std::size_t>(sp.index)];
    const std::string_view einheit = KopfEinheit(feld);
    if (std::optional<int> zehner = Umrechnung(sp.einheiten, einheit))
      sp.zehner = *zehner;
    else
      fehler.push_back(
          {k.tabelle.kopfNummer, Gezeigt(feld), EinheitAbgelehnt(einheit, sp.name, sp.einheiten)});
  }
  return fehler.empty();
}

// One manhole of the table, nullopt with its problems noted: a name, the
// coordinates and the cover level, a level beyond those a table takes.
std::optional<Schacht> SchachtLesen(const Datensatz& satz, const Schachtkopf& k,
                                    std::vector<Tabellenfehler>& fehler) {
  auto feld = [&](const Schachtspalte& sp) -> std::string_view {
    if (sp.index < 0 || static_cast<std::size_t>(sp.index) >= satz.felder.size()) return {};
    std::string_view t = satz.felder[static_cast<std::size_t>(sp.index)];
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
  };
  const bool komma = k.tabelle.komma;
  Schacht schacht;
  const std::string_view name = feld(k.spalten[0]);
  if (name.empty()) {
    fehler.push_back({satz.zeile, k.Spaltenname(0), "das Feld ist leer."});
    return std::nullopt;
  }
  if (std::string grund = Namensfehler(name, name); !grund.empty()) {
    fehler.push_back({satz.zeile, k.Spaltenname(0), std::move(grund)});
    return std::nullopt;
  }
  schacht.name = std::string(name);
  bool gut = true;
  for (std::size_t sp = 1; sp < k.spalten.size(); ++sp) {
    const Schachtspalte& spalte = k.spalten[sp];
    const std::string_view text = feld(spalte);
    if (text.empty()) {
      if (spalte.pflicht) {
        fehler.push_back({satz.zeile, k.Spaltenname(sp), "das Feld ist leer."});
        gut = false;
      }
      continue;
    }
    const std::string zahl =
        spalte.zehner == 0 ? std::string(text) : Verschoben(text, spalte.zehner, komma ? ',' : '.');
    std::string grund;
    std::optional<Float48> wert = Tabellenzahl(zahl, komma, grund);
    if (wert && spalte.einheiten.hoehe && !HoeheZulaessig(*wert)) {
      grund = spalte.zehner == 0 ? HoeheAbgelehnt : "(" + Gezeigt(zahl) + " m) " + HoeheAbgelehnt;
      wert.reset();
    }
    if (!wert) {
      fehler.push_back({satz.zeile, k.Spaltenname(sp), "\"" + Gezeigt(text) + "\" " + grund});
      gut = false;
      continue;
    }
    (sp == 1 ? schacht.rechtswert : sp == 2 ? schacht.hochwert : schacht.deckel) = wert;
  }
  if (k.texte[0] >= 0 && static_cast<std::size_t>(k.texte[0]) < satz.felder.size()) {
    const std::string_view text = Gestutzt(satz.felder[static_cast<std::size_t>(k.texte[0])]);
    const std::optional<std::int32_t> code = LiesGanzzahl(text);
    if (code && *code >= 0 && *code <= 6) {
      schacht.status = *code;
    } else if (!text.empty()) {
      fehler.push_back({satz.zeile, Gezeigt(k.tabelle.kopf[static_cast<std::size_t>(k.texte[0])]),
                        "\"" + Gezeigt(text) +
                            "\" ist kein Status der ISYBAU-Liste (0 vorhanden, 1 geplant bis 6)."});
      gut = false;
    }
  }
  if (!gut) return std::nullopt;
  return schacht;
}

}  // namespace

std::optional<Float48> ZahlWieGetippt(std::string_view text, std::string& grund) {
  return Tabellenzahl(text, false, grund);
}

bool Windows1252Lesen(std::string& text) {
  // No UTF-8 as a whole, none of it beyond ASCII, every byte one of the
  // code page, and no zero byte (UTF-16 is refused as such).
  bool keinUtf8 = false;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == 0) return false;
    if (byte < 0x80) {
      ++i;
      continue;
    }
    char32_t zeichen = 0;
    if (Utf8Zeichen(text, i, zeichen) != 0) return false;  // UTF-8 beside it: mixed
    if (Windows1252Zeichen(byte).empty()) return false;
    keinUtf8 = true;
    ++i;
  }
  if (!keinUtf8) return false;
  text = AlsUtf8(text);
  return true;
}

Schachtzufluesse ZufluesseAusSchaechten(std::span<const Haltungsenden> haltungen) {
  Schachtzufluesse netz;
  netz.zufluesse.resize(haltungen.size());
  std::map<std::string, std::vector<std::size_t>> abgehend, ankommend;
  for (std::size_t h = 0; h < haltungen.size(); ++h) {
    abgehend[haltungen[h].oben].push_back(h);
    ankommend[haltungen[h].unten].push_back(h);
  }
  for (std::size_t h = 0; h < haltungen.size(); ++h)
    if (haltungen[h].oben == haltungen[h].unten)
      netz.fehler.push_back({Schachtfehlerart::ObenGleichUnten, haltungen[h].oben, {h}});
  bool verzweigt = false;
  for (const auto& [schacht, ab] : abgehend) {
    if (ab.size() <= 1) continue;
    netz.fehler.push_back({Schachtfehlerart::ZweiAbgehend, schacht, ab});
    verzweigt = true;
  }
  for (const auto& [schacht, an] : ankommend)
    if (an.size() > 3) netz.fehler.push_back({Schachtfehlerart::MehrAlsDreiAnkommend, schacht, an});
  for (std::size_t h = 0; h < haltungen.size(); ++h)
    if (auto an = ankommend.find(haltungen[h].oben); an != ankommend.end())
      for (std::size_t zu : an->second)
        if (zu != h) netz.zufluesse[h].push_back(zu);
  if (verzweigt || haltungen.size() > static_cast<std::size_t>(MaxKanaele)) return netz;

  // The loops by the network room's loop finder, the reaches numbered by
  // their places from 1; each walked down from its first reach, every
  // manhole having one way out.
  Zuflussgraph graph;
  for (std::size_t h = 0; h < haltungen.size(); ++h) {
    graph.vorhanden[h + 1] = true;
    for (std::size_t zu : netz.zufluesse[h])
      graph.zufluesse[h + 1].push_back(static_cast<int>(zu) + 1);
  }
  for (const std::vector<int>& gruppe : Schleifen(graph)) {
    std::vector<std::size_t> weg = {static_cast<std::size_t>(gruppe.front() - 1)};
    while (weg.size() < gruppe.size())
      weg.push_back(abgehend.at(haltungen[weg.back()].unten).front());
    netz.fehler.push_back(
        {Schachtfehlerart::Schleife, haltungen[weg.front()].oben, std::move(weg)});
  }
  return netz;
}

Entwurfstabelle LiesEntwurfstabelle(std::string_view inhalt, bool neuBemessen,
                                    const std::vector<Schacht>* schaechte) {
  Entwurfstabelle tabelle;
  Tabellenkopf k;
  if (!KopfLesen(inhalt, neuBemessen, k, tabelle.fehler)) return tabelle;
  tabelle.dezimalzeichen = k.komma ? ',' : '.';

  // Rows: every problem of a row is noted, then the checks across rows.
  Zeilenbefund b;
  tabelle.kanaele.reserve(k.saetze.size());
  b.orte.reserve(k.saetze.size());
  for (std::size_t s = 1; s < k.saetze.size(); ++s) ZeileLesen(k.saetze[s], k, tabelle, b);
  if (schaechte) SchaechteGegenTabelle(tabelle, k, *schaechte);

  // The network: the inflows from the manhole names, or those of the inflow
  // columns checked against the names beside them.
  if (k.ausNamen) {
    const Schachtzufluesse netz = ZufluesseAusSchaechten(b.enden);
    EinSchachtMelden(netz, b, k, tabelle.fehler);
    // A typed name that splits the network leaves a reach without inflows
    // whose Gel_o was left empty: the typo is told beside that.
    if (tabelle.fehler.empty() && NetzAusNamen(tabelle, netz, k, b.ohneGelO) && !schaechte)
      AuslassVertippt(tabelle, netz, k, b);
  } else if (tabelle.fehler.empty()) {
    std::array<std::string, 4> zuflussSpalte;
    for (int j = 1; j <= 3; ++j)
      zuflussSpalte[static_cast<std::size_t>(j)] =
          k.Spaltenname(static_cast<Spalte>(Zufluss1 + j - 1));
    NamenGegenZufluesse(tabelle, zuflussSpalte);
  }

  // Roughness per reach, or one value for the whole area.
  tabelle.mitKb = b.einKb;
  if (b.einKb)
    for (int zeile : b.ohneKb)
      tabelle.fehler.push_back(
          {zeile, k.Spaltenname(Kb), "das Feld ist leer, andere Zeilen geben einen kb-Wert an."});

  // The inflow columns name reaches of the table, and no loop (the inflows
  // from the manhole names were checked where they were found).
  if (!k.ausNamen) ZufluesseAusNummern(tabelle, b);
  if (tabelle.fehler.empty()) GelOHinweise(tabelle, b, k);
  if (k.ohneNummern && tabelle.fehler.empty()) InFlussordnungNummerieren(tabelle);

  // The report: a table of no reach says so; the problems in the order of
  // the lines.
  if (tabelle.fehler.empty() && tabelle.kanaele.empty())
    tabelle.fehler.push_back({k.saetze.back().zeile, "Kanal", "die Tabelle enthält keinen Kanal."});
  std::stable_sort(
      tabelle.fehler.begin(), tabelle.fehler.end(),
      [](const Tabellenfehler& x, const Tabellenfehler& y) { return x.zeile < y.zeile; });
  return tabelle;
}

std::vector<const Tabellenkanal*> Flussordnung(const Entwurfstabelle& tabelle) {
  std::array<const Tabellenkanal*, MaxKanaele + 1> nach{};
  Zuflussgraph graph;
  for (const Tabellenkanal& t : tabelle.kanaele) {
    const auto i = static_cast<std::size_t>(t.antwort.Kanalnummer);
    nach[i] = &t;
    graph.vorhanden[i] = true;
    for (int j = 1; j <= t.antwort.AnzZufluesse; ++j)
      graph.zufluesse[i].push_back(t.antwort.Zufluss[static_cast<std::size_t>(j)]);
  }
  std::vector<const Tabellenkanal*> reihe;
  for (int i : Flussfolge(graph)) reihe.push_back(nach[static_cast<std::size_t>(i)]);
  return reihe;
}

// A level given for the upper end of a reach with inflows that lies above
// them, refused at its cell with both pairs of levels: the water would rise
// at the manhole. A drop lies at or below the lowest inflow's lower pipe
// level; a larger pipe may lie higher with its invert at or below the
// inflows'. Checked once designed, when the diameters are known.
void ObenGegenZufluesse(const Projekt& p, const Entwurfstabelle& tabelle,
                        std::vector<std::string>& fehler) {
  std::map<int, int> zeileVon;
  for (const Tabellenkanal& t : tabelle.kanaele) zeileVon[t.antwort.Kanalnummer] = t.zeile;
  const char d = tabelle.dezimalzeichen;
  for (const Tabellenkanal& t : tabelle.kanaele) {
    const Kanal& k = p.Kanaele(t.antwort.Kanalnummer);
    if (!t.antwort.Rohr_o || k.AnzZufluesse < 1 || !entwurf::UeberDenZufluessen(p, k)) continue;
    // The inflows with the lowest lower crown and the lowest lower invert.
    int krone = k.Zufluss[1], sohle = k.Zufluss[1];
    for (int j = 2; j <= k.AnzZufluesse; ++j) {
      const int z = k.Zufluss[static_cast<std::size_t>(j)];
      const Kanal& zk = p.Kanaele(z);
      if (zk.Rohr_u < p.Kanaele(krone).Rohr_u) krone = z;
      if (zk.Rohr_u - zk.DN < p.Kanaele(sohle).Rohr_u - p.Kanaele(sohle).DN) sohle = z;
    }
    auto zufluss = [&](int z) {
      return "Kanal " + Ganz(z) + " (Zeile " + Ganz(zeileVon[z]) + ")";
    };
    const Kanal& kk = p.Kanaele(krone);
    const Kanal& ks = p.Kanaele(sohle);
    fehler.push_back(Fehlerzeile(
        {t.zeile, t.obenSpalte,
         "\"" + t.obenZelle + "\" liegt über den Zuflüssen: Rohr oben " +
             Zahltext(k.Rohr_o, 3, d) + " über Rohr unten " + Zahltext(kk.Rohr_u, 3, d) +
             " von " + zufluss(krone) + ", Sohle oben " + Zahltext(k.Rohr_o - k.DN, 3, d) +
             " über Sohle unten " + Zahltext(ks.Rohr_u - ks.DN, 3, d) + " von " + zufluss(sohle) +
             "; das Wasser stiege im Schacht. Ein Absturz liegt auf oder unter dem Rohr unten des "
             "Zuflusses."}));
  }
}

entwurf::Entwurf EntwurfAusTabelle(Projekt& p, std::string_view inhalt, bool neuBemessen,
                                   bool regeltreu, std::map<int, Haltungsangaben>* namen,
                                   const std::vector<Schacht>* schaechte, const Regeln& regeln) {
  Entwurfstabelle tabelle = LiesEntwurfstabelle(inhalt, neuBemessen, schaechte);
  if (!tabelle.fehler.empty()) {
    entwurf::Entwurf ergebnis;
    for (const Tabellenfehler& f : tabelle.fehler) ergebnis.fehler.push_back(Fehlerzeile(f));
    return ergebnis;
  }
  if (namen) {
    namen->clear();
    for (const Tabellenkanal& t : tabelle.kanaele) {
      const Haltungsangaben& h = t.namen;
      if (!h.haltung.empty() || !h.schachtOben.empty() || !h.schachtUnten.empty() ||
          !h.material.empty() || h.status)
        (*namen)[t.antwort.Kanalnummer] = h;
    }
  }
  std::vector<const entwurf::Antworten*> reihe;
  for (const Tabellenkanal* t : Flussordnung(tabelle)) reihe.push_back(&t->antwort);
  entwurf::Entwurf ergebnis = entwurf::NetzEntwerfen(p, reihe, !tabelle.mitKb, regeltreu, regeln);
  ObenGegenZufluesse(p, tabelle, ergebnis.fehler);
  if (!ergebnis.fehler.empty()) return ergebnis;
  for (const Tabellenfehler& h : tabelle.hinweise)
    ergebnis.hinweise.push_back("Hinweis: " + Fehlerzeile(h));
  return ergebnis;
}

namespace {

// The reference systems of a row into `bezug`: the first row that gives one
// sets it, another name in a later row is refused.
void BezugLesen(const Datensatz& satz, const Schachtkopf& k, Schachtbezug& bezug,
                std::array<int, 2>& zeileVon, std::vector<Tabellenfehler>& fehler) {
  for (std::size_t t = 1; t < k.texte.size(); ++t) {
    const auto i = static_cast<std::size_t>(k.texte[t]);
    if (k.texte[t] < 0 || i >= satz.felder.size()) continue;
    const std::string_view text = Gestutzt(satz.felder[i]);
    std::string& wert = t == 1 ? bezug.lage : bezug.hoehe;
    if (text.empty()) continue;
    if (std::string grund = Namensfehler(text, text); !grund.empty()) {
      fehler.push_back({satz.zeile, Gezeigt(k.tabelle.kopf[i]), std::move(grund)});
    } else if (wert.empty()) {
      wert = std::string(text);
      zeileVon[t - 1] = satz.zeile;
    } else if (wert != text) {
      fehler.push_back({satz.zeile, Gezeigt(k.tabelle.kopf[i]),
                        "\"" + Gezeigt(text) + "\" ist ein anderer als \"" + Gezeigt(wert) +
                            "\" in Zeile " + Ganz(zeileVon[t - 1]) +
                            "; ein Projekt hat einen Bezug."});
    }
  }
}

}  // namespace

std::vector<Tabellenfehler> LiesSchachttabelle(std::string_view inhalt,
                                               std::vector<Schacht>& schaechte,
                                               Schachtbezug* bezug) {
  std::vector<Tabellenfehler> fehler;
  schaechte.clear();
  Schachtkopf k;
  if (!Zerlegen(inhalt, NenntSchaechte, k.tabelle, fehler) || !SchachtspaltenLesen(k, fehler))
    return fehler;
  // Every manhole kept, by its name: its line and its place in `schaechte`.
  std::map<std::string, std::pair<int, std::size_t>, std::less<>> zeileVon;
  Schachtbezug bezuege;
  std::array<int, 2> bezugszeile{};
  for (std::size_t s = 1; s < k.tabelle.saetze.size(); ++s) {
    const Datensatz& satz = k.tabelle.saetze[s];
    BezugLesen(satz, k, bezuege, bezugszeile, fehler);
    std::optional<Schacht> schacht = SchachtLesen(satz, k, fehler);
    if (!schacht) continue;
    auto [wo, neu] = zeileVon.emplace(schacht->name, std::pair{satz.zeile, schaechte.size()});
    if (!neu) {
      // Given twice: the same place is the same manhole, another is a fault.
      const Schacht& vorher = schaechte[wo->second.second];
      const bool gleich = vorher.rechtswert->wert() == schacht->rechtswert->wert() &&
                          vorher.hochwert->wert() == schacht->hochwert->wert();
      if (!gleich)
        fehler.push_back({satz.zeile, k.Spaltenname(0),
                          "\"" + Gezeigt(schacht->name) + "\" steht schon in Zeile " +
                              Ganz(wo->second.first) + ", mit anderen Koordinaten."});
      continue;
    }
    schaechte.push_back(std::move(*schacht));
  }
  if (bezug) *bezug = std::move(bezuege);
  return fehler;
}

}  // namespace kanalnetz::plan
