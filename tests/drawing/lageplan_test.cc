// The site plan through the built program, on the twelve-reach network with
// manhole names and coordinates: every reach drawn and labelled with its
// values, and no label box (0.62 × the font size per character, the font
// size across, turned with its text) overlapping another label, touching a
// manhole, crossing a reach's line or leaving the frame; a plan of manholes
// without coordinates refused with their names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "drawing/lageplan.h"
#include "network/netz.h"
#include "project/projekt.h"
#include "register/projektdatei.h"
#include "support/entwurfsnetz.h"
#include "support/lauf.h"

namespace kanalnetz::test {
namespace {

struct Kasten {
  double x, y, halbL, halbH, winkel;  // centre, half sizes, radians
  std::string text;
  int kanal = 0;  // of a reach's label; 0 for a manhole's name
};

std::array<std::array<double, 2>, 4> Ecken(const Kasten& k) {
  const double c = std::cos(k.winkel), s = std::sin(k.winkel);
  std::array<std::array<double, 2>, 4> e{};
  const double dx[] = {-1, 1, 1, -1}, dy[] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i)
    e[i] = {k.x + dx[i] * k.halbL * c - dy[i] * k.halbH * s,
            k.y + dx[i] * k.halbL * s + dy[i] * k.halbH * c};
  return e;
}

bool Trennt(const Kasten& a, const Kasten& b, double w) {
  const double ax = std::cos(w), ay = std::sin(w);
  double lo1 = 1e30, hi1 = -1e30, lo2 = 1e30, hi2 = -1e30;
  for (auto p : Ecken(a))
    lo1 = std::min(lo1, p[0] * ax + p[1] * ay), hi1 = std::max(hi1, p[0] * ax + p[1] * ay);
  for (auto p : Ecken(b))
    lo2 = std::min(lo2, p[0] * ax + p[1] * ay), hi2 = std::max(hi2, p[0] * ax + p[1] * ay);
  return hi1 <= lo2 + 1e-6 || hi2 <= lo1 + 1e-6;
}

bool Ueberlappen(const Kasten& a, const Kasten& b) {
  for (double w :
       {a.winkel, a.winkel + std::numbers::pi / 2, b.winkel, b.winkel + std::numbers::pi / 2})
    if (Trennt(a, b, w)) return false;
  return true;
}

// A point in the box's own frame.
std::array<double, 2> Innen(const Kasten& k, double x, double y) {
  const double c = std::cos(k.winkel), s = std::sin(k.winkel);
  return {(x - k.x) * c + (y - k.y) * s, -(x - k.x) * s + (y - k.y) * c};
}

// The segment meets the box: sampled finely along its length.
bool Kreuzt(const Kasten& k, double x1, double y1, double x2, double y2) {
  const int n = 400;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    auto p = Innen(k, x1 + t * (x2 - x1), y1 + t * (y2 - y1));
    if (std::fabs(p[0]) < k.halbL && std::fabs(p[1]) < k.halbH) return true;
  }
  return false;
}

double Zahl(const std::string& element, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(element, m, std::regex(" " + name + "=\"([-0-9.]+)\""))) return NAN;
  return std::stod(m[1]);
}

