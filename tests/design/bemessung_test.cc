// The design engine against the dialogue: the same answers, typed at the
// prompts of KanalEingabe or given to KanalBemessen, leave the same records
// to the last bit. A seeded network of new, skipped and re-entered reaches
// with 0 to 3 inflows (also inflows never entered and a reach naming
// itself), typed values and proposals taken with ENTER, with one roughness
// for the area and with one per reach. About one value in fifty changes its
// last bit when it passes a prompt in mm or per mille and back, so a network
// of this size meets the conversions of the prompts many times.
#include "design/bemessung.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "design/entwurf.h"
#include "project/dialogprojekt.h"
#include "project/projekt.h"
#include "project/zahlen.h"

namespace kanalnetz::test {
namespace {

struct Schritt {
  std::vector<std::string> antworten;  // the dialogue, number to key
  entwurf::Antworten antwort;          // the same for the engine
};

Float48 Wert(const std::string& text) {
  return *LiesReal(text);
}

std::optional<Float48> Optional(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return Wert(text);
}

std::string Zahl(std::mt19937& z, double von, double bis, int stellen) {
  std::uniform_real_distribution<double> d(von, bis);
  return Fest(d(z), 0, stellen);
}

bool Wurf(std::mt19937& z, int prozent) {
  return std::uniform_int_distribution<int>(1, 100)(z) <= prozent;
}

// With `einfach` every reach is entered once, ascending, and its inflows are
// reaches entered before it: a network entered in flow order.
std::vector<Schritt> Netz(std::mt19937& z, bool einKb, bool einfach = false) {
  std::vector<Schritt> schritte;
  int hoechste = 0;
  for (int s = 0; s < 70 && hoechste < 190; ++s) {
    Schritt schritt;
    std::vector<std::string>& a = schritt.antworten;
    entwurf::Antworten& e = schritt.antwort;
    int nummer = hoechste + 1;
    if (!einfach && Wurf(z, 10)) nummer = hoechste + 3;  // two numbers skipped
    if (!einfach && hoechste > 0 && Wurf(z, 15))
      nummer = std::uniform_int_distribution<int>(1, hoechste)(z);  // entered again
    hoechste = std::max(hoechste, nummer);
    a.push_back(std::to_string(nummer));
    e.Kanalnummer = static_cast<std::int16_t>(nummer);

    const int anzahl = std::uniform_int_distribution<int>(0, einfach && nummer == 1 ? 0 : 3)(z);
    a.push_back(std::to_string(anzahl));
    e.AnzZufluesse = static_cast<std::int16_t>(anzahl);
    for (int j = 1; j <= anzahl; ++j) {
      int zu = std::uniform_int_distribution<int>(1, std::max(1, nummer - 1))(z);
      if (!einfach && Wurf(z, 3)) zu = nummer;
      a.push_back(std::to_string(zu));
      e.Zufluss[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(zu);
    }

    a.push_back(Zahl(z, 10, 150, 3));
    e.Laenge = Wert(a.back());
    if (!einKb) {
      a.push_back(Wurf(z, 50) ? "" : Zahl(z, 0, 3, 3));
      e.kb = Optional(a.back());
    }
    a.push_back(Zahl(z, 0.01, 3, 4));
    e.Fl2 = Wert(a.back());
    a.push_back(Wurf(z, 50) ? "0" : Zahl(z, 0, 2, 4));
    e.Fl3 = Wert(a.back());
    a.push_back(Wurf(z, 50) ? "0" : Zahl(z, -0.005, 1, 5));
    e.Fl4 = Wert(a.back());
    a.push_back(Wurf(z, 70) ? "" : Zahl(z, 0, 900, 2));
    e.EW = Optional(a.back());
    a.push_back(Wurf(z, 70) ? "" : Zahl(z, 0, 20, 4));
    e.Qsg = Optional(a.back());
    if (anzahl == 0) {
      a.push_back(Zahl(z, 100, 130, 3));
      e.Gel_o = Wert(a.back());
      a.push_back(Wurf(z, 60) ? "" : Zahl(z, 95, 128, 3));
      e.Rohr_o = Optional(a.back());
    }
    a.push_back(Zahl(z, 95, 128, 3));
    e.Gel_u = Wert(a.back());
    a.push_back(Wurf(z, 70) ? "" : Zahl(z, 0.05, 40, 3));
    e.Js = Optional(a.back());
    a.push_back(Wurf(z, 80) ? "" : Zahl(z, 150, 1200, 1));
    e.DN = Optional(a.back());
    a.insert(a.end(), {"N", "x"});
    schritte.push_back(schritt);
  }
  return schritte;
}

std::vector<std::uint8_t> Tabelle() {
  std::vector<std::uint8_t> bytes(MaxKanaele * KanalBytes);
  for (int i = 1; i <= MaxKanaele; ++i)
    KanalInBytes(Kanaele(i), bytes.data() + (i - 1) * KanalBytes);
  return bytes;
}

class Bemessung : public Entwurf {};

TEST_F(Bemessung, DieselbenDatensaetzeWieDerDialog) {
  for (bool einKb : {true, false}) {
    std::mt19937 zufall(einKb ? 1987u : 1988u);
    const std::vector<Schritt> netz = Netz(zufall, einKb);

    SetUp();
    EinKbWert = einKb;
    for (const Schritt& s : netz) {
      Dialog(s.antworten);
      ASSERT_EQ(code_, 0);
    }
    const std::vector<std::uint8_t> dialog = Tabelle();
    const int anzahl = AnzahlKanaele;

    SetUp();
    EinKbWert = einKb;
    for (const Schritt& s : netz)
      entwurf::KanalBemessen(Dialogprojekt(), s.antwort, EinKbWert, entwurf::Ln10());
    EXPECT_EQ(AnzahlKanaele, anzahl);
    const std::vector<std::uint8_t> bemessen = Tabelle();
    for (int i = 1; i <= MaxKanaele; ++i) {
      const auto von = dialog.begin() + (i - 1) * KanalBytes;
      EXPECT_TRUE(std::equal(von, von + KanalBytes, bemessen.begin() + (i - 1) * KanalBytes))
          << "Kanal " << i << (einKb ? ", ein kb-Wert" : ", kb je Kanal");
    }
  }
}

// A network entered in the dialogue in flow order, computed again from its
// stored inputs by KanalNachrechnen in the same order: not a bit changes,
// though the dialogue passed kb, Qsg, slope and diameter through the
// prompts' units and KanalNachrechnen takes them as stored.
TEST_F(Bemessung, NachrechnenAendertKeinNetzInFlussordnung) {
  for (bool einKb : {true, false}) {
    std::mt19937 zufall(einKb ? 2026u : 2027u);
    SetUp();
    EinKbWert = einKb;
    for (const Schritt& s : Netz(zufall, einKb, true)) {
      Dialog(s.antworten);
      ASSERT_EQ(code_, 0);
    }
    const std::vector<std::uint8_t> dialog = Tabelle();
    for (int i = 1; i <= AnzahlKanaele; ++i)
      entwurf::KanalNachrechnen(Dialogprojekt(), Kanaele(i), entwurf::Ln10());
    EXPECT_TRUE(dialog == Tabelle()) << (einKb ? "ein kb-Wert" : "kb je Kanal");
  }
}

// The worked example of the reach dialogue, through the engine alone:
// reach 1 with 1 ha of class II shows Qsh 1.67 l/s and Qr 66.00 l/s, max Qr
// 85.71, Qtr 1.67 and Q 87.38; reach 2 below it with 2 ha of class III adds
// up to 100 m, 600 inhabitants, Qsh 3.33 and Qr 154.00, and gives max Qr
// 153.86, Qtr 3.33 and Q 157.19.
TEST_F(Bemessung, RechenbeispielDerErfassung) {
  EinKbWert = true;
  entwurf::Antworten a;
  a.Kanalnummer = 1;
  a.Laenge = 50.0L;
  a.Fl2 = 1.0L;
  a.Gel_o = 101.0L;
  a.Gel_u = 100.0L;
  entwurf::KanalBemessen(Dialogprojekt(), a, EinKbWert, entwurf::Ln10());
  const Kanal& k1 = Kanaele(1);
  EXPECT_EQ(Fest(k1.Qsh * 1000.0L, 0, 2), "1.67");
  EXPECT_EQ(Fest(k1.Qr * 1000.0L, 0, 2), "66.00");
  EXPECT_EQ(Fest(k1.maxQr * 1000.0L, 0, 2), "85.71");
  EXPECT_EQ(Fest(k1.Qtr * 1000.0L, 0, 2), "1.67");
  EXPECT_EQ(Fest(k1.Qgesamt * 1000.0L, 0, 2), "87.38");
  EXPECT_EQ(Fest(k1.Rohr_o, 0, 2), "98.80");  // 2.20 below the ground

  a = {};
  a.Kanalnummer = 2;
  a.AnzZufluesse = 1;
  a.Zufluss[1] = 1;
  a.Laenge = 50.0L;
  a.Fl3 = 2.0L;
  a.Gel_u = 99.0L;
  entwurf::KanalBemessen(Dialogprojekt(), a, EinKbWert, entwurf::Ln10());
  const Kanal& k2 = Kanaele(2);
  EXPECT_EQ(AnzahlKanaele, 2);
  EXPECT_EQ(Fest(k2.Qr * 1000.0L, 0, 2), "88.00");
  EXPECT_EQ(Fest(k2.l_ges, 0, 2), "100.00");
  EXPECT_EQ(Fest(k2.EWges, 0, 0), "600");
  EXPECT_EQ(Fest(k2.Qsh_ges * 1000.0L, 0, 2), "3.33");
  EXPECT_EQ(Fest(k2.Qr_ges * 1000.0L, 0, 2), "154.00");
  EXPECT_EQ(Fest(k2.maxQr * 1000.0L, 0, 2), "153.86");
  EXPECT_EQ(Fest(k2.Qtr * 1000.0L, 0, 2), "3.33");
  EXPECT_EQ(Fest(k2.Qgesamt * 1000.0L, 0, 2), "157.19");
  // The upper end from the inflow: its lower ground and pipe level.
  EXPECT_EQ(k2.Gel_o.wert(), k1.Gel_u.wert());
  EXPECT_EQ(k2.Rohr_o.wert(), k1.Rohr_u.wert());
}

// The ladder on the terrain rule, worked by hand for kb 1.5 mm: Qvoll by
// Prandtl-Colebrook (2g = 19.6133 m/s², 2.51 nu = 3.2881e-6 m²/s) at
// 1000 / DN per mille, to 0.01 per mille, is 56.32 l/s for DN 300 at
// 3.33 ‰, 134.55 for 450 at 2.22, 168.71 for 500 at 2.00, 249.47 for 600 at
// 1.67, 591.82 for 900 at 1.11, 741.08 for 1000 at 1.00 and 3229.22 for
// 2000 at 0.50. A proposal above a diameter's minimum holds (DN 350 at
// 3.00 ‰ carries 80.45 l/s); at 500 / DN DN 300 carries 39.75 l/s at
// 1.67 ‰ and DN 350 55.35 at 1.43; with 1.20 ‰ for every diameter DN 900
// carries 615.52 l/s.
TEST(NennweiteImGelaende, FlacheStreckeVonHandGerechnet) {
  struct Fall {
    const char* name;
    const char* regeln;                  // over the shipped ones
    long double qgesamt, vorschlag, ab;  // l/s, per mille, mm
    int dn;
    long double js, qvoll;  // per mille, l/s
  };
  const Fall faelle[] = {
      {"kleinste", "", 50, 0.05, 0, 300, 3.33, 56.32},
      {"über 450", "", 150, 0.05, 0, 500, 2.00, 168.71},
      {"über 900", "", 600, 0.05, 0, 1000, 1.00, 741.08},
      {"keine trägt", "", 3300, 0.05, 0, 2000, 0.50, 3229.22},
      {"Vorschlag steiler", "", 75, 3.00, 0, 350, 3.00, 80.45},
      {"ab dem Zufluss", "", 50, 0.05, 600, 600, 1.67, 249.47},
      {"eigener Faktor", "mindestgefaelle_dn = 500\n", 50, 0.05, 0, 350, 1.43, 55.35},
      {"Mindestgefälle aller", "mindestgefaelle = 1.2\n", 600, 0.05, 0, 900, 1.20, 615.52},
  };
  for (const Fall& f : faelle) {
    plan::Regeln regeln = plan::StandardRegeln();
    std::vector<std::string> fehler;
    ASSERT_TRUE(plan::RegelnLesen(f.regeln, regeln, fehler)) << f.name;
    Kanal k;
    k.kb = 0.0015L;
    k.Qgesamt = f.qgesamt / 1000.0L;
    k.Js = entwurf::AusAnzeige(Float48(f.vorschlag));
    entwurf::NennweiteImGelaendeSuchen(k, entwurf::Ln10(), regeln, f.ab / 1000.0L);
    EXPECT_EQ(Fest(k.DN * 1000.0L, 0, 0), std::to_string(f.dn)) << f.name;
    EXPECT_NEAR(static_cast<double>(k.Js * 1000.0L), static_cast<double>(f.js), 1e-9) << f.name;
    EXPECT_NEAR(static_cast<double>(k.Qvoll * 1000.0L), static_cast<double>(f.qvoll), 0.01)
        << f.name;
  }
}

}  // namespace
}  // namespace kanalnetz::test