std::size_t Zeichen(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Each label: one line of text, or two lines in tspans (the second in its
// own font size), centred on x, y, turned about it.
std::vector<Kasten> Beschriftungen(const std::string& svg) {
  std::vector<Kasten> kaesten;
  const std::regex text("<text class=\"(beschriftung|schachtname)\"([^>]*)>(.*?)</text>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it) {
    const std::string kopf = (*it)[2], inhalt = (*it)[3];
    Kasten k{Zahl(kopf, "x"), Zahl(kopf, "y"), 0, 0, 0, inhalt};
    const double fs = Zahl(kopf, "font-size");
    std::smatch r;
    if (std::regex_search(kopf, r, std::regex("rotate\\(([-0-9.]+) ")))
      k.winkel = std::stod(r[1]) * std::numbers::pi / 180;
    std::smatch t;
    if (std::regex_match(inhalt, t,
                         std::regex("<tspan[^>]*>(.*)</tspan><tspan([^>]*)>(.*)</tspan>"))) {
      const double fs2 = Zahl(t.str(2), "font-size");
      k.halbL = std::max(0.62 * fs * Zeichen(t[1]), 0.62 * fs2 * Zeichen(t[3])) / 2;
      k.halbH = (fs + fs2 + 1) / 2;
      k.text = std::string(t[1]) + " / " + std::string(t[3]);
    } else {
      k.halbL = 0.62 * fs * Zeichen(inhalt) / 2;
      k.halbH = fs / 2;
    }
    if ((*it)[1] == "beschriftung") k.kanal = static_cast<int>(Zahl(kopf, "data-kanal"));
    kaesten.push_back(k);
  }
  return kaesten;
}

// The twelve reaches with their manholes, as two tables.
void Projekt() {
  SchreibeDatei("namen.csv", SchachtnetzNurNamen());
  SchreibeDatei("schaechte.csv", SchachtnetzSchaechte);
}

TEST(Lageplan, KeineBeschriftungUeberdecktEineAndereOderEineLinie) {
  TempVerzeichnis dir;
  Projekt();
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv", "--schaechte", "schaechte.csv", "--epsg",
                       "25832"})
                .code,
            2);
  Ergebnis e = Kanalplan({"lageplan", "netz"});
  ASSERT_EQ(e.code, 0) << e.fehler;
  const std::string& svg = e.ausgabe;
  EXPECT_NE(svg.find("Maßstab 1:2000"), std::string::npos);
  EXPECT_NE(svg.find("Lagebezug: EPSG:25832 (ETRS89 / UTM Zone 32N)"), std::string::npos);

  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, std::regex("<rect id=\"rahmen\"[^>]*>")));
  const std::string rahmen = m.str();
  const double rx = Zahl(rahmen, "x"), ry = Zahl(rahmen, "y");
  const double rw = Zahl(rahmen, "width"), rh = Zahl(rahmen, "height");

  struct Linie {
    int kanal;
    double x1, y1, x2, y2;
  };
  std::vector<Linie> linien;
  const std::regex linie("<line class=\"haltung\" data-kanal=\"([0-9]+)\"[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), linie); it != std::sregex_iterator();
       ++it)
    linien.push_back({std::stoi((*it)[1]), Zahl(it->str(), "x1"), Zahl(it->str(), "y1"),
                      Zahl(it->str(), "x2"), Zahl(it->str(), "y2")});
  EXPECT_EQ(linien.size(), 12u);
  std::vector<std::array<double, 3>> schaechte;
  const std::regex kreis("<circle class=\"schacht\"[^>]*>");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kreis); it != std::sregex_iterator();
       ++it)
    schaechte.push_back({Zahl(it->str(), "cx"), Zahl(it->str(), "cy"), Zahl(it->str(), "r")});
  EXPECT_EQ(schaechte.size(), 13u);

  const std::vector<Kasten> kaesten = Beschriftungen(svg);
  std::vector<int> beschriftet;
  for (const Kasten& k : kaesten) {
    if (!k.kanal) continue;
    beschriftet.push_back(k.kanal);
    EXPECT_NE(k.text.find("DN "), std::string::npos) << k.text;  // the values with the name
    EXPECT_NE(k.text.find(" m"), std::string::npos) << k.text;
  }
  EXPECT_EQ(beschriftet.size(), 12u);
  EXPECT_EQ(kaesten.size(), 12u + 13u);  // every manhole named

  for (std::size_t a = 0; a < kaesten.size(); ++a) {
    const Kasten& k = kaesten[a];
    for (auto p : Ecken(k)) {
      EXPECT_GT(p[0], rx) << k.text;
      EXPECT_LT(p[0], rx + rw) << k.text;
      EXPECT_GT(p[1], ry) << k.text;
      EXPECT_LT(p[1], ry + rh) << k.text;
    }
    for (std::size_t b = 0; b < a; ++b)
      EXPECT_FALSE(Ueberlappen(k, kaesten[b])) << k.text << " | " << kaesten[b].text;
    for (const auto& s : schaechte) {
      auto p = Innen(k, s[0], s[1]);
      const double dx = std::max(std::fabs(p[0]) - k.halbL, 0.0);
      const double dy = std::max(std::fabs(p[1]) - k.halbH, 0.0);
      EXPECT_GE(dx * dx + dy * dy, s[2] * s[2]) << k.text;
    }
    for (const Linie& l : linien)
      EXPECT_FALSE(Kreuzt(k, l.x1, l.y1, l.x2, l.y2)) << k.text << " / Kanal " << l.kanal;
  }
}

// The 24 reaches of a residential estate of 380 m × 450 m, as the sheet
// of A4 draws it at 1:5000: a main sewer of eight reaches running south,
// side sewers of five and six short reaches entering it from the east and
// the west, and one of five entering with a bend (H401), its labels and
// manhole names standing close.
const char* const SonnenhangHaltungen =
    "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n"
    "H101;S101;S102;56,25;0,4;0,1;0;104,50;103,94\n"
    "H102;S102;S103;56,25;0,4;0,1;0;;103,38\n"
    "H103;S103;S104;56,25;0,4;0,1;0;;102,81\n"
    "H104;S104;S105;56,25;0,4;0,1;0;;102,25\n"
    "H105;S105;S106;56,25;0,4;0,1;0;;101,69\n"
    "H106;S106;S107;56,25;0,4;0,1;0;;101,12\n"
    "H107;S107;S108;56,25;0,4;0,1;0;;100,56\n"
    "H108;S108;S109;56,25;0,4;0,1;0;;100,00\n"
    "H201;S201;S202;38,00;0,4;0,1;0;104,89;104,59\n"
    "H202;S202;S203;38,00;0,4;0,1;0;;104,29\n"
    "H203;S203;S204;38,00;0,4;0,1;0;;103,98\n"
    "H204;S204;S205;38,00;0,4;0,1;0;;103,68\n"
    "H205;S205;S103;38,00;0,4;0,1;0;;103,38\n"
    "H301;S301;S302;31,50;0,4;0,1;0;103,76;103,51\n"
    "H302;S302;S303;31,50;0,4;0,1;0;;103,26\n"
    "H303;S303;S304;31,50;0,4;0,1;0;;103,01\n"
    "H304;S304;S305;31,50;0,4;0,1;0;;102,75\n"
    "H305;S305;S306;31,50;0,4;0,1;0;;102,50\n"
    "H306;S306;S105;31,50;0,4;0,1;0;;102,25\n"
    "H401;S401;S402;54,83;0,4;0,1;0;103,02;102,33\n"
    "H402;S402;S403;37,50;0,4;0,1;0;;102,03\n"
    "H403;S403;S404;37,50;0,4;0,1;0;;101,72\n"
    "H404;S404;S405;37,50;0,4;0,1;0;;101,42\n"
    "H405;S405;S107;37,50;0,4;0,1;0;;101,12\n";
const char* const SonnenhangSchaechte =
    "Schacht;Rechtswert;Hochwert;Deckel\n"
    "S101;32500000,00;5600450,00;104,50\n"
    "S102;32500000,00;5600393,75;103,94\n"
    "S103;32500000,00;5600337,50;103,38\n"
    "S104;32500000,00;5600281,25;102,81\n"
    "S105;32500000,00;5600225,00;102,25\n"
    "S106;32500000,00;5600168,75;101,69\n"
    "S107;32500000,00;5600112,50;101,12\n"
    "S108;32500000,00;5600056,25;100,56\n"
    "S109;32500000,00;5600000,00;100,00\n"
    "S201;32500190,00;5600337,50;104,89\n"
    "S202;32500152,00;5600337,50;104,59\n"
    "S203;32500114,00;5600337,50;104,29\n"
    "S204;32500076,00;5600337,50;103,98\n"
    "S205;32500038,00;5600337,50;103,68\n"
    "S301;32499811,00;5600225,00;103,76\n"
    "S302;32499842,50;5600225,00;103,51\n"
    "S303;32499874,00;5600225,00;103,26\n"
    "S304;32499905,50;5600225,00;103,01\n"
    "S305;32499937,00;5600225,00;102,75\n"
    "S306;32499968,50;5600225,00;102,50\n"
    "S401;32500190,00;5600150,00;103,02\n"
    "S402;32500150,00;5600112,50;102,33\n"
    "S403;32500112,50;5600112,50;102,03\n"
    "S404;32500075,00;5600112,50;101,72\n"
    "S405;32500037,50;5600112,50;101,42\n";

// A chain of 200 reaches of 50 m in a serpentine of ten rows of twenty at
// 1:5000, where most labels must be led out between the rows.
std::string KetteHaltungen() {
  std::string t = "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n";
  for (int i = 1; i <= 200; ++i)
    t += "H" + std::to_string(i) + ";S" + std::to_string(i - 1) + ";S" + std::to_string(i) +
         ";50;0,2;0;0;" + (i == 1 ? "201,00" : "") + ";" + std::to_string(200 - i / 5) + ",00\n";
  return t;
}
std::string KetteSchaechte() {
  std::string t = "Schacht;Rechtswert;Hochwert\n";
  int x = 0, y = 0, richtung = 1;
  for (int i = 0; i <= 200; ++i) {
    t += "S" + std::to_string(i) + ";" + std::to_string(32500000 + x) + ",00;" +
         std::to_string(5600000 + y) + ",00\n";
    if ((i + 1) % 20 == 0) {
      y += 50;
      richtung = -richtung;
    } else {
      x += 50 * richtung;
    }
  }
  return t;
}

// A main sewer of 40 reaches of 50 m running east, a side sewer of four
// reaches of 40 m entering each of its manholes but the outlet, north and
// south in turn: at 1:10000 the side sewers stand 19 pixels apart, so most
// labels must be led out far, many from a point off their reach's middle.
std::string FischHaltungen() {
  std::string t = "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n";
  const auto hoehe = [](int zentimeter) {
    return std::to_string(zentimeter / 100) + "," + (zentimeter % 100 < 10 ? "0" : "") +
           std::to_string(zentimeter % 100);
  };
  for (int i = 1; i <= 40; ++i)
    t += "A" + std::to_string(i) + ";M" + std::to_string(i - 1) + ";M" + std::to_string(i) +
         ";50;0,3;0;0;" + (i == 1 ? "220,00" : "") + ";" + hoehe(22000 - 20 * i) + "\n";
  for (int i = 0; i < 40; ++i)
    for (int j = 4; j >= 1; --j) {
      const int unten = 22000 - 20 * i + 30 * (j - 1) + 50;
      t += "B" + std::to_string(i) + "." + std::to_string(j) + ";N" + std::to_string(i) + "." +
           std::to_string(j) + ";" +
           (j == 1 ? "M" + std::to_string(i) : "N" + std::to_string(i) + "." + std::to_string(j - 1)) +
           ";40;0,2;0;0;" + (j == 4 ? hoehe(unten + 30) : "") + ";" + hoehe(unten) + "\n";
    }
  return t;
}
std::string FischSchaechte() {
  std::string t = "Schacht;Rechtswert;Hochwert\n";
  for (int i = 0; i <= 40; ++i)
    t += "M" + std::to_string(i) + ";" + std::to_string(32500000 + 50 * i) + ",00;5600000,00\n";
  for (int i = 0; i < 40; ++i)
    for (int j = 1; j <= 4; ++j)
      t += "N" + std::to_string(i) + "." + std::to_string(j) + ";" +
           std::to_string(32500000 + 50 * i) + ",00;" +
           std::to_string(5600000 + (i % 2 ? 1 : -1) * 40 * j) + ",00\n";
  return t;
}

// The plan of a dense network: no two label boxes overlap, no leader runs
// through a label other than its own or over another reach, and every
// reach is labelled once or named in the note below the legend (the first
// eight, "und N weitere"); the estate and the chain have room for all.
TEST(Lageplan, KeineFuehrungslinieKreuztEineBeschriftung) {
  struct Fall {
    const char* netz;
    std::string haltungen, schaechte;
    std::size_t kanaele;
    bool alleBeschriftet;  // room enough for every label
  };
  const Fall faelle[] = {
      {"sonnenhang", SonnenhangHaltungen, SonnenhangSchaechte, 24, true},
      {"kette", KetteHaltungen(), KetteSchaechte(), 200, true},
      {"fisch", FischHaltungen(), FischSchaechte(), 200, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.netz);
    TempVerzeichnis dir;
    SchreibeDatei("h.csv", f.haltungen);
    SchreibeDatei("s.csv", f.schaechte);
    ASSERT_LT(Kanalplan({"entwerfen", f.netz, "h.csv", "--schaechte", "s.csv"}).code, 2);
    Ergebnis e = Kanalplan({"lageplan", f.netz});
    ASSERT_EQ(e.code, 0) << e.fehler;
    const std::string& svg = e.ausgabe;
    const std::vector<Kasten> kaesten = Beschriftungen(svg);
    for (std::size_t a = 0; a < kaesten.size(); ++a)
      for (std::size_t b = 0; b < a; ++b)
        EXPECT_FALSE(Ueberlappen(kaesten[a], kaesten[b]))
            << kaesten[a].text << " | " << kaesten[b].text;

    struct Linie {
      int kanal;
      double x1, y1, x2, y2;
    };
    std::vector<Linie> haltungen;
    const std::regex haltung("<line class=\"haltung\" data-kanal=\"([0-9]+)\"[^>]*>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), haltung);
         it != std::sregex_iterator(); ++it)
      haltungen.push_back({std::stoi((*it)[1]), Zahl(it->str(), "x1"), Zahl(it->str(), "y1"),
                           Zahl(it->str(), "x2"), Zahl(it->str(), "y2")});
    // The distance of r from the line through p and q, signed by its side.
    const auto seite = [](double px, double py, double qx, double qy, double rx, double ry) {
      return ((qx - px) * (ry - py) - (qy - py) * (rx - px)) / std::hypot(qx - px, qy - py);
    };
    // Whether the segment a-b crosses the line l by more than the
    // coordinates' rounding to a hundredth of a pixel: each one's ends
    // clearly on either side of the other.
    constexpr double Rundung = 0.02;
    const auto kreuzen = [&](double ax, double ay, double bx, double by, const Linie& l) {
      const double s1 = seite(ax, ay, bx, by, l.x1, l.y1), s2 = seite(ax, ay, bx, by, l.x2, l.y2);
      const double s3 = seite(l.x1, l.y1, l.x2, l.y2, ax, ay),
                   s4 = seite(l.x1, l.y1, l.x2, l.y2, bx, by);
      return std::min(std::fabs(s1), std::fabs(s2)) > Rundung && (s1 > 0) != (s2 > 0) &&
             std::min(std::fabs(s3), std::fabs(s4)) > Rundung && (s3 > 0) != (s4 > 0);
    };

    const std::regex fuehrung("<line class=\"fuehrung\" data-kanal=\"([0-9]+)\"[^>]*>");
    int fuehrungen = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), fuehrung);
         it != std::sregex_iterator(); ++it, ++fuehrungen) {
      const int kanal = std::stoi((*it)[1]);
      const std::string l = it->str();
      const double x1 = Zahl(l, "x1"), y1 = Zahl(l, "y1"), x2 = Zahl(l, "x2"), y2 = Zahl(l, "y2");
      for (const Kasten& k : kaesten) {
        // Only the labels whose corners reach the leader's span are sampled.
        const auto e = Ecken(k);
        auto jenseits = [&](int achse, double a, double b) {
          return std::all_of(e.begin(), e.end(), [&](auto p) { return p[achse] < std::min(a, b); }) ||
                 std::all_of(e.begin(), e.end(), [&](auto p) { return p[achse] > std::max(a, b); });
        };
        if (k.kanal == kanal || jenseits(0, x1, x2) || jenseits(1, y1, y2)) continue;
        EXPECT_FALSE(Kreuzt(k, x1, y1, x2, y2))
            << "Kanal " << kanal << " durch " << k.text;
      }
      // A leader starts on its own reach and meets no other.
      const auto eigene = std::find_if(haltungen.begin(), haltungen.end(),
                                       [&](const Linie& h) { return h.kanal == kanal; });
      ASSERT_NE(eigene, haltungen.end());
      EXPECT_LT(std::fabs(seite(eigene->x1, eigene->y1, eigene->x2, eigene->y2, x2, y2)), Rundung)
          << "Kanal " << kanal;
      EXPECT_GE(x2, std::min(eigene->x1, eigene->x2) - Rundung) << "Kanal " << kanal;
      EXPECT_LE(x2, std::max(eigene->x1, eigene->x2) + Rundung) << "Kanal " << kanal;
      EXPECT_GE(y2, std::min(eigene->y1, eigene->y2) - Rundung) << "Kanal " << kanal;
      EXPECT_LE(y2, std::max(eigene->y1, eigene->y2) + Rundung) << "Kanal " << kanal;
      for (const Linie& h : haltungen) {
        if (h.kanal == kanal) continue;
        EXPECT_FALSE(kreuzen(x1, y1, x2, y2, h)) << "Kanal " << kanal << " über Kanal " << h.kanal;
      }
    }
    EXPECT_GT(fuehrungen, 0);  // the case leads labels out

    // The labelled reaches by their names, and those the note names.
    std::vector<std::string> beschriftet, ohne;
    for (const Kasten& k : kaesten)
      if (k.kanal) beschriftet.push_back(k.text.substr(0, k.text.find_first_of(" ")));
    std::size_t weitere = 0;
    std::smatch m;
    if (std::regex_search(svg, m,
                          std::regex("<text id=\"ohne-beschriftung\"[^>]*>Ohne Beschriftung "
                                     "\\(kein freier Platz\\): ([^<]*?)( und ([0-9]+) weitere)?"
                                     "</text>"))) {
      const std::string liste = m[1];
      if (m[3].matched) weitere = std::stoul(m[3]);
      for (std::size_t a = 0; a <= liste.size();) {
        const std::size_t b = std::min(liste.find(", ", a), liste.size());
        ohne.push_back(liste.substr(a, b - a));
        a = b + 2;
      }
      EXPECT_LE(ohne.size(), 8u);
      EXPECT_TRUE(ohne.size() == 8u || weitere == 0) << m.str();
    }
    if (f.alleBeschriftet) {
      EXPECT_TRUE(ohne.empty()) << m.str();
    }
    EXPECT_EQ(beschriftet.size() + ohne.size() + weitere, f.kanaele);
    for (const std::string& name : ohne)
      EXPECT_EQ(std::count(beschriftet.begin(), beschriftet.end(), name), 0) << name;
    std::sort(beschriftet.begin(), beschriftet.end());
    EXPECT_EQ(std::adjacent_find(beschriftet.begin(), beschriftet.end()), beschriftet.end());
  }
}

// The sheet at a standard scale holds it on paper: a pixel is 1/96 inch,
// so at 1:1000 S01 and S07, 300 m apart, stand 300 mm = 1133.86 px apart.
// The sheet is the format's size, the title block inside it at the lower
// right, 10 mm (37.8 px) from its edges.
TEST(Lageplan, BlattImMassstab) {
  TempVerzeichnis dir;
  Projekt();
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv", "--schaechte", "schaechte.csv"}).code, 2);
  plan::Register r;
  std::string grund;
  ASSERT_EQ(plan::RegisterLaden("netz", r, grund), 0) << grund;
  kanalnetz::Projekt p;
  ASSERT_EQ(plan::ProjektLesen("netz", p), 0);
  const plan::Plankopf kopf{&r.titel, "netz", "Lageplan", "1:1000", "12.03.2025"};
  std::string svg;
  ASSERT_TRUE(plan::LageplanSvg(p, r, plan::LageplanBlatt(plan::Blattformate[1], kopf, 1000, {}),
                                svg, grund))
      << grund;
  EXPECT_NE(svg.find("width=\"1587\" height=\"1122\""), std::string::npos);
  EXPECT_NE(svg.find("Maßstab 1:1000"), std::string::npos);
  const std::regex schacht("<circle class=\"schacht\" cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"");
  std::vector<double> x;
  for (auto m = std::sregex_iterator(svg.begin(), svg.end(), schacht); m != std::sregex_iterator();
       ++m)
    x.push_back(std::stod((*m)[1].str()));
  ASSERT_FALSE(x.empty());
  EXPECT_NEAR(*std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end()),
              300.0 / (25.4 / 96.0), 0.02);
  // The title block's frame: 180 x 55 mm, its lower right corner 10 mm
  // from the sheet's lower and right edges (the frame's right edge).
  std::smatch m;
  const std::regex block("<g id=\"plankopf\"[^>]*>\n<rect x=\"([0-9.]+)\" y=\"([0-9.]+)\"");
  ASSERT_TRUE(std::regex_search(svg, m, block));
  EXPECT_NEAR(std::stod(m[2].str()) + 207.87, 1122.52 - 37.80, 0.02);
  EXPECT_LE(std::stod(m[1].str()) + 680.31, 1587.40 - 29.9);
}

TEST(Lageplan, SchaechteOhneKoordinatenWerdenGenannt) {
  TempVerzeichnis dir;
  Projekt();
  // A manhole table must name every manhole of the reach table; the project
  // keeps the manholes of an earlier design (S01 and S02) when the next one
  // comes without a table, and the others have no coordinates.
  SchreibeDatei("erste.csv",
                "Haltung;Schacht_oben;Schacht_unten;Laenge;Fl2;Fl3;Fl4;Gel_o;Gel_u\n"
                "H1;S01;S02;60;0,7;0;0;100,60;98,80\n");
  SchreibeDatei("wenige.csv",
                "Schacht;Rechtswert;Hochwert\nS01;32500000;5600300\n"
                "S02;32500060;5600300\n");
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "erste.csv", "--schaechte", "wenige.csv"}).code, 2);
  ASSERT_LT(Kanalplan({"entwerfen", "netz", "namen.csv"}).code, 2);
  Ergebnis e = Kanalplan({"lageplan", "netz", "-o", "plan.svg"});
  EXPECT_EQ(e.code, 2);
  EXPECT_EQ(e.fehler.rfind("kanalplan: Ohne Koordinaten: Schächte S03, S04, S05, S06, S07, "
                           "S10, S11, S20, S30, S31, S40; kein Lageplan",
                           0),
            0u)
      << e.fehler;
  EXPECT_FALSE(std::filesystem::exists("plan.svg"));
}

}  // namespace
}  // namespace kanalnetz::test
